#include "app/View.h"

#include "app/IApplicationController.h"
#include "app/ViewController.h"
#include "core/CanvasTweens.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/Tweens.h"

namespace cv {

void View::close() { destroyAfter(ViewController::TRANSITION_FADE_TIME); }

void View::closeImmediate() { object().destroy(); }

void View::openTrovaneGames() {
    // The about view tells who made the game and leads on to the maker's page where one is set.
    if (!m_controller) {
        Log::warning("No view controller to open the about view with");
        return;
    }
    m_controller->viewController().open(ViewDefinition::ABOUT);
}

void View::destroyAfter(float p_seconds) {
    SceneObject* l_object = &object();
    // Owned by the object, so the call dies with it if something else destroys it first. Real time:
    // a paused game must not keep a closed view on screen.
    engine().tweens().delayedCall(p_seconds, [l_object] { l_object->destroy(); }, true, l_object);
}

void View::doPopupInAnimation(RectTransform& p_content, CanvasGroup& p_canvas, CanvasGroup& p_background) {
    p_content.object().setLocalScale({POPUP_IN_SCALE, POPUP_IN_SCALE, POPUP_IN_SCALE});
    p_canvas.alpha = 0.0f;
    p_background.alpha = 0.0f;
    tweens::scale(p_content.object(), {1, 1, 1}, POPUP_ANIMATION_LENGTH).setEase(Ease::OutBack).setIgnoreTimeScale(true);
    tweens::fadeGroup(p_canvas, 1.0f, POPUP_ANIMATION_LENGTH).setIgnoreTimeScale(true);
    tweens::fadeGroup(p_background, 1.0f, POPUP_ANIMATION_LENGTH).setIgnoreTimeScale(true);
}

void View::doPopupOutAnimation(RectTransform& p_content, CanvasGroup& p_canvas, CanvasGroup& p_background,
                               std::function<void()> onComplete) {
    tweens::scale(p_content.object(), {POPUP_IN_SCALE, POPUP_IN_SCALE, POPUP_IN_SCALE}, POPUP_ANIMATION_LENGTH)
        .setEase(Ease::InBack)
        .setIgnoreTimeScale(true);
    tweens::fadeGroup(p_background, 0.0f, POPUP_ANIMATION_LENGTH).setIgnoreTimeScale(true);
    TweenHandle l_fade = tweens::fadeGroup(p_canvas, 0.0f, POPUP_ANIMATION_LENGTH).setIgnoreTimeScale(true);
    if (onComplete) l_fade.onComplete(std::move(onComplete));
}

} // namespace cv
