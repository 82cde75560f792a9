#pragma once

#include "app/ViewDefinition.h"
#include "core/SceneObject.h"

#include <map>
#include <string>

namespace cv {

class CanvasAnimator;
class CanvasGroup;
class CanvasScaler;
class IApplicationController;
class RectTransform;
class View;
struct Camera;

// Opens the interface panels into the canvas by definition, at most one of each, and runs the
// full-screen overlay that hides a scene swap.
class ViewController final : public Component {
public:
    static constexpr float TRANSITION_FADE_TIME = 1.2f;

    Camera* m_camera = nullptr;
    RectTransform* m_viewCanvas = nullptr;
    CanvasGroup* m_transitionCanvas = nullptr;
    CanvasScaler* m_scaler = nullptr;
    CanvasAnimator* m_transitionAnimator = nullptr;
    IApplicationController* m_controller = nullptr;
    std::map<ViewDefinition, std::string> m_views;
    std::map<ViewDefinition, View*> m_open;

    // Paths of objects below this one: "m_viewCanvas", "m_transitionCanvas", "m_scaler",
    // "m_transitionAnimator". The camera is the engine's.
    void configure(const nlohmann::json& p_settings) override;
    void initialize(IApplicationController* p_controller);

    View* open(ViewDefinition p_definition);
    void close(ViewDefinition p_definition);
    void closeImmediate(ViewDefinition p_definition);

    void enterTransition();
    void exitTransition();
    void transtionEnded();

    // The scaler's match for a screen of this aspect: wide phones lean toward matching the height.
    static float canvasMatch(float p_aspect);

private:
    View* load(ViewDefinition p_definition);
    // Forgets an open view whose object went without a close (its scene was torn down under it).
    void forgetIfGone(ViewDefinition p_definition);
    // Forgets the open view of the definition and returns it; null when none is open.
    View* takeOpen(ViewDefinition p_definition);
    void playTransitionSound();

    std::map<ViewDefinition, SceneObject*> m_openObjects;
};

} // namespace cv
