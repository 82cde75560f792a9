#include "app/NoteView.h"

#include "app/IApplicationController.h"
#include "app/ViewController.h"
#include "core/Engine.h"

namespace cv {

void NoteView::open() {
    IApplicationController* l_controller = m_controller;
    SceneObject* l_object = &object();
    // Real time: the level may be paused while the note shows.
    engine().tweens().delayedCall(NOTE_SECONDS, [l_controller, l_object] {
        if (l_controller) l_controller->viewController().closeImmediate(ViewDefinition::POPUP);
        else l_object->destroy();
    }, true, l_object);
}

} // namespace cv
