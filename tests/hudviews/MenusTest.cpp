/*
 * Opens the pause and revive menus over the shipped interface and checks their animations, button
 * actions and sound. Both suites are aliases of the same fixture, so a test gets a fresh engine
 * and opens the views it needs itself. The two ways of closing differ in what the player sees, and
 * the tests tell them apart by sampling shortly before and after the object disappears.
 */
#include "HudViewFixture.h"

#include "app/GameHud.h"
#include "app/PauseMenu.h"
#include "app/ReviveMenu.h"
#include "core/Button.h"
#include "core/CanvasAnimator.h"
#include "core/CanvasGroup.h"
#include "core/RectTransform.h"

#include <vector>

namespace cv::test {
namespace {

using PauseMenuTest = HudViewFixture;

TEST_F(PauseMenuTest, ItPopsInOverTheHudAndItsButtonsRunTheirActions) {
    GameHud& l_hud = open<GameHud>(ViewDefinition::GAME_HUD);
    seconds(0.5);
    int l_settings = 0;
    l_hud.addSettingsAction([&] { ++l_settings; });
    PauseMenu& l_menu = open<PauseMenu>(ViewDefinition::PAUSE_MENU);
    ASSERT_NE(l_menu.m_canvas, nullptr);
    EXPECT_EQ(l_menu.m_canvas, l_menu.m_content->object().getComponent<CanvasGroup>());
    // The content starts at double size and shrinks to normal while the backdrop fades in; both
    // are finished after half a second.
    EXPECT_EQ(l_menu.m_content->object().localScale(), (Vec3{2, 2, 2}));
    EXPECT_FLOAT_EQ(l_menu.m_background->alpha, 0.0f);
    seconds(0.5);
    EXPECT_EQ(l_menu.m_content->object().localScale(), (Vec3{1, 1, 1}));
    EXPECT_FLOAT_EQ(l_menu.m_canvas->alpha, 1.0f);
    EXPECT_FLOAT_EQ(l_menu.m_background->alpha, 1.0f);

    std::vector<std::string> l_ran;
    l_menu.addRestartAction([&] { l_ran.push_back("restart"); });
    l_menu.addQuitAction([&] { l_ran.push_back("quit"); });
    l_menu.addResumeAction([&] { l_ran.push_back("resume"); });
    int l_exit = l_menu.addExitAction([&] { l_ran.push_back("exit"); });
    l_menu.addHintAction([&] { l_ran.push_back("hint"); });
    // The taps follow a different order from the registrations above, so the expected list also
    // proves that no action is attached to the wrong button.
    for (Button* l_button :
         {l_menu.m_resumeButton, l_menu.m_hintButton, l_menu.m_restartButton, l_menu.m_quitButton, l_menu.m_exitButton})
        tap(l_button->object());
    l_menu.removeExitAction(l_exit);
    tap(l_menu.m_exitButton->object());
    EXPECT_EQ(l_ran, (std::vector<std::string>{"resume", "hint", "restart", "quit", "exit"}));
    // The tap goes to where the settings button lies, but the menu's backdrop is above it and
    // takes the press.
    tap(l_hud.m_settingsButton->object());
    EXPECT_EQ(l_settings, 0) << "the dimmed backdrop shields the HUD";
}

TEST_F(PauseMenuTest, ResumingAnimatesItOutWhileLeavingKeepsItStillUnderTheOverlay) {
    PauseMenu& l_resumed = open<PauseMenu>(ViewDefinition::PAUSE_MENU);
    seconds(0.5);
    // Taken while the menu exists, because the menu is destroyed before the last check. From then
    // on only the address is used.
    SceneObject& l_resumedObject = l_resumed.object();
    Button& l_resume = *l_resumed.m_resumeButton;
    // Despite its name, this call plays the closing animation: the content grows and fades for
    // about half a second. The listeners are gone right away, so a second tap during the fade does
    // nothing.
    shell.views->closeImmediate(ViewDefinition::PAUSE_MENU);
    EXPECT_EQ(l_resume.listenerCount(), 0u);
    seconds(0.48);
    ASSERT_TRUE(engine.isAlive(&l_resumedObject));
    EXPECT_GT(l_resumed.m_content->object().localScale().x, 1.0f);
    EXPECT_LT(l_resumed.m_canvas->alpha, 0.1f);
    seconds(0.04);
    EXPECT_FALSE(engine.isAlive(&l_resumedObject)) << "gone as the fade ends";

    PauseMenu& l_left = open<PauseMenu>(ViewDefinition::PAUSE_MENU);
    seconds(0.5);
    SceneObject& l_leftObject = l_left.object();
    shell.views->close(ViewDefinition::PAUSE_MENU);
    EXPECT_EQ(l_left.m_quitButton->listenerCount(), 0u);
    // close() leaves the menu unchanged at full size and opacity, then removes it between 1.18 and
    // 1.22 seconds.
    seconds(1.18);
    ASSERT_TRUE(engine.isAlive(&l_leftObject));
    EXPECT_EQ(l_left.m_content->object().localScale(), (Vec3{1, 1, 1}));
    EXPECT_FLOAT_EQ(l_left.m_canvas->alpha, 1.0f);
    seconds(0.04);
    EXPECT_FALSE(engine.isAlive(&l_leftObject));
}

using ReviveMenuTest = HudViewFixture;

TEST_F(ReviveMenuTest, TheVideoIsOfferedOnlyWhenOnlineWithOneAvailable) {
    struct Case {
        const char* name;
        bool online;
        bool available;
        bool ads;
        bool live;
    };
    const Case l_cases[] = {
        {"online with a video", true, true, true, true},
        {"offline", false, true, true, false},
        {"no video loaded", true, false, true, false},
        {"no ads at all", true, true, false, false},
    };
    // Kept aside because the last case sets shell.ads to null; the earlier cases restore it from
    // here.
    AdsController* l_ads = shell.ads;
    for (const Case& l_c : l_cases) {
        SCOPED_TRACE(l_c.name);
        // The three conditions must hold together. Each of the last three cases breaks exactly one
        // of them, so a condition that is ignored shows up under its own name.
        shell.isOnline = l_c.online;
        provider.rewardedAvailable = l_c.available;
        shell.ads = l_c.ads ? l_ads : nullptr;
        ReviveMenu& l_menu = open<ReviveMenu>(ViewDefinition::REVIVE_MENU);
        std::vector<std::string> l_ran;
        l_menu.addReviveAction([&] { l_ran.push_back("revive"); });
        l_menu.addQuitAction([&] { l_ran.push_back("quit"); });
        seconds(0.5);
        RectTransform& l_heart = *l_menu.m_heart->object().getComponent<RectTransform>();
        EXPECT_EQ(l_menu.m_heart->current(), l_c.live ? "Idle" : "Disabled");
        EXPECT_EQ(l_heart.anchoredPosition, (Vec2{0, l_c.live ? -12.0f : 8.0f}));
        EXPECT_EQ(shown(*l_menu.m_continueLabel), l_c.live);
        EXPECT_EQ(shown(*l_menu.m_noAdsLabel), !l_c.live);
        EXPECT_EQ(l_menu.m_reviveButton->interactable, l_c.live);

        // Both buttons are tapped in every case: without a video the revive tap must have no
        // effect, while quitting still works.
        tap(l_menu.m_reviveButton->object());
        tap(l_menu.m_quitButton->object());
        EXPECT_EQ(l_ran, l_c.live ? (std::vector<std::string>{"revive", "quit"}) : std::vector<std::string>{"quit"});
        shell.views->closeImmediate(ViewDefinition::REVIVE_MENU);
        frame();
    }
    EXPECT_TRUE(log.warnings().empty());
}

TEST_F(ReviveMenuTest, TheHeartbeatPlaysWhileItIsOpenAndOnlyWithSoundOn) {
    open<ReviveMenu>(ViewDefinition::REVIVE_MENU);
    EXPECT_TRUE(heartbeat().isPlaying());
    EXPECT_EQ(heartbeat().clip(), "ambience/heartbeat.ogg");
    shell.views->close(ViewDefinition::REVIVE_MENU);
    // No frame has run since close(), so the sound must stop with the call itself and not when the
    // menu is finally removed.
    EXPECT_FALSE(heartbeat().isPlaying());

    audio->setPlaySound(false);
    open<ReviveMenu>(ViewDefinition::REVIVE_MENU);
    EXPECT_FALSE(heartbeat().isPlaying());
}

TEST_F(ReviveMenuTest, TheHeartKeepsBeatingForHalfAMinute) {
    ReviveMenu& l_menu = open<ReviveMenu>(ViewDefinition::REVIVE_MENU);
    // About 1500 frames of 0.02 seconds, long enough to reveal a heart animation that plays
    // through and stops instead of repeating.
    seconds(30);
    EXPECT_TRUE(l_menu.m_heart->isPlaying());
}

} // namespace
} // namespace cv::test
