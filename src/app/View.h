#pragma once

#include "core/SceneObject.h"

#include <functional>

namespace cv {

class CanvasGroup;
class IApplicationController;
class RectTransform;

// Base of every interface panel: opened and closed by the view controller, with the pop-up
// animations the menus share.
class View : public Component {
public:
    static constexpr float POPUP_ANIMATION_LENGTH = 0.5f;
    static constexpr float POPUP_IN_SCALE = 2.0f;

    virtual void initialize(IApplicationController* p_controller) { m_controller = p_controller; }
    virtual void open() {}
    // Destroyed once the transition overlay has had time to cover it.
    virtual void close();
    virtual void closeImmediate();
    virtual void openTrovaneGames();

protected:
    void doPopupInAnimation(RectTransform& p_content, CanvasGroup& p_canvas, CanvasGroup& p_background);
    void doPopupOutAnimation(RectTransform& p_content, CanvasGroup& p_canvas, CanvasGroup& p_background,
                             std::function<void()> onComplete);
    // Destroys the view's object after p_seconds of real time.
    void destroyAfter(float p_seconds);

    IApplicationController* m_controller = nullptr;
};

} // namespace cv
