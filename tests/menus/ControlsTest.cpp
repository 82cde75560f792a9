/*
 * Drives the menus' controls as a player would, by touch and by keys, and checks what is heard,
 * flipped, saved and focused. The first test needs nothing but an action list; the others open
 * real views through the fixture, feed its engine's input and step frames. Time matters in them,
 * since a panel takes some frames to pop in or fade out and the focus and the confirm key depend
 * on that.
 */
#include "menus/MenuFixture.h"

#include "app/ActionList.h"
#include "app/DownPressToggle.h"
#include "app/LevelSelectionView.h"
#include "app/MainMenuView.h"
#include "app/MenuScenes.h"
#include "app/PauseMenu.h"
#include "core/Canvas.h"
#include "core/InputBits.h"
#include "core/SpriteRenderer.h"

namespace cv::test {
namespace {

TEST(ActionList, StartsHarmlessRunsInOrderAndForgetsRemovedActions) {
    ActionListOf<int> l_list;
    // Invoking a list to which nothing was added must do nothing.
    l_list.invoke(1);
    std::string l_heard;
    auto l_a = l_list.add([&](int p_n) { l_heard += "a" + std::to_string(p_n); });
    l_list.add([&](int p_n) { l_heard += "b" + std::to_string(p_n); });
    l_list.invoke(2);
    l_list.remove(l_a);
    // Removing 0 takes nothing out: three actions less the first added leave the built-in one and
    // b, so the size is 2.
    l_list.remove(0);
    l_list.invoke(3);
    EXPECT_EQ(l_heard, "a2b2b3");
    EXPECT_EQ(l_list.size(), 2u) << "the built-in action stays";
}

using ControlsTest = MenuFixture;

TEST_F(ControlsTest, AButtonClicksWhenPressedUnlessItCannotBeUsed) {
    LevelSelectionView& l_view = open<LevelSelectionView>(ViewDefinition::LEVEL_SELECTION);
    frames(1);
    // Sounds from the opening are dropped, so what is compared below comes from the touch.
    m_sounds.clear();
    touch(l_view.m_nextButton->object());
    EXPECT_EQ(m_downThen, std::vector<std::string>{"button-press"}) << "heard on the press";
    EXPECT_EQ(l_view.m_currentLevel, 1) << "clicked on the release";
    m_sounds.clear();
    // The touch above moved the view to index 1, which a fresh record keeps locked; that is why
    // Play makes no sound here.
    touch(l_view.m_playButton->object());
    EXPECT_TRUE(m_sounds.empty()) << "Play is disabled on a locked level";
}

TEST_F(ControlsTest, ASwitchFlipsAndSavesOnThePressItself) {
    MainMenuView& l_menu = open<MainMenuView>(ViewDefinition::MAIN_MENU);
    l_menu.m_settingsButton->click();
    frames(6);
    // Counted after the opening, because the menu saves both switches when it opens.
    int l_flushes = m_settings.flushCount();
    touch(l_menu.m_musicToggle->object());
    // touch() also lets go, so this shows that the release does not flip the switch back.
    EXPECT_FALSE(l_menu.m_musicToggle->m_isOn);
    EXPECT_FALSE(m_store.playerData().playMusic);
    EXPECT_FALSE(m_audio->isPlayingMusic());
    EXPECT_EQ(m_settings.flushCount(), l_flushes + 1);
    EXPECT_EQ(count("button-press"), 1);
}

TEST_F(ControlsTest, AMenuHasTheFocusFromItsOpeningAndAgainAfterAPanelOverItCloses) {
    // Holds the input for one short frame and releases it for another, so that the next call
    // counts as a new press.
    auto l_key = [this](int p_bit, bool p_confirm) {
        m_engine.input().heldDirectionBits = p_bit;
        m_engine.input().tapPressed = p_confirm;
        frames(1, 0.02);
        m_engine.input().heldDirectionBits = 0;
        m_engine.input().tapPressed = false;
        frames(1, 0.02);
    };
    MainMenuView& l_menu = open<MainMenuView>(ViewDefinition::MAIN_MENU);
    frames(1);
    EXPECT_TRUE(l_menu.m_playButton->focused()) << "Play, before any arrow";

    l_menu.m_settingsButton->click();
    frames(6);
    Button* l_music = l_menu.m_musicToggle->object().getComponent<Button>();
    ASSERT_NE(l_music, nullptr) << "the switches are within the keys' reach";
    EXPECT_TRUE(l_music->focused()) << "the panel's first control";
    bool l_was = l_menu.m_musicToggle->m_isOn;
    l_key(0, true);
    EXPECT_NE(l_menu.m_musicToggle->m_isOn, l_was) << "the confirm key flips the focused switch";
    // The sounds were not cleared, so a count of 1 also shows that calling click() directly on the
    // settings button makes no press sound.
    EXPECT_EQ(count("button-press"), 1) << "with the press's click";
    l_key(SwipeDirection::DOWN, false);
    EXPECT_TRUE(l_menu.m_soundToggle->object().getComponent<Button>()->focused());

    l_menu.m_closeButton->click();
    frames(8);
    EXPECT_TRUE(l_menu.m_playButton->focused()) << "back on the menu below once the panel is gone";
}

TEST_F(ControlsTest, TheFocusStartsOnPlayInLevelSelectionAndIgnoresConfirmWhileAMenuPopsIn) {
    LevelSelectionView& l_view = open<LevelSelectionView>(ViewDefinition::LEVEL_SELECTION);
    frames(1);
    EXPECT_TRUE(l_view.m_playButton->focused());

    PauseMenu& l_pause = open<PauseMenu>(ViewDefinition::PAUSE_MENU);
    int l_resumes = 0;
    l_pause.addResumeAction([&] { ++l_resumes; });
    // The key goes down in the pause menu's first frame: Resume already has the focus, but the
    // press must not count until the menu has popped in, which the six frames below allow for.
    m_engine.input().tapPressed = true;
    frames(1, 0.02);
    m_engine.input().tapPressed = false;
    EXPECT_TRUE(l_pause.m_resumeButton->focused());
    EXPECT_EQ(l_resumes, 0) << "a key hammered as the menu appears does not press it";
    frames(6);
    m_engine.input().tapPressed = true;
    frames(1, 0.02);
    m_engine.input().tapPressed = false;
    EXPECT_EQ(l_resumes, 1);
}

TEST_F(ControlsTest, TheMenuScenesCoverTheViewWithTheLondonNight) {
    addMenuScenes(m_engine.scenes());
    // Away from the origin, so a backdrop that ignored the camera would fail the position checks.
    m_engine.camera().position = {12, 7, -10};
    for (const char* l_scene : {MAIN_MENU_SCENE, LEVEL_SELECTION_SCENE}) {
        ASSERT_TRUE(m_engine.scenes().load(m_engine, l_scene));
        SceneObject* l_root = m_engine.findRoot("MenuBackdrop");
        ASSERT_NE(l_root, nullptr) << l_scene;
        SpriteRenderer* l_sprite = l_root->getComponentInChildren<SpriteRenderer>();
        ASSERT_NE(l_sprite, nullptr);
        EXPECT_EQ(l_sprite->sprite, "menus/london_night");
        const Camera& l_camera = m_engine.camera();
        Vec2 l_scale = l_root->worldScale();
        // Twice the half width is the whole view, which the backdrop must at least cover; 1e-3
        // allows for rounding.
        EXPECT_GE(l_scale.x * 10.0f, 2 * l_camera.halfWidth() - 1e-3f) << l_scene;
        EXPECT_GE(l_scale.y * 5.625f, 2 * l_camera.halfHeight() - 1e-3f) << l_scene;
        EXPECT_FLOAT_EQ(l_root->worldPosition().x, 12);
        EXPECT_FLOAT_EQ(l_root->worldPosition().y, 7);
        m_engine.scenes().unload(m_engine, l_scene);
        frames(1);
        EXPECT_EQ(m_engine.findRoot("MenuBackdrop"), nullptr) << "gone with its scene";
    }
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(m_log.warnings().empty()) << m_log.warnings().front();
}

} // namespace
} // namespace cv::test
