#include "menus/MenuFixture.h"

#include "app/ActionList.h"
#include "app/DownPressToggle.h"
#include "app/LevelSelectionView.h"
#include "app/MainMenuView.h"
#include "app/MenuScenes.h"
#include "core/SpriteRenderer.h"

namespace cv::test {
namespace {

TEST(ActionList, StartsHarmlessRunsInOrderAndForgetsRemovedActions) {
    ActionListOf<int> l_list;
    l_list.invoke(1);
    std::string l_heard;
    auto l_a = l_list.add([&](int p_n) { l_heard += "a" + std::to_string(p_n); });
    l_list.add([&](int p_n) { l_heard += "b" + std::to_string(p_n); });
    l_list.invoke(2);
    l_list.remove(l_a);
    l_list.remove(0);
    l_list.invoke(3);
    EXPECT_EQ(l_heard, "a2b2b3");
    EXPECT_EQ(l_list.size(), 2u) << "the built-in action stays";
}

using ControlsTest = MenuFixture;

TEST_F(ControlsTest, AButtonClicksWhenPressedUnlessItCannotBeUsed) {
    LevelSelectionView& l_view = open<LevelSelectionView>(ViewDefinition::LEVEL_SELECTION);
    frames(1);
    m_sounds.clear();
    touch(l_view.m_nextButton->object());
    EXPECT_EQ(m_downThen, std::vector<std::string>{"button-press"}) << "heard on the press";
    EXPECT_EQ(l_view.m_currentLevel, 1) << "clicked on the release";
    m_sounds.clear();
    touch(l_view.m_playButton->object());
    EXPECT_TRUE(m_sounds.empty()) << "Play is disabled on a locked level";
}

TEST_F(ControlsTest, ASwitchFlipsAndSavesOnThePressItself) {
    MainMenuView& l_menu = open<MainMenuView>(ViewDefinition::MAIN_MENU);
    l_menu.m_settingsButton->click();
    frames(6);
    int l_flushes = m_settings.flushCount();
    touch(l_menu.m_musicToggle->object());
    EXPECT_FALSE(l_menu.m_musicToggle->m_isOn);
    EXPECT_FALSE(m_store.playerData().playMusic);
    EXPECT_FALSE(m_audio->isPlayingMusic());
    EXPECT_EQ(m_settings.flushCount(), l_flushes + 1);
    EXPECT_EQ(count("button-press"), 1);
}

TEST_F(ControlsTest, TheMenuScenesCoverTheViewWithTheLondonNight) {
    addMenuScenes(m_engine.scenes());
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
        EXPECT_GE(l_scale.x * 10.0f, 2 * l_camera.halfWidth() - 1e-3f) << l_scene;
        EXPECT_GE(l_scale.y * 5.625f, 2 * l_camera.halfHeight() - 1e-3f) << l_scene;
        EXPECT_FLOAT_EQ(l_root->worldPosition().x, 12);
        EXPECT_FLOAT_EQ(l_root->worldPosition().y, 7);
        m_engine.scenes().unload(m_engine, l_scene);
        frames(1);
        EXPECT_EQ(m_engine.findRoot("MenuBackdrop"), nullptr) << "gone with its scene";
    }
    EXPECT_TRUE(m_log.warnings().empty()) << m_log.warnings().front();
}

} // namespace
} // namespace cv::test
