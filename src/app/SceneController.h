#pragma once

#include "core/SceneObject.h"

#include <functional>
#include <string>

namespace cv {

class IApplicationController;
class ViewController;

// Swaps the one scene that comes and goes (main menu, level selection, a level) behind the
// transition overlay, unloading the old scene completely before the new one is built.
class SceneController final : public Component {
public:
    static constexpr double COVER_TIME = 1.2;
    static constexpr double CLEAR_TIME = 1.0;

    std::string m_scene;
    std::function<void()> m_sceneUnloaded;
    std::function<void()> m_sceneLoaded;
    IApplicationController* m_controller = nullptr;
    ViewController* m_viewController = nullptr;

    void initialize(IApplicationController* p_controller);
    // Either callback may be empty. A request while a swap runs takes over that swap's remaining
    // callbacks; its scene replaces the one being loaded, or follows in a swap of its own when the
    // loading is already done.
    void loadScene(const std::string& p_scene, std::function<void()> p_sceneUnloaded, std::function<void()> p_sceneLoaded);
    bool isSwapping() const { return m_step != Step::Idle; }

    void frameUpdate() override;

private:
    enum class Step { Idle, Covering, Unloading, Loading, Clearing };
    void begin();
    void unloaded();
    void loaded();
    static void runOnce(std::function<void()>& p_callback);

    Step m_step = Step::Idle;
    double m_waited = 0.0;
    std::string m_target;
    std::string m_pending;
};

} // namespace cv
