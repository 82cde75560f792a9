/*
 * Drives the view and scene controllers through a hand-built canvas and checks what they do frame
 * by frame. The fixture writes small view templates into a temporary folder, registers two scenes
 * and wires the controllers together through a shell. Sounds, scene builders and swap callbacks
 * append to one shared event list, so a single comparison checks both order and timing. Time moves
 * only when a test asks for frames of 0.1, which makes the expected times exact counts of frames.
 */
#include "app/ComponentTypes.h"
#include "app/IApplicationController.h"
#include "app/SceneController.h"
#include "app/View.h"
#include "app/ViewController.h"
#include "audio/AudioManager.h"
#include "core/Canvas.h"
#include "core/CanvasAnimator.h"
#include "core/CanvasGroup.h"
#include "core/CanvasScaler.h"
#include "core/Engine.h"
#include "core/Format.h"
#include "core/Log.h"
#include "core/RectTransform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace cv {
namespace {

TEST(ViewController, CanvasMatchLeansTowardHeightOnlyOnWideScreens) {
    EXPECT_FLOAT_EQ(ViewController::canvasMatch(2.1f), 0.5f) << "0.85 by the formula, capped";
    // The tolerance admits 0.425, the value the fixture's 2000 x 1000 camera is held to more
    // tightly below.
    EXPECT_NEAR(ViewController::canvasMatch(2.0f), 0.43f, 0.006f);
    EXPECT_FLOAT_EQ(ViewController::canvasMatch(1.9f), 0.0f);
    EXPECT_FLOAT_EQ(ViewController::canvasMatch(16.0f / 9.0f), 0.0f);
    EXPECT_FLOAT_EQ(ViewController::canvasMatch(3.0f), 0.5f);
}

// Counts what the controller does to it.
class ProbeView final : public View {
public:
    int opened = 0;
    // Exposes the inherited controller pointer so a test can check that opening a view sets it.
    IApplicationController* controller() const { return m_controller; }
    void open() override { ++opened; }
    void popIn() {
        // Animates the view's own rectangle and group together with its backdrop child. All three
        // are dereferenced unchecked, so the template must provide them.
        doPopupInAnimation(*object().getComponent<RectTransform>(), *object().getComponent<CanvasGroup>(),
                           *object().find("backdrop")->getComponent<CanvasGroup>());
    }
    void popOut(std::function<void()> p_done) {
        doPopupOutAnimation(*object().getComponent<RectTransform>(), *object().getComponent<CanvasGroup>(),
                            *object().find("backdrop")->getComponent<CanvasGroup>(), std::move(p_done));
    }
};

class Shell final : public IApplicationController {
public:
    ViewController* views = nullptr;
    SceneController* scenes = nullptr;
    ViewController& viewController() override { return *views; }
    SceneController& sceneController() override { return *scenes; }
    GameServices* gameServices() override { return nullptr; }
};

// A persistent scene with the canvas, the two controllers and an overlay, in a content folder of
// its own holding a pause-menu template.
class ViewFlowTest : public ::testing::Test {
protected:
    // The engine member already exists when this body runs, but the templates are written before a
    // test opens a view. Popup.json deliberately has no view component and MainMenu has no
    // template, which gives the two failure cases their input.
    ViewFlowTest() {
        std::filesystem::create_directories(m_dir / "templates" / "Views");
        std::ofstream(m_dir / "templates" / "Views" / "PauseMenu.json")
            << R"({"components": [{"type": "ProbeView"}, {"type": "RectTransform"}, {"type": "CanvasGroup"}],
                  "children": [{"name": "backdrop", "components": [{"type": "CanvasGroup"}]}]})";
        std::ofstream(m_dir / "templates" / "Views" / "Popup.json") << R"({"components": [{"type": "RectTransform"}]})";
        registerGameComponents(m_engine.resources().components());
        // The PauseMenu template names this type, so it has to be registered before that template
        // is instantiated.
        m_engine.resources().components().add<ProbeView>("ProbeView");
        m_engine.camera().pixelWidth = 2000;
        m_engine.camera().pixelHeight = 1000;

