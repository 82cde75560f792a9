/*
 * Builds a whole menu application in memory for the menu tests: an engine with the shipped
 * content, stored settings kept in memory, fake game services and a shell in the application
 * controller's place. A test opens a view, acts on it by clicks, touches or keys, moves time on
 * with frames() and then reads the view, the record or the sounds heard. The shell passes a view's
 * requests on to the record, the audio manager and the catalogue, so the tests can check that
 * these agree.
 */
#pragma once

#include "app/ComponentTypes.h"
#include "app/IApplicationController.h"
#include "progress/PlayerData.h"
#include "app/SceneController.h"
#include "app/View.h"
#include "app/ViewController.h"
#include "app/ViewDefinition.h"
#include "audio/AudioManager.h"
#include "core/Canvas.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/StoredSettings.h"
#include "levels/LevelData.h"
#include "services/Fakes.h"
#include "services/GameCenterSingleton.h"
#include "services/GameServiceController.h"
#include "services/GameServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace cv::test {

// The application controller as far as the menus see it: the shipped catalogue and a progress
// record in memory, with the switches applied to the audio manager.
class MenuShell final : public IApplicationController {
public:
    // The shell owns none of these. The fixture must set them before it initializes the
    // controllers with the shell, since most accessors follow them without a check.
    ViewController* views = nullptr;
    SceneController* scenes = nullptr;
    GameServices* services = nullptr;
    PlayerDataStore* store = nullptr;
    LevelData* levels = nullptr;
    AudioManager* audio = nullptr;
    int quits = 0;

    ViewController& viewController() override { return *views; }
    SceneController& sceneController() override { return *scenes; }
    GameServices* gameServices() override { return services; }
    PlayerData* playerData() override { return &store->playerData(); }
    LevelData* levelData() override { return levels; }
    // The record and the audio manager hold the setting separately, so both are told.
    void setPlayMusic(bool p_isOn) override {
        store->setPlayMusic(p_isOn);
        audio->setPlayMusic(p_isOn);
    }
    void setPlaySound(bool p_isOn) override {
        store->setPlaySound(p_isOn);
        audio->setPlaySound(p_isOn);
    }
    void setCurrentLevel(int p_level) override {
        // The catalogue follows only when the store accepts the level, which keeps the two current
        // levels the same.
        if (store->setCurrentLevel(p_level)) levels->setCurrentLevel(p_level);
    }
    // Counted rather than carried out, so a test can check that the menu asked to quit.
    void quit() override { ++quits; }
};

// The shipped interface template with the menus' view templates, over a 2:1 screen.
class MenuFixture : public ::testing::Test {
protected:
    MenuFixture() {
        // Templates name their components by type, so the types must be known before the interface
        // is instantiated below.
        registerGameComponents(m_engine.resources().components());
        m_engine.camera().pixelWidth = 2000;
        m_engine.camera().pixelHeight = 1000;
        SceneObject& l_app = m_engine.createRoot("Application");
        m_audio = &l_app.addComponent<AudioManager>();
        m_audio->loadTable(m_engine.resources());
        // Sound keys are noted in the order they are played. The callback writes to m_sounds,
        // which is declared before the engine and so outlives the audio manager.
        m_audio->setKeyObserver([this](const std::string& p_key) { m_sounds.push_back(p_key); });
        m_achievements = &l_app.addComponent<GameServiceController>();
        SceneObject* l_interface = m_engine.resources().instantiate(m_engine, "Prefabs/ui/Interface", &l_app);
        // The order matters: the catalogue gives the level count with which the record is loaded,
        // and the achievements then take that record.
        m_levels.initialize();
        m_store.load(m_levels.getCount());
        m_achievements->initialize(m_store.playerData(), m_settings, m_services);
        m_shell.views = l_interface->getComponent<ViewController>();
        m_shell.scenes = l_interface->getComponent<SceneController>();
        m_shell.services = &m_services;
        m_shell.store = &m_store;
        m_shell.levels = &m_levels;
        m_shell.audio = m_audio;
        // Comes after the shell's pointers are filled, since the controllers get the shell here
        // and may use it.
        m_shell.views->initialize(&m_shell);
        m_shell.scenes->initialize(&m_shell);
    }

    // Throws instead of using an ASSERT macro, because those return without a value and this must
    // return a reference; GoogleTest reports the exception as a failed test.
    template <typename V>
    V& open(ViewDefinition p_definition) {
        View* l_view = m_shell.views->open(p_definition);
        V* l_typed = dynamic_cast<V*>(l_view);
        if (!l_typed) throw std::runtime_error("the view template does not carry the expected view");
        return *l_typed;
    }
    // At the default step ten frames are one second, so frames(13) runs 1.3 s.
    void frames(int p_count, double p_seconds = 0.1) {
        for (int i = 0; i < p_count; ++i) m_engine.frame(p_seconds);
    }
    void pressBack() {
        // Held for one frame and then cleared, so that later frames do not see another press.
        m_engine.input().backPressed = true;
        m_engine.frame(0.02);
        m_engine.input().backPressed = false;
    }
    // A finger down on the middle of the object (one frame), then up again (the next).
    void touch(const SceneObject& p_target) {
        const Canvas* l_canvas = m_engine.findComponent<Canvas>();
        for (const CanvasElement& l_e : l_canvas->layout()) {
            if (l_e.object != &p_target) continue;
            float l_k = l_canvas->scaleFactor();
            Vec2 l_mid = l_e.rect.center();
            PointerState& l_pointer = m_engine.input().pointer;
            // Layout units become screen pixels, and y is turned round because the two count it
            // from opposite edges. At a scale factor of 2 on a screen 1000 high, a middle at y 100
            // becomes 1000 - 200 = 800.
            l_pointer.position = {l_mid.x * l_k, l_canvas->screenSize().y - l_mid.y * l_k};
            l_pointer.downThisFrame = l_pointer.held = true;
            m_engine.frame(0.02);
            // Copied between press and release, so a test can tell what the press alone set off.
            m_downThen = m_sounds;
            l_pointer.downThisFrame = l_pointer.held = false;
            l_pointer.releasedThisFrame = true;
            m_engine.frame(0.02);
            l_pointer.releasedThisFrame = false;
            return;
        }
        // Reached when the object is not in the layout. The failure is not fatal, so the test goes
        // on without the touch.
        ADD_FAILURE() << p_target.name() << " is not on the canvas";
    }
    // Counts from the start of the test or from the last time it cleared m_sounds.
    int count(const std::string& p_sound) const { return static_cast<int>(std::count(m_sounds.begin(), m_sounds.end(), p_sound)); }

    LogCapture m_log;
    MemorySettings m_settings;
    // Built from m_settings, as m_gameCenter and m_services are from the members above them;
    // members are constructed in the order declared, so these must stay below what they use.
    PlayerDataStore m_store{m_settings};
    LevelData m_levels{CRYPTVIGIL_CONTENT_DIR};
    FakeGameServicesProvider m_provider;
    GameCenterSingleton m_gameCenter{m_provider};
    RecordingNativeBridge m_bridge;
    GameServices m_services{m_gameCenter, m_bridge};
    MenuShell m_shell;
    std::vector<std::string> m_sounds;
    // The sounds heard by the end of the last touch's press frame.
    std::vector<std::string> m_downThen;
    // Last, so the scene goes before everything its components point at.
    Engine m_engine{CRYPTVIGIL_CONTENT_DIR};
    // Owned by the scene, like the component below; valid as long as the engine.
    AudioManager* m_audio = nullptr;
    GameServiceController* m_achievements = nullptr;
};

} // namespace cv::test
