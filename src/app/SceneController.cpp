#include "app/SceneController.h"

#include "app/IApplicationController.h"
#include "app/ViewController.h"
#include "core/Engine.h"
#include "core/Log.h"

namespace cv {

namespace {
// Frame times add up in binary fractions; ten frames of 0.1 s must count as a whole second.
constexpr double TIME_TOLERANCE = 1e-6;
} // namespace

void SceneController::initialize(IApplicationController* p_controller) {
    m_controller = p_controller;
    m_viewController = p_controller ? &p_controller->viewController() : nullptr;
}

void SceneController::loadScene(const std::string& p_scene, std::function<void()> p_sceneUnloaded,
                                std::function<void()> p_sceneLoaded) {
    m_sceneUnloaded = std::move(p_sceneUnloaded);
    m_sceneLoaded = std::move(p_sceneLoaded);
    if (m_step == Step::Idle) {
        m_target = p_scene;
        begin();
    } else if (m_step == Step::Covering || m_step == Step::Unloading) {
        m_target = p_scene;
    } else {
        Log::warning("Scene " + p_scene + " asked for while " + m_scene + " is still coming in; it follows");
        m_pending = p_scene;
    }
}

void SceneController::begin() {
    if (m_viewController) m_viewController->enterTransition();
    m_step = Step::Covering;
    m_waited = 0.0;
}

void SceneController::frameUpdate() {
    switch (m_step) {
    case Step::Idle: return;
    case Step::Covering:
        m_waited += engine().clock().unscaledDeltaTime();
        if (m_waited + TIME_TOLERANCE < COVER_TIME) return;
        if (m_scene.empty()) {
            unloaded();
        } else {
            // Gone at the end of this frame.
            engine().scenes().unload(engine(), m_scene);
            m_step = Step::Unloading;
        }
        return;
    case Step::Unloading: unloaded(); return;
    case Step::Loading: loaded(); return;
    case Step::Clearing:
        m_waited += engine().clock().unscaledDeltaTime();
        if (m_waited + TIME_TOLERANCE < CLEAR_TIME) return;
        if (m_viewController) m_viewController->transtionEnded();
        m_step = Step::Idle;
        if (!m_pending.empty()) {
            m_target = std::move(m_pending);
            m_pending.clear();
            begin();
        }
        return;
    }
}

void SceneController::unloaded() {
    // Content is cached by path and shared, so there is nothing to collect between the scenes.
    runOnce(m_sceneUnloaded);
    m_scene = m_target;
    engine().scenes().load(engine(), m_scene);
    m_step = Step::Loading;
}

void SceneController::loaded() {
    if (engine().scenes().isLoaded(m_scene)) engine().scenes().setActive(m_scene);
    if (m_viewController) m_viewController->exitTransition();
    runOnce(m_sceneLoaded);
    m_step = Step::Clearing;
    m_waited = 0.0;
}

void SceneController::runOnce(std::function<void()>& p_callback) {
    // Taken out first: the callback may ask for the next swap, which stores new callbacks.
    std::function<void()> l_callback = std::move(p_callback);
    p_callback = nullptr;
    if (l_callback) l_callback();
}

} // namespace cv