        SceneObject& l_app = m_engine.createRoot("Application");
        m_audio = &l_app.addComponent<AudioManager>();
        // Sound keys go into the same list as the scene events, so their order relative to loading
        // can be checked.
        m_audio->setKeyObserver([this](const std::string& p_key) { m_events.push_back("sound " + p_key); });
        m_views = &l_app.addComponent<ViewController>();
        m_scenes = &l_app.addComponent<SceneController>();
        SceneObject& l_canvas = l_app.createChild("Canvas");
        l_canvas.addComponent<Canvas>();
        m_views->m_scaler = &l_canvas.addComponent<CanvasScaler>();
        SceneObject& l_viewRoot = l_canvas.createChild("Views");
        m_views->m_viewCanvas = &l_viewRoot.addComponent<RectTransform>();
        SceneObject& l_overlay = l_canvas.createChild("Overlay");
        l_overlay.setActive(false);
        m_views->m_transitionCanvas = &l_overlay.addComponent<CanvasGroup>();
        m_views->m_transitionAnimator = &l_overlay.addComponent<CanvasAnimator>();
        // The fade in takes 1.0 and the fade out 0.9, each shorter than the wait it runs under.
        // "TransitionOut" gives no starting value.
        m_views->m_transitionAnimator->configure(nlohmann::json::parse(R"({"states": {
            "TransitionIn": [{"property": "alpha", "from": 0, "to": 1, "duration": 1.0}],
            "TransitionOut": [{"property": "alpha", "to": 0, "duration": 0.9}]}})"));
        // The shell and the canvas fields are filled before initialize, which already sets the
        // scaler's match from the camera.
        m_shell.views = m_views;
        m_shell.scenes = m_scenes;
        m_views->initialize(&m_shell);
        m_scenes->initialize(&m_shell);

        for (const char* l_name : {"MainMenu", "Game"}) {
            // Each scene builds two roots, so a test can tell that unloading removes more than the
            // first one. The name is captured by value because the builder runs long after this
            // loop has ended.
            m_engine.scenes().add(l_name, [this, l_name](Engine& p_engine) {
                p_engine.createRoot(std::string(l_name) + "Root");
                p_engine.createRoot(std::string(l_name) + "Camera");
                m_events.push_back(std::string("built ") + l_name);
            });
        }
    }
    ~ViewFlowTest() override { std::filesystem::remove_all(m_dir); }

    void frames(int p_count) {
        // A fixed step makes ten frames one unit of time, so 12 frames stand for 1.2.
        for (int i = 0; i < p_count; ++i) m_engine.frame(0.1);
    }
    size_t viewCount() const { return m_views->m_viewCanvas->object().childCount(); }
    std::string sceneState() const {
        // Lists the scene roots that exist, then the active name. Between two scenes it gives just
        // "active=", which shows that the old root is gone and no new one is there yet.
        std::string l_s;
        for (const char* l_name : {"MainMenuRoot", "GameRoot"})
            if (m_engine.findRoot(l_name)) l_s += std::string(l_name) + " ";
        return l_s + "active=" + m_engine.scenes().active();
    }
    void note(const std::string& p_what) {
        // Rounds to whole tenths, because repeated steps of 0.1 can add up to slightly less than
        // the exact sum and truncation would then report a tenth too few.
        int l_tenths = static_cast<int>(std::lround(m_engine.clock().realTimeSinceStartup() * 10));
        m_events.push_back(cv::format("{0} at {1} [{2}]", p_what, l_tenths, sceneState()));
    }
    CanvasGroup& overlay() const { return *m_views->m_transitionCanvas; }

    // The process id keeps test processes that run at the same time out of each other's folders.
    // This member must stay above m_engine, which is constructed from it.
    std::filesystem::path m_dir = std::filesystem::temp_directory_path() / ("cv-ui-" + std::to_string(::getpid()));
    LogCapture m_log;
    Engine m_engine{m_dir};
    Shell m_shell;
    AudioManager* m_audio = nullptr;
    ViewController* m_views = nullptr;
    SceneController* m_scenes = nullptr;
    std::vector<std::string> m_events;
};

