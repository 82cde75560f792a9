/*
 * Checks the main menu from its opening to its close: the fit to the screen's shape, the title's
 * sounds, the audio switches, the settings panel and the Back key. The switches are set from the
 * audio manager, and a press on one travels through the application controller to the record and
 * back to the audio manager. The settings panel has two states, open and still visible, which
 * differ while it fades out. Once the menu is closed its controls must reach nothing, even though
 * its objects remain for a moment.
 */
#include "menus/MenuFixture.h"

#include "app/DownPressToggle.h"
#include "app/MainMenuView.h"
#include "core/CanvasAnimator.h"
#include "core/CanvasGroup.h"
#include "core/Image.h"
#include "core/RectTransform.h"

namespace cv::test {
namespace {

class MainMenuTest : public MenuFixture {
protected:
    MainMenuView& openMenu() { return open<MainMenuView>(ViewDefinition::MAIN_MENU); }
    // Asks whether the panel's object is active, not m_settingsOpen, which turns false as soon as
    // the panel starts to close.
    bool panelShown(const MainMenuView& p_menu) const { return p_menu.m_settingsMenu->object().activeInHierarchy(); }
    // Kept as a whole list, so comparing it with the reported ids also rules out a second report.
    const std::vector<std::string> THANKS{"Thanks for Caring"};
};

TEST_F(MainMenuTest, TheTitleAndPlayFitTheScreenShape) {
    MainMenuView& l_menu = openMenu();
    struct Case {
        float aspect;
        float titleY;
        float playScale;
    };
    // From 1.75 to 2.0 the scale is about 0.4619 times the aspect: 0.8083 and 0.9238. At 2.2 that
    // would give 1.016, but 1.0 is expected. The two narrowest shapes follow another rule, with a
    // button that grows as the screen gets narrower.
    for (const Case& l_case : {Case{2.2f, -82, 1.0f}, Case{2.0f, -100, 0.9238f}, Case{1.75f, -100, 0.8083f},
                               Case{1.5f, -100, 0.9063f}, Case{4.0f / 3.0f, -100, 0.9921f}}) {
        l_menu.fitToScreen(l_case.aspect);
        EXPECT_FLOAT_EQ(l_menu.m_titleRect->anchoredPosition.y, l_case.titleY) << l_case.aspect;
        EXPECT_FLOAT_EQ(l_menu.m_titleRect->anchoredPosition.x, 0) << l_case.aspect;
        EXPECT_NEAR(l_menu.m_playButton->object().localScale().x, l_case.playScale, 1e-3f) << l_case.aspect;
        EXPECT_NEAR(l_menu.m_playButton->object().localScale().y, l_case.playScale, 1e-3f) << l_case.aspect;
    }
    l_menu.fitToScreen(2.0f);
    // A fit that multiplied the current scale would give about 0.853 here, 0.9238 times itself.
    l_menu.fitToScreen(2.0f);
    EXPECT_NEAR(l_menu.m_playButton->object().localScale().x, 0.9238f, 1e-3f) << "fitting twice does not compound";
}

TEST_F(MainMenuTest, OpeningAppliesTheAudioFlagsToTheSwitchesAndSavesThem) {
    // Set on the audio manager and not in the record, so the record's value checked below must
    // have come through the opening menu.
    m_audio->setPlayMusic(false);
    int l_flushes = m_settings.flushCount();
    MainMenuView& l_menu = openMenu();
    EXPECT_FALSE(l_menu.m_musicToggle->m_isOn);
    EXPECT_TRUE(l_menu.m_soundToggle->m_isOn);
    EXPECT_EQ(l_menu.m_musicToggle->m_image->sprite, "menus/switch_off");
    EXPECT_EQ(l_menu.m_soundToggle->m_image->sprite, "menus/switch_on");
    EXPECT_FALSE(m_store.playerData().playMusic);
    // One save for the music and one for the sound; the two presses below add one each, which
    // makes four.
    EXPECT_EQ(m_settings.flushCount(), l_flushes + 2) << "both settings are saved on every visit";
    EXPECT_EQ(l_menu.m_playButton->object().getComponent<CanvasAnimator>()->current(), "Intro-First");

    // A press flips at once, without waiting for the release.
    l_menu.m_soundToggle->onPointerDown();
    EXPECT_FALSE(m_store.playerData().playSound);
    EXPECT_FALSE(m_audio->isPlayingSound());
    EXPECT_EQ(l_menu.m_soundToggle->m_image->sprite, "menus/switch_off");
    l_menu.m_musicToggle->onPointerDown();
    EXPECT_TRUE(m_store.playerData().playMusic);
    EXPECT_EQ(m_settings.flushCount(), l_flushes + 4);
}

TEST_F(MainMenuTest, TheTitleAnimatesByItselfWithItsSoundCues) {
    MainMenuView& l_menu = openMenu();
    // Leaves only the sounds of the next three seconds to compare.
    m_sounds.clear();
    frames(30);
    EXPECT_EQ(m_sounds, (std::vector<std::string>{"title/slice", "title/mummy-moan", "title/bride-laugh"}));
    EXPECT_FLOAT_EQ(l_menu.m_titleRect->object().localScale().x, 1.0f);
    EXPECT_TRUE(m_log.warnings().empty()) << m_log.warnings().front();
}

TEST_F(MainMenuTest, TheSettingsPanelPopsInAndOutAndBackClosesItBeforeAskingToExit) {
    MainMenuView& l_menu = openMenu();
    frames(2);
    EXPECT_FALSE(panelShown(l_menu));
    l_menu.m_settingsButton->click();
    EXPECT_TRUE(l_menu.m_settingsOpen);
    EXPECT_TRUE(panelShown(l_menu));
    EXPECT_EQ(l_menu.m_settingsCanvas, l_menu.m_settingsContent->object().getComponent<CanvasGroup>());
    frames(6);
    EXPECT_FLOAT_EQ(l_menu.m_settingsContent->object().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(l_menu.m_settingsCanvas->alpha, 1.0f);
    EXPECT_FLOAT_EQ(l_menu.m_settingsBackground->alpha, 1.0f);

    // With the panel open the Back key closes it and asks nothing; the second press, after the
    // fade, asks to exit.
    pressBack();
    EXPECT_FALSE(l_menu.m_settingsOpen);
    EXPECT_EQ(m_bridge.exitConfirms, 0);
    EXPECT_TRUE(panelShown(l_menu)) << "until its fade ends";
    frames(6);
    EXPECT_FALSE(panelShown(l_menu));
    // The closed content rests at double size, from which the next opening can shrink it to 1.
    EXPECT_FLOAT_EQ(l_menu.m_settingsContent->object().localScale().x, 2.0f);

    pressBack();
    EXPECT_EQ(m_bridge.exitConfirms, 1);
    // The Back key only brings up the question; the answer arrives through this call, and "yes"
    // quits.
    l_menu.Quit("yes");
    EXPECT_EQ(m_shell.quits, 1);
}

TEST_F(MainMenuTest, FiveSecondsInTheSettingsPanelOverTwoOpeningsEarnTheThanks) {
    m_gameCenter.Initialize();
    MainMenuView& l_menu = openMenu();
    l_menu.m_settingsButton->click();
    // 2.5 s open and about half a second of closing make the 3 s. The second opening adds 1.9 s,
    // for 4.9, and two more frames reach 5.1, past the five seconds that earn the report.
    frames(25);
    l_menu.m_closeButton->click();
    frames(10);
    EXPECT_TRUE(m_provider.reportedIds().empty()) << "3 s so far: " << l_menu.m_timeInSettingsMenu;
    l_menu.m_settingsButton->click();
    frames(19);
    EXPECT_TRUE(m_provider.reportedIds().empty());
    frames(2);
    EXPECT_EQ(m_provider.reportedIds(), THANKS);
    frames(10);
    EXPECT_EQ(m_provider.reportedIds(), THANKS) << "reported once";
}

TEST_F(MainMenuTest, ButtonsReachTheirActionsUntilTheMenuCloses) {
    MainMenuView& l_menu = openMenu();
    int l_plays = 0;
    l_menu.addPlayAction([&] { ++l_plays; });
    // Adds 100 so that it could not be mistaken for the first action: had it stayed, the click
    // would give 101.
    int l_removed = l_menu.addPlayAction([&] { l_plays += 100; });
    l_menu.removePlayAction(l_removed);
    l_menu.m_playButton->click();
    EXPECT_EQ(l_plays, 1);
    l_menu.m_trovanePrivacy->click();
    EXPECT_EQ(m_shell.views->m_open.count(ViewDefinition::PRIVACY), 1u) << "the privacy panel, in the game";
    EXPECT_TRUE(m_bridge.opened.empty()) << "no page is configured, so nothing goes to the browser";

    // Both controls are fetched while the menu is open and used after its close, before the 1.3 s
    // below see it removed.
    DownPressToggle* l_music = l_menu.m_musicToggle;
    Button* l_play = l_menu.m_playButton;
    m_shell.views->close(ViewDefinition::MAIN_MENU);
    l_play->click();
    pressBack();
    EXPECT_EQ(m_bridge.exitConfirms, 0) << "the Back key belongs to what comes next";
    // Counted after the close, so a save made by closing would not be mistaken for one by the
    // switch.
    int l_flushes = m_settings.flushCount();
    l_music->onPointerDown();
    EXPECT_EQ(l_plays, 1);
    EXPECT_EQ(m_settings.flushCount(), l_flushes) << "the switch no longer reaches the record";
    frames(13);
    EXPECT_EQ(m_shell.views->m_viewCanvas->object().childCount(), 0u);
}

} // namespace
} // namespace cv::test
