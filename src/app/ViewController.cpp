/*
 * Opens interface panels from templates under the view canvas and runs the overlay for scene
 * swaps. Two maps share the definition as key: one holds the view to call, the other its object,
 * which is what the engine is asked about when checking that the view still exists. Entries must
 * be added and removed in both together. initialize() fills the path table that open() looks in,
 * so it comes first. The overlay goes through enterTransition(), exitTransition() and then
 * transtionEnded().
 */
#include "app/ViewController.h"

#include "app/View.h"
#include "app/ViewParts.h"
#include "audio/AudioManager.h"
#include "core/CanvasAnimator.h"
#include "core/CanvasGroup.h"
#include "core/CanvasScaler.h"
#include "core/Engine.h"
#include "core/Format.h"
#include "core/JsonRead.h"
#include "core/Log.h"
#include "core/RectTransform.h"

#include <algorithm>

namespace cv {

void ViewController::configure(const nlohmann::json& p_settings) {
    Component::configure(p_settings);
    // The present value is passed as the fallback, so an absent setting keeps it, while a path
    // that finds nothing replaces it with null. The methods below therefore test these pointers
    // before use.
    m_viewCanvas = viewPart<RectTransform>(object(), p_settings, "m_viewCanvas", m_viewCanvas);
    m_transitionCanvas = viewPart<CanvasGroup>(object(), p_settings, "m_transitionCanvas", m_transitionCanvas);
    m_scaler = viewPart<CanvasScaler>(object(), p_settings, "m_scaler", m_scaler);
    m_transitionAnimator = viewPart<CanvasAnimator>(object(), p_settings, "m_transitionAnimator", m_transitionAnimator);
}

// Returns 0 up to an aspect of 1.9, then climbs steeply to a cap of 0.5. An aspect of 2.0 gives
// about 0.1 / 0.2 * 0.85 = 0.425, and the cap is reached near 2.02.
float ViewController::canvasMatch(float p_aspect) {
    if (p_aspect <= 1.9f) return 0.0f;
    // The blend band runs from 1.9 to 2.1, its width taken as single-precision floats give it.
    return std::min((p_aspect - 1.9f) / 0.19999993f * 0.85f, 0.5f);
}

// Clearing the maps only forgets the views; it neither closes nor destroys them. A camera that is
// already set is kept.
void ViewController::initialize(IApplicationController* p_controller) {
    m_controller = p_controller;
    m_openObjects.clear();
    if (!m_camera) m_camera = &engine().camera();
    if (m_scaler) m_scaler->matchWidthOrHeight = canvasMatch(m_camera->aspect());
    m_open.clear();
    // A definition without a row here cannot be opened: TRANSITION_OVERLAY has none, so load()
    // warns and returns null for it.
    m_views = {
        {ViewDefinition::INTRO, "Views/IntroScreen"},
        {ViewDefinition::MAIN_MENU, "Views/MainMenu"},
        {ViewDefinition::LEVEL_SELECTION, "Views/LevelSelection"},
        {ViewDefinition::GAME_HUD, "Views/GameHud"},
        {ViewDefinition::PAUSE_MENU, "Views/PauseMenu"},
        {ViewDefinition::LEVEL_COMPLETE, "Views/LevelComplete"},
        {ViewDefinition::LEVEL_FAILURE, "Views/LevelFailure"},
        {ViewDefinition::END_GAME, "Views/EndGame"},
        {ViewDefinition::REVIVE_MENU, "Views/ReviveMenu"},
        {ViewDefinition::POPUP, "Views/Popup"},
        {ViewDefinition::GAME_SERVICE_MENU, "Views/GameServiceMenu"},
        {ViewDefinition::TRANSITION_LONDON_TO_EGYPT, "Views/LondonToEgyptTransition"},
        {ViewDefinition::ACHIEVEMENTS, "Views/Achievements"},
        {ViewDefinition::ABOUT, "Views/About"},
        {ViewDefinition::PRIVACY, "Views/Privacy"},
    };
}

// Runs ahead of each lookup in open() and takeOpen(), so neither hands out a view whose object is
// gone. The view pointer itself is not touched here, as it may already dangle.
void ViewController::forgetIfGone(ViewDefinition p_definition) {
    auto l_it = m_openObjects.find(p_definition);
    if (l_it == m_openObjects.end() || engine().isAlive(l_it->second)) return;
    Log::warning(cv::format("View {0} was destroyed without being closed", static_cast<int>(p_definition)));
    m_openObjects.erase(l_it);
    m_open.erase(p_definition);
}

// A view that is already open is returned as it is, without a second call to its open(). A new one
// is initialized in load() first, so it has its controller by the time open() runs.
View* ViewController::open(ViewDefinition p_definition) {
    forgetIfGone(p_definition);
    if (auto l_it = m_open.find(p_definition); l_it != m_open.end()) return l_it->second;
    View* l_view = load(p_definition);
    if (l_view) l_view->open();
    return l_view;
}

View* ViewController::load(ViewDefinition p_definition) {
    auto l_path = m_views.find(p_definition);
    if (l_path == m_views.end()) {
        Log::warning(cv::format("View {0} has no template", static_cast<int>(p_definition)));
        return nullptr;
    }
    if (!m_viewCanvas) {
        Log::warning("No view canvas to open " + l_path->second + " in");
        return nullptr;
    }
    SceneObject* l_object = engine().resources().instantiate(engine(), l_path->second, &m_viewCanvas->object());
    if (!l_object) {
        Log::warning("No view template " + l_path->second);
        return nullptr;
    }
    View* l_view = l_object->getComponent<View>();
    if (!l_view) {
        Log::warning("View template " + l_path->second + " has no view on its root");
        // The instance already hangs under the canvas, so it has to be destroyed here or it would
        // stay there with no entry to close it by.
        l_object->destroy();
        return nullptr;
    }
    l_view->initialize(m_controller);
    m_open[p_definition] = l_view;
    m_openObjects[p_definition] = l_object;
    return l_view;
}

// The entry goes before the caller closes the view. A view that takes time to close is thus no
// longer counted as open, and opening the same definition meanwhile builds a new instance.
View* ViewController::takeOpen(ViewDefinition p_definition) {
    forgetIfGone(p_definition);
    auto l_it = m_open.find(p_definition);
    if (l_it == m_open.end()) return nullptr;
    View* l_view = l_it->second;
    m_open.erase(l_it);
    m_openObjects.erase(p_definition);
    return l_view;
}

void ViewController::close(ViewDefinition p_definition) {
    if (View* l_view = takeOpen(p_definition)) l_view->close();
}

void ViewController::closeImmediate(ViewDefinition p_definition) {
    if (View* l_view = takeOpen(p_definition)) l_view->closeImmediate();
}

void ViewController::enterTransition() {
    if (m_transitionCanvas) {
        // The overlay may have been switched off by transtionEnded(), so it is made active before
        // its animation is played.
        m_transitionCanvas->object().setActive(true);
        m_transitionCanvas->blocksInput = true;
    }
    if (m_transitionAnimator) m_transitionAnimator->play("TransitionIn");
    playTransitionSound();
}

// Input is released as soon as the overlay starts to leave, but its object stays active so that
// the animation can be seen. transtionEnded() switches it off afterwards.
void ViewController::exitTransition() {
    if (m_transitionCanvas) m_transitionCanvas->blocksInput = false;
    if (m_transitionAnimator) m_transitionAnimator->play("TransitionOut");
    playTransitionSound();
}

void ViewController::transtionEnded() {
    if (m_transitionCanvas) m_transitionCanvas->object().setActive(false);
}

void ViewController::playTransitionSound() {
    if (AudioManager* l_audio = AudioManager::Instance(engine())) l_audio->play("transition");
}

} // namespace cv