TEST_F(ViewFlowTest, InitializeSetsTheCanvasMatchFromTheCameraAspect) {
    // 2000 / 1000 is an aspect of 2.0, between the point where the match leaves 0 and its cap of
    // 0.5.
    EXPECT_NEAR(m_views->m_scaler->matchWidthOrHeight, 0.425f, 1e-4f);
    EXPECT_TRUE(m_views->m_open.empty());
}

TEST_F(ViewFlowTest, ASwapCoversUnloadsLoadsAndClearsOnTime) {
    m_scenes->loadScene("MainMenu", [this] { note("unloaded"); }, [this] { note("loaded"); });
    // The overlay is active and blocks input as soon as loadScene returns, before a frame has run.
    EXPECT_TRUE(overlay().object().activeSelf());
    EXPECT_TRUE(overlay().blocksInput);
    frames(11);
    EXPECT_TRUE(m_events.size() == 1) << "only the sound so far";
    // The twelfth frame ends the cover wait and calls the unloaded callback.
    frames(1);
    // The first swap has nothing to unload: straight from the wait to loading.
    frames(1);
    // Input is released when loading finishes at 13, although the overlay is still fading. It
    // stays active for ten more frames and is hidden at 23.
    EXPECT_FALSE(overlay().blocksInput);
    frames(9);
    EXPECT_TRUE(overlay().object().activeSelf());
    frames(1);
    EXPECT_FALSE(overlay().object().activeSelf());
    EXPECT_EQ(m_events, (std::vector<std::string>{"sound transition", "unloaded at 12 [active=]", "built MainMenu",
                                                  "sound transition", "loaded at 13 [MainMenuRoot active=MainMenu]"}));

    m_events.clear();
    m_scenes->loadScene("Game", [this] { note("unloaded"); }, [this] { note("loaded"); });
    frames(25);
    // The second swap starts at 23 and its cover wait ends at 35. Unloading MainMenu takes one
    // frame more, hence 36, and loading follows at 37.
    EXPECT_EQ(m_events, (std::vector<std::string>{"sound transition", "unloaded at 36 [active=]", "built Game",
                                                  "sound transition", "loaded at 37 [GameRoot active=Game]"}));
    EXPECT_EQ(m_engine.findRoot("MainMenuCamera"), nullptr) << "the old scene went as a whole";
    EXPECT_NE(m_engine.findRoot("Application"), nullptr);
    EXPECT_FALSE(m_scenes->isSwapping());
}

TEST_F(ViewFlowTest, TheOverlayFadesInUnderTheCoverTimeAndOutUnderTheClearTime) {
    m_scenes->loadScene("MainMenu", nullptr, nullptr);
    EXPECT_FLOAT_EQ(overlay().alpha, 0.0f);
    // The fade is complete after 1.0, so the overlay is already opaque when the wait ends at 1.2.
    frames(12);
    EXPECT_FLOAT_EQ(overlay().alpha, 1.0f);
    frames(1);
    // One frame into the clearing the alpha must still be high; a fade that restarted from 0 would
    // fail here.
    EXPECT_GT(overlay().alpha, 0.5f) << "clearing starts from a covered screen";
    // These bring the count to 22: the 0.9 fade has reached 0, one frame before the overlay is
    // switched off.
    frames(9);
    EXPECT_FLOAT_EQ(overlay().alpha, 0.0f);
}

