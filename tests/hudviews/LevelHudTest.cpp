/*
 * Runs a real level in the simulation with the real HUD attached to its controller, to check that
 * play reaches the HUD. The level is loaded first, then the interface is created in the same
 * engine, and the HUD is handed over before the level runs. From there the recorded solution
 * drives both the button row and the cross.
 */
#include "HudViewFixture.h"

#include "app/GameHud.h"
#include "cli/Simulation.h"
#include "core/RectTransform.h"
#include "core/Toggle.h"
#include "game/GameController.h"

#include <fstream>
#include <sstream>

namespace cv::test {
namespace {

// Reads in binary mode so that line endings arrive unchanged. A file that cannot be opened gives
// an empty string.
std::string readText(const std::filesystem::path& p_path) {
    std::ifstream l_in(p_path, std::ios::binary);
    std::ostringstream l_text;
    l_text << l_in.rdbuf();
    return l_text.str();
}

// The first shipped level played with the real HUD over it: the row makes way while the hunter
// moves, and the cross he takes lands in the indicator.
TEST(LevelHud, TheLevelSlidesTheRowAwayAndSendsTheCrossToTheIndicator) {
    const std::filesystem::path l_levels = std::filesystem::path(CRYPTVIGIL_CONTENT_DIR) / "levels";
    Simulation l_sim(CRYPTVIGIL_CONTENT_DIR);
    ASSERT_TRUE(l_sim.load(readText(l_levels / "00_gaslight_lane.json"), "00_gaslight_lane.json"));
    Engine& l_engine = l_sim.engine();
    l_engine.camera().pixelWidth = 1280;
    l_engine.camera().pixelHeight = 720;
    SceneObject* l_interface = l_engine.resources().instantiate(l_engine, "Prefabs/ui/Interface", nullptr);
    ASSERT_NE(l_interface, nullptr);
    Shell l_shell;
    l_shell.views = l_interface->getComponent<ViewController>();
    l_shell.scenes = l_interface->getComponent<SceneController>();
    l_shell.views->initialize(&l_shell);
    auto* l_hud = dynamic_cast<GameHud*>(l_shell.views->open(ViewDefinition::GAME_HUD));
    ASSERT_NE(l_hud, nullptr);
    // This link has to exist before the first move, since the controller reports moves and the
    // collected cross through it.
    l_sim.controller().setHud(l_hud);

    ASSERT_TRUE(l_sim.runUntilSettled());
    EXPECT_EQ(l_hud->m_buttonLayout->anchoredPosition, (Vec2{0, 0}));
    l_sim.press('R');
    l_sim.frames(13);
    EXPECT_EQ(l_hud->m_buttonLayout->anchoredPosition, (Vec2{0, 100})) << "the first move sends the row away";

    std::string l_script = readText(l_levels / "00_gaslight_lane.solution");
    // The first move was already pressed by hand, so the script continues after its first 'R':
    // "RLU" would become "LU". This relies on the solution starting with that move, as anything
    // before the 'R' is dropped too.
    ASSERT_TRUE(l_sim.runScript(l_script.substr(l_script.find('R') + 1)));
    ASSERT_TRUE(l_sim.completed());
    EXPECT_TRUE(l_hud->m_cross->isOn());
    // The flying copy is hidden again, so the cross has landed and is not still on its way.
    EXPECT_FALSE(l_hud->m_gameCross->object().activeSelf());
}

} // namespace
} // namespace cv::test
