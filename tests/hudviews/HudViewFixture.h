#pragma once

// The shipped interface and in-level view templates in a persistent scene with audio and ads, the
// pointer driven through the canvas as a player's finger would.

#include "app/ComponentTypes.h"
#include "app/IApplicationController.h"
#include "app/SceneController.h"
#include "app/ViewController.h"
#include "audio/AudioManager.h"
#include "audio/RecordingAudioOutput.h"
#include "core/Canvas.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/StoredSettings.h"
#include "services/AdsController.h"
#include "services/AdsManager.h"
#include "services/Fakes.h"

#include <gtest/gtest.h>

#include <string>

namespace cv::test {

class Shell final : public IApplicationController {
public:
    ViewController* views = nullptr;
    SceneController* scenes = nullptr;
    AdsController* ads = nullptr;
    bool isOnline = true;
    ViewController& viewController() override { return *views; }
    SceneController& sceneController() override { return *scenes; }
    GameServices* gameServices() override { return nullptr; }
    bool online() override { return isOnline; }
    AdsController* adsController() override { return ads; }
};

class HudViewFixture : public ::testing::Test {
protected:
    HudViewFixture() {
        registerGameComponents(engine.resources().components());
        engine.camera().pixelWidth = 1280;
        engine.camera().pixelHeight = 720;
        SceneObject& l_app = engine.createRoot("Application");
        audio = &l_app.addComponent<AudioManager>();
        audio->loadTable(engine.resources());
        audio->setOutput(output);
        m_adsManager = &l_app.addComponent<AdsManager>(m_settings, provider, m_fetcher);
        shell.ads = &l_app.addComponent<AdsController>(provider, *m_adsManager);
        SceneObject* l_interface = engine.resources().instantiate(engine, "Prefabs/ui/Interface", nullptr);
        shell.views = l_interface->getComponent<ViewController>();
        shell.scenes = l_interface->getComponent<SceneController>();
        canvas = l_interface->getComponentInChildren<Canvas>();
        shell.views->initialize(&shell);
        shell.scenes->initialize(&shell);
    }

    template <typename T>
    T& open(ViewDefinition p_definition) {
        T* l_view = dynamic_cast<T*>(shell.views->open(p_definition));
        if (!l_view) throw std::runtime_error("no view of the expected class");
        return *l_view;
    }

    // One frame of p_seconds with the pointer at a canvas point.
    void frame(double p_seconds = 1.0 / 30, Vec2 p_at = {-100, -100}, bool p_down = false, bool p_up = false) {
        InputState& l_in = engine.input();
        l_in = {};
        l_in.pointer = {p_down, p_down, p_up, {p_at.x, 720 - p_at.y}, false};
        engine.frame(p_seconds);
    }
    void seconds(double p_seconds) {
        for (double l_t = 0; l_t < p_seconds - 1e-9; l_t += 0.02) frame(0.02);
    }
    // Where the object lies on the canvas now; an empty rectangle when it is not shown.
    Rect placed(const SceneObject& p_object) const {
        for (const CanvasElement& l_e : canvas->layout())
            if (l_e.object == &p_object) return l_e.rect;
        return {};
    }
    bool shown(const SceneObject& p_object) const { return placed(p_object).size.x > 0; }
    // A tap in the middle of the object, as the player sees it.
    void tap(const SceneObject& p_object) {
        Vec2 l_at = placed(p_object).center();
        frame(1.0 / 30, l_at, true, false);
        frame(1.0 / 30, l_at, false, true);
    }
    RecordingAudioSource& heartbeat() { return output.source(AudioSourceRole::HeartbeatAmbience); }

    // Declared before the engine, which tears down the components that use them.
    LogCapture log;
    RecordingAudioOutput output;
    FakeAdProvider provider;
    MemorySettings m_settings;
    FakeHttpFetcher m_fetcher;
    Engine engine{CRYPTVIGIL_CONTENT_DIR};
    Shell shell;
    AudioManager* audio = nullptr;
    Canvas* canvas = nullptr;
    AdsManager* m_adsManager = nullptr;
};

} // namespace cv::test