TEST_F(ViewFlowTest, ALaterRequestDuringTheCoverTakesOverTheSwap) {
    m_scenes->loadScene("MainMenu", [this] { note("menu unloaded"); }, [this] { note("menu loaded"); });
    frames(5);
    // Made at frame 5, this request replaces the target and both callbacks but does not restart
    // the wait, so unloading is still reported at 12. The first request's callbacks never run, and
    // the cover sound is not repeated.
    m_scenes->loadScene("Game", [this] { note("game unloaded"); }, [this] { note("game loaded"); });
    frames(40);
    EXPECT_EQ(m_events, (std::vector<std::string>{"sound transition", "game unloaded at 12 [active=]", "built Game",
                                                  "sound transition", "game loaded at 13 [GameRoot active=Game]"}));
}

TEST_F(ViewFlowTest, AnUnknownSceneIsWarnedAboutAndTheSwapStillEnds) {
    bool l_loaded = false;
    // The loaded callback runs and the overlay clears even though no scene was built, so a wrong
    // name can't leave the screen covered.
    m_scenes->loadScene("Nowhere", nullptr, [&] { l_loaded = true; });
    frames(25);
    EXPECT_TRUE(m_log.hasWarning("No scene named Nowhere"));
    EXPECT_TRUE(l_loaded);
    EXPECT_FALSE(overlay().object().activeSelf());
    EXPECT_EQ(m_engine.scenes().active(), "");
    // A second swap shows that the failed one left the controller ready for use.
    m_scenes->loadScene("MainMenu", nullptr, nullptr);
    frames(25);
    EXPECT_EQ(m_engine.scenes().active(), "MainMenu");
}

TEST_F(ViewFlowTest, OpeningAnOpenDefinitionReturnsItWithoutOpeningAgain) {
    auto* l_view = dynamic_cast<ProbeView*>(m_views->open(ViewDefinition::PAUSE_MENU));
    ASSERT_NE(l_view, nullptr);
    EXPECT_EQ(l_view->controller(), &m_shell);
    // The view must sit directly under the view canvas, which is also where viewCount() counts.
    EXPECT_EQ(&l_view->object().parent()->getComponent<RectTransform>()->object(), &m_views->m_viewCanvas->object());
    // Opening again hands back the same object, and the counter shows that its open() ran only
    // once.
    EXPECT_EQ(m_views->open(ViewDefinition::PAUSE_MENU), l_view);
    EXPECT_EQ(l_view->opened, 1);
    EXPECT_EQ(viewCount(), 1u);
}

TEST_F(ViewFlowTest, BadViewTemplatesAreWarnedAboutAndNothingOpens) {
    EXPECT_EQ(m_views->open(ViewDefinition::MAIN_MENU), nullptr);
    EXPECT_TRUE(m_log.hasWarning("No view template Views/MainMenu"));
    // Here the template exists but its root has no view component, so the result is null and a
    // different warning is logged.
    EXPECT_EQ(m_views->open(ViewDefinition::POPUP), nullptr);
    EXPECT_TRUE(m_log.hasWarning("View template Views/Popup has no view on its root"));
    EXPECT_EQ(m_views->open(ViewDefinition::TRANSITION_OVERLAY), nullptr);
    // A frame passes before the count, by which time nothing of the rejected template may remain
    // under the view canvas.
    frames(1);
    EXPECT_EQ(viewCount(), 0u);
    EXPECT_TRUE(m_views->m_open.empty());
    m_views->close(ViewDefinition::GAME_HUD); // not open: nothing happens
    m_views->closeImmediate(ViewDefinition::GAME_HUD);
}

TEST_F(ViewFlowTest, AViewDestroyedWithoutACloseIsForgottenNotTouched) {
    View* l_first = m_views->open(ViewDefinition::PAUSE_MENU);
    // Destroys the object behind the controller's back, so m_open still holds an entry for it.
    l_first->object().destroy();
    frames(1);
    m_views->close(ViewDefinition::PAUSE_MENU);
    // The warning gives the definition as a number, 4 for PAUSE_MENU. The close also drops the
    // stale entry.
    EXPECT_TRUE(m_log.hasWarning("View 4 was destroyed without being closed"));
    EXPECT_TRUE(m_views->m_open.empty());
    m_views->open(ViewDefinition::PAUSE_MENU)->object().destroy();
    frames(1);
    // This time the stale entry is met by open(), which must build a new view instead of returning
    // the destroyed one.
    View* l_fresh = m_views->open(ViewDefinition::PAUSE_MENU);
    ASSERT_NE(l_fresh, nullptr);
    EXPECT_EQ(viewCount(), 1u);
}

TEST_F(ViewFlowTest, CloseWaitsForTheOverlayWhileCloseImmediateDoesNot) {
    m_views->open(ViewDefinition::PAUSE_MENU);
    m_views->close(ViewDefinition::PAUSE_MENU);
    // The entry goes at once while the object stays until the overlay has had time to cover it:
    // still there after 11 frames, gone after 13.
    EXPECT_TRUE(m_views->m_open.empty()) << "forgotten at once";
    frames(11);
    EXPECT_EQ(viewCount(), 1u);
    frames(2);
    EXPECT_EQ(viewCount(), 0u);

    m_views->open(ViewDefinition::PAUSE_MENU);
    m_views->closeImmediate(ViewDefinition::PAUSE_MENU);
    // Only one frame is needed here, since closeImmediate does not wait for the cover time.
    frames(1);
    EXPECT_EQ(viewCount(), 0u);
}

TEST_F(ViewFlowTest, AViewClosedAndReopenedWithinTheFadeExistsTwice) {
    View* l_first = m_views->open(ViewDefinition::PAUSE_MENU);
    m_views->close(ViewDefinition::PAUSE_MENU);
    frames(5);
    // The closing view has already left m_open, so this opens a second one beside it instead of
    // returning the first.
    View* l_second = m_views->open(ViewDefinition::PAUSE_MENU);
    EXPECT_NE(l_second, l_first);
    EXPECT_EQ(viewCount(), 2u);
    EXPECT_EQ(m_views->m_open.at(ViewDefinition::PAUSE_MENU), l_second);
    // Thirteen frames after the close the first view is gone. The delayed removal must affect only
    // the view it was started for, so the entry for the second one has to survive.
    frames(8);
    EXPECT_EQ(viewCount(), 1u);
    EXPECT_EQ(m_views->m_open.at(ViewDefinition::PAUSE_MENU), l_second);
}

TEST_F(ViewFlowTest, PopUpScalesInFromTwiceTheSizeAndOutAgain) {
    auto* l_view = dynamic_cast<ProbeView*>(m_views->open(ViewDefinition::PAUSE_MENU));
    ASSERT_NE(l_view, nullptr);
    auto& l_panel = *l_view->object().getComponent<CanvasGroup>();
    auto& l_backdrop = *l_view->object().find("backdrop")->getComponent<CanvasGroup>();
    l_view->popIn();
    // The starting scale and alpha are applied inside the call itself, before a frame runs;
    // otherwise the panel could show at full size first.
    EXPECT_FLOAT_EQ(l_view->object().localScale().x, View::POPUP_IN_SCALE);
    EXPECT_FLOAT_EQ(l_panel.alpha, 0.0f);
    // Five frames, 0.5 in all, must be enough for scale, panel and backdrop to reach their end
    // values.
    frames(5);
    EXPECT_FLOAT_EQ(l_view->object().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(l_panel.alpha, 1.0f);
    EXPECT_FLOAT_EQ(l_backdrop.alpha, 1.0f);

    bool l_done = false;
    l_view->popOut([&] { l_done = true; });
    // The callback must wait for the end of the animation: not yet after four frames, done after
    // the fifth.
    frames(4);
    EXPECT_FALSE(l_done);
    frames(1);
    EXPECT_TRUE(l_done);
    // Closing ends at the scale that opening started from, with the backdrop fully transparent.
    EXPECT_FLOAT_EQ(l_view->object().localScale().x, View::POPUP_IN_SCALE);
    EXPECT_FLOAT_EQ(l_backdrop.alpha, 0.0f);
}

} // namespace
} // namespace cv
