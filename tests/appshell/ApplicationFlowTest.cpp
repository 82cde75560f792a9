/*
 * Runs the whole application without a window, from the intro through menus and levels to the end
 * screen, by setting input flags and advancing the engine frame by frame. The first fixture
 * replaces the levels with small identical rooms, so tests can jump to any index and complete or
 * fail it by direct calls. The second keeps the shipped levels and plays them with their solution
 * scripts. A test first starts the session and then settles, since scene swaps need frames to
 * finish. The checks look at the application state, the live player record, the saved settings and
 * the views. After a swap the level controller has to be fetched again, because a new level brings
 * a new one.
 */
#include "app/AchievementsView.h"
#include "app/ApplicationController.h"
#include "app/ApplicationGameState.h"
#include "app/ApplicationMenuStates.h"
#include "app/ComponentTypes.h"
#include "app/GameHud.h"
#include "app/LevelSelectionView.h"
#include "app/MainMenuView.h"
#include "app/PauseMenu.h"
#include "app/ReviveMenu.h"
#include "app/ViewController.h"
#include "app/EndGameView.h"
#include "core/Canvas.h"
#include "core/CanvasGroup.h"
#include "core/Text.h"
#include "app/PlaySession.h"
#include "app/SceneController.h"
#include "audio/RecordingAudioOutput.h"
#include "core/Button.h"
#include "core/Engine.h"
#include "core/InputBits.h"
#include "core/Log.h"
#include "core/StoredSettings.h"
#include "core/Text.h"
#include "services/GameServiceController.h"
#include "services/GameServices.h"
#include "entities/Player.h"
#include "game/GameController.h"
#include "game/GameStateController.h"
#include "game/GameStateDefinition.h"
#include "map/MapController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>

namespace cv {

namespace {

using Def = ApplicationStateDefinition;

// A room the hunter can walk: the tests finish or fail levels through the controller's own calls.
const char* ROOM = R"({"level":{"name":"room","width":8,"height":4},
  "layers":{"tile":"WallMC:8,WallMC,-:6,WallMC,WallMC,-:5,ExitMC,WallMC:9",
            "entity":"-:8,-,PlayerMC,-:6,-:16"}})";

// The highest index is 13, so index 11 has a level after it and 13 has none.
constexpr int LEVELS = 14;

// The whole application on a catalogue of fourteen rooms, so level index 11 (the last London
// level) and the last level both exist.
class ApplicationFlowTest : public ::testing::Test {
protected:
    // Rooms swaps in the test levels; Shipped leaves the catalogue and the record as the session
    // set them up.
    enum class Catalogue { Rooms, Shipped };

    explicit ApplicationFlowTest(Catalogue p_catalogue = Catalogue::Rooms) {
        // The component types are registered before the session exists, so they are known by the
        // time it opens its first scene.
        registerGameComponents(m_engine.resources().components());
        m_session = std::make_unique<PlaySession>(m_engine, m_settings, m_audio, PlatformServices{&m_clipboard, nullptr, {}});
        if (p_catalogue == Catalogue::Shipped) return;
        LevelData& l_levels = *app().levelData();
        l_levels.m_levelStrings.assign(LEVELS, ROOM);
        // The record needs an entry for each level, because tests set the unlocked flags by index
        // before they start.
        record().levelData.resize(LEVELS);
    }

    ApplicationController& app() { return m_session->application(); }
    // Returns the live record, so a test that changes it changes what the application reads next.
    // Take a copy to compare with later.
    PlayerData& record() { return *app().playerData(); }
    ApplicationGameState& game() { return app().state<ApplicationGameState>(Def::GAME); }

    // Without a level number the session opens at the intro. A failed assertion here leaves only
    // this helper, not the test that called it.
    void start(int p_level = -1) {
        std::string l_error;
        ASSERT_TRUE(m_session->start(std::nullopt, p_level, &l_error)) << l_error;
    }
    // Each frame is a tenth of a second, so frames(30) lets three seconds pass.
    void frames(int p_count) {
        for (int i = 0; i < p_count; ++i) m_engine.frame(0.1);
    }
    // Until the scene swap is over and, in a level, the level is in.
    void settle() {
        // Gives up after 100 frames, or ten seconds of game time. A frame always runs before the
        // first check, so a swap that was just asked for can get under way. A level that cannot be
        // built would never satisfy this, so the test for that case waits with a loop of its own.
        for (int i = 0; i < 100; ++i) {
            frames(1);
            bool l_waiting = app().m_sceneController->isSwapping() ||
                             (app().current() == Def::GAME && !m_session->controller());
            if (!l_waiting) return;
        }
        FAIL() << "the application never settled";
    }
    // May be called again within one test; it then starts the same session anew at the given
    // level.
    void playLevel(int p_index) {
        start(p_index);
        settle();
        ASSERT_NE(m_session->controller(), nullptr);
    }
    void pressBack() {
        // The engine does not take the flag down by itself here, so it is cleared by hand;
        // otherwise each later frame would count as another press.
        m_engine.input().backPressed = true;
        frames(1);
        m_engine.input().backPressed = false;
    }
    // Holds a direction for one frame, as a key tapped would.
    void step(int p_bit) {
        m_engine.input().heldDirectionBits = p_bit;
        m_engine.input().pressedDirectionBit = p_bit;
        frames(1);
        m_engine.input().heldDirectionBits = 0;
        m_engine.input().pressedDirectionBit = 0;
    }
    // On screen, and the topmost thing under its middle: a finger can reach it.
    bool reachable(const Button* p_button) {
        const Canvas* l_canvas = m_engine.findComponent<Canvas>();
        if (!p_button || !l_canvas) return false;
        std::vector<CanvasElement> l_layout = l_canvas->layout();
        // The layout is in canvas units, so the screen size is divided by the scale factor: 1280
        // pixels at a factor of 2 are 640 units.
        Vec2 l_screen = l_canvas->screenSize() * (1.0f / l_canvas->scaleFactor());
        for (const CanvasElement& l_e : l_layout) {
            if (l_e.object != &p_button->object()) continue;
            Vec2 l_mid = l_e.rect.center();
            bool l_inside = l_mid.x > 0 && l_mid.y > 0 && l_mid.x < l_screen.x && l_mid.y < l_screen.y;
            // The hit test finds the topmost element at the middle, and buttonAt names the button
            // it belongs to. A panel lying over this button gives a different answer, so the
            // button counts as out of reach.
            return l_inside && Canvas::buttonAt(l_layout, Canvas::hitTest(l_layout, l_mid)) == p_button;
        }
        // The button has no element in the layout, so there is nothing to touch.
        return false;
    }
    int savedCurrentLevel() const {
        // Reads what was stored, not the live record, so a forgotten save shows up. Text that
        // cannot be parsed gives -1, which is no level.
        auto l_saved = PlayerData::fromJson(m_settings.getString(PlayerDataStore::PLAYER_DATA));
        return l_saved ? l_saved->currentLevel : -1;
    }

    // A clipboard, as the desktop's.
    class Clipboard final : public NativeBridge {
    public:
        std::vector<std::string> shared;
        BridgeResult openSharePanel(const std::string& p_message) override {
            // Keeps each text so a test can compare both the content and the number of shares.
            shared.push_back(p_message);
            return BridgeResult::Copied;
        }
        // With no confirmation to show, Back at the main menu quits at once.
        BridgeResult showExitConfirm() override { return BridgeResult::NotSupported; }
        BridgeResult openUrl(const std::string&) override { return BridgeResult::NotSupported; }
    };

    // Members are destroyed in reverse order, so the session goes first, while the engine,
    // settings, audio and clipboard it was given still exist. The log capture stands at the top
    // and also catches the lines written while the others are built.
    LogCapture m_log;
    Clipboard m_clipboard;
    Engine m_engine{CRYPTVIGIL_CONTENT_DIR};
    MemorySettings m_settings;
    RecordingAudioOutput m_audio;
    std::unique_ptr<PlaySession> m_session;
};

// The game as it ships: its own levels, played by their shipped move scripts.
class ShippedCatalogueFlowTest : public ApplicationFlowTest {
protected:
    static constexpr double STEP = 0.04;
    // At 0.04 s a step this is 200 seconds of game time, after which a wait counts as failed.
    static constexpr int WAIT_CAP = 5000;

    ShippedCatalogueFlowTest() : ApplicationFlowTest(Catalogue::Shipped) {}

    // Joins the lines of the level's solution file into one string. A file that cannot be opened
    // gives an empty script; play then succeeds without a move, and the test fails later, when the
    // level does not end.
    static std::string shippedScript(const std::string& p_level) {
        std::ifstream l_in(std::filesystem::path(CRYPTVIGIL_CONTENT_DIR) / "levels" / (p_level + ".solution"));
        std::string l_script, l_line;
        while (std::getline(l_in, l_line)) l_script += l_line;
        return l_script;
    }
    // Clears the direction and the tap after the frame, so an input set beforehand acts for one
    // step. It hides the fixture's step that takes a direction, which these tests do not use.
    void step() {
        m_engine.frame(STEP);
        m_engine.input().heldDirectionBits = 0;
        m_engine.input().tapPressed = false;
    }
    // A move sent while the hunter reloads, an undo runs or the level is paused could be lost, and
    // the rest of the script would then be out of place.
    bool readyForInput() {
        GameController* l_level = m_session->controller();
        if (!l_level || !l_level->player()) return false;
        return l_level->stateController().current() == GameStateDefinition::IDLE && !l_level->player()->reloading &&
               !l_level->undoing() && !l_level->m_stopInput && !l_level->isPaused();
    }
    // Each letter waits for the level to take input, as a player does; false when one never could.
    bool play(const std::string& p_script) {
        for (char l_letter : p_script) {
            // Scripts are spaced and broken into lines as sim takes them.
            if (std::isspace(static_cast<unsigned char>(l_letter)) || l_letter == ',') continue;
            int l_waited = 0;
            while (!readyForInput() && ++l_waited < WAIT_CAP) step();
            // The counter reaches the cap only if the level stayed busy for the whole wait.
            if (l_waited >= WAIT_CAP) return false;
            InputState& l_input = m_engine.input();
            // T is the tap and L, R and U are directions. Whatever else gets this far is taken as
            // down, so a stray character in a script becomes a move.
            if (l_letter == 'T') l_input.tapPressed = true;
            else l_input.heldDirectionBits = l_letter == 'L'   ? SwipeDirection::LEFT
                                             : l_letter == 'R' ? SwipeDirection::RIGHT
                                             : l_letter == 'U' ? SwipeDirection::UP
                                                               : SwipeDirection::DOWN;
            step();
        }
        return true;
    }
    // Checks before each step, so a condition that already holds costs no game time, and once more
    // after the last step.
    template <typename Done> bool stepUntil(Done p_done) {
        for (int i = 0; i < WAIT_CAP; ++i) {
            if (p_done()) return true;
            step();
        }
        return p_done();
    }
};

} // namespace

TEST_F(ShippedCatalogueFlowTest, TheVampireLordsDefeatPlaysTheCutSceneIntoThePyramidWithItsMusic) {
    ASSERT_GT(app().levelData()->getCount(), 12) << "the catalogue reaches the pyramid";
    record().levelData[11].unlocked = true;
    record().currentLevel = 11; // as level selection leaves it
    playLevel(11);
    // Kept to show by comparison that the level is still the same one when the cut-scene begins.
    GameController* l_finale = m_session->controller();
    ASSERT_TRUE(play(shippedScript("11_vampire_lord")));
    // The pointer is set while the cut-scene runs and null before and after it, so the test can
    // wait for both ends.
    ASSERT_TRUE(stepUntil([&] { return game().m_transition != nullptr; })) << "the lord's end opens the cut-scene";
    EXPECT_TRUE(record().levelData[11].crossCollected);
    EXPECT_EQ(m_session->controller(), l_finale) << "the cut-scene plays over the finished level";

    ASSERT_TRUE(stepUntil([&] { return game().m_transition == nullptr; })) << "the cut-scene ends by itself";
    EXPECT_EQ(app().levelData()->getCurrentIndex(), 12);
    EXPECT_TRUE(record().levelData[12].unlocked);
    // The end of the cut-scene only begins the swap to level 12; the new controller arrives some
    // frames later.
    settle();
    ASSERT_NE(m_session->controller(), nullptr);
    EXPECT_FALSE(m_session->controller()->isPaused()) << "a fresh level, not the finished one";
    EXPECT_EQ(m_session->controller()->appController().currentLevelIndex(), 12);
    // The change of music is waited for, since it need not be complete when the level is in.
    ASSERT_TRUE(stepUntil([&] { return m_audio.source(AudioSourceRole::Music).clip() == "music/egypt.ogg"; }))
        << "the pyramid brings the Egypt music";
    EXPECT_TRUE(m_audio.source(AudioSourceRole::Music).isPlaying());
}

TEST_F(ShippedCatalogueFlowTest, TheKingMummysDeathInTheTombEndsTheLastLevelAndShowsTheEndScreen) {
    // Taken from the catalogue, so the test still plays the final level if levels are added before
    // it.
    const int l_last = app().levelData()->getCount() - 1;
    ASSERT_GT(l_last, 15) << "the catalogue reaches the tomb";
    record().levelData[l_last].unlocked = true;
    record().currentLevel = l_last;
    playLevel(l_last);
    SceneObject* l_game = m_engine.findRoot("Game");
    ASSERT_NE(l_game, nullptr);
    ASSERT_NE(l_game->find("EgyptBackground"), nullptr);
    EXPECT_TRUE(l_game->find("EgyptBackground")->activeSelf()) << "the tomb's wall behind the last level";
    EXPECT_FALSE(l_game->find("PyramidBackground")->activeSelf());

    const std::string l_name = app().levelData()->m_levelFiles[static_cast<size_t>(l_last)];
    // The level file and its script differ only in the ending, so "25_mummys_back.json" leads to
    // "25_mummys_back".
    ASSERT_TRUE(play(shippedScript(l_name.substr(0, l_name.rfind('.')))));
    EXPECT_NE(app().current(), Def::END_GAME) << "the level ends only once his death has played out";
    ASSERT_TRUE(stepUntil([&] { return app().current() == Def::END_GAME; })) << "his death ends the game";
    EXPECT_TRUE(record().levelData[l_last].crossCollected);
}

// Each of the nine achievements is earned by playing the game as it ships: the catalogue from the
// first level to the end screen by the shipped scripts, with kills and head steps repeated where a
// count asks for more than one pass gives, one undo, one death revived, a share, and the main menu's
// settings read for five seconds. Every report must reach the game services.
TEST_F(ShippedCatalogueFlowTest, EveryAchievementIsEarnedByPlayingTheShippedCatalogue) {
    // A level to be replayed from its start so that the counts kept in the record grow.
    struct Repeat {
        const char* level;
        std::string moves; // a start of the shipped script that kills or walks on heads
        // The full script played afterwards adds the last pass. For the first stake 99 passes with
        // one vampire and that final one make 100; for the tomb door 49 passes with two mummies
        // give 98, and the final one brings 100.
        int times;
    };
    // One vampire a pass in the first stake, two mummies in the tomb door, eight steps on a
    // mummy's head in the spike trench: with the passes of the whole catalogue, past every count.
    const std::vector<Repeat> l_repeats = {{"02_first_stake.json", "RRRRT", 99},
                                           {"16_tomb_door.json", "LLRTLUULLLLLLLRRRRTR", 49},
                                           {"25_mummys_back.json", "TURRRRRRRRRRRRRR", 4}};
    // Presses the restart key for one step and waits for the reloaded level. The counts are in the
    // player record, so they outlive the level.
    auto l_restart = [&] {
        m_engine.input().restartPressed = true;
        step();
        m_engine.input().restartPressed = false;
        settle();
    };
    auto l_ready = [&] { return stepUntil([&] { return readyForInput(); }); };

    const LevelData& l_catalogue = *app().levelData();
    const int l_count = l_catalogue.getCount();
    // The start by number is needed once; each later level has to follow from completing the one
    // before.
    playLevel(0);
    for (int i = 0; i < l_count; ++i) {
        const std::string l_file = l_catalogue.m_levelFiles[static_cast<size_t>(i)];
        SCOPED_TRACE(l_file);
        // If a level were skipped or repeated, the script about to be played would belong to a
        // different one.
        ASSERT_EQ(l_catalogue.getCurrentIndex(), i);
        ASSERT_TRUE(l_ready());
        for (const Repeat& l_repeat : l_repeats) {
            if (l_file != l_repeat.level) continue;
            // Each pass stops before the level is complete and restarts it, so the catalogue does
            // not move on in between.
            for (int l_pass = 0; l_pass < l_repeat.times; ++l_pass) {
                ASSERT_TRUE(play(l_repeat.moves));
                ASSERT_TRUE(l_ready());
                l_restart();
                ASSERT_TRUE(l_ready());
            }
        }
        if (i == 0) {
            ASSERT_TRUE(play("R"));
            // The undo needs a finished turn to take back, so the move must have played out first.
            ASSERT_TRUE(l_ready());
            m_session->undo();
            ASSERT_TRUE(l_ready());
            game().onShareButton();
            // Sharing takes two frame ends: one hands over the text, the next reports it and lets
            // the level go on.
            frames(2);
            ASSERT_TRUE(l_ready());
        }
        if (l_file == "25_mummys_back.json") {
            ASSERT_TRUE(play("R")) << "into the spikes";
            // The menu opens a while after the death, and undo acts as a revive while it is open.
            ASSERT_TRUE(stepUntil([&] { return game().m_reviveMenu != nullptr; }));
            m_session->undo(); // the revive
            ASSERT_TRUE(l_ready());
            // The revived level is no longer at its starting position, so it is restarted before
            // the full script is played.
            l_restart();
            ASSERT_TRUE(l_ready());
        }
        ASSERT_TRUE(play(shippedScript(l_file.substr(0, l_file.rfind('.')))));
        // One of the nine asks for the crosses of all levels, so a miss is caught at the level
        // where it happens.
        ASSERT_TRUE(stepUntil([&] { return record().levelData[static_cast<size_t>(i)].crossCollected; }));
        // The last level has no successor; the wait for the end screen after the loop stands in
        // for this check.
        if (i + 1 < l_count) {
            ASSERT_TRUE(stepUntil([&] {
                return l_catalogue.getCurrentIndex() == i + 1 && !app().m_sceneController->isSwapping() &&
                       m_session->controller();
            })) << "the next level follows";
        }
    }
    ASSERT_TRUE(stepUntil([&] { return app().current() == Def::END_GAME; }));
    // The counts are checked before the achievements, so a shortfall in kills or steps can be told
    // apart from a lost report.
    EXPECT_GE(record().vampireKillCount, 100);
    EXPECT_GE(record().zombieKillCount, 100);
    EXPECT_GE(record().headWalkStepCount, 50);

    pressBack();
    ASSERT_TRUE(stepUntil([&] { return app().current() == Def::MAIN_MENU; }));
    settle();
    MainMenuView* l_menu = app().state<ApplicationMainMenuState>(Def::MAIN_MENU).m_mainMenu;
    ASSERT_NE(l_menu, nullptr);
    l_menu->m_settingsButton->click();
    // At 0.1 s a frame this is 5.5 seconds, a little past the five the settings must stay open.
    frames(55);

    const std::vector<std::string>& l_earned = record().achievements;
    GameServiceController& l_services = app().gameService();
    // The record stores ids, so each achievement is looked up by its ID, and the name is used for
    // the failure text.
    for (const ACHIEVEMENT* l_achievement :
         {&l_services.Achievement_Pharaoh_Slayer, &l_services.Achievement_All_Crosses, &l_services.Achievement_Share,
          &l_services.Achievement_Slay_100_Vampires, &l_services.Achievement_Revive,
          &l_services.Achievement_Thanks_for_Caring, &l_services.Achievement_Stand_On_Heads,
          &l_services.Achievement_Undo, &l_services.Achievement_Mummy_Slayer})
        EXPECT_NE(std::find(l_earned.begin(), l_earned.end(), l_achievement->ID), l_earned.end())
            << l_achievement->name << " was never reported";
}

TEST_F(ApplicationFlowTest, AFreshInstallGoesFromTheIntroThroughTheMainMenuIntoTheFirstLevel) {
    EXPECT_FALSE(m_log.hasWarning("User login failed!"));
    // The capture began before the session was built, so a login made during construction would be
    // found here.
    EXPECT_TRUE(std::find(m_log.lines().begin(), m_log.lines().end(), "User login successful local") == m_log.lines().end())
        << "nobody signs in before the intro";
    start();
    EXPECT_EQ(app().current(), Def::INTRO);
    EXPECT_EQ(std::count(m_log.lines().begin(), m_log.lines().end(), "User login successful local"), 1)
        << "the intro signs in, and the achievements hear of it";
    frames(3);
    EXPECT_EQ(app().current(), Def::INTRO) << "the intro waits for a touch";
    // Stands for a finger put down anywhere; it is cleared again after one frame.
    m_engine.input().pointer.downThisFrame = true;
    frames(1);
    m_engine.input().pointer.downThisFrame = false;
    // Service loading is a state of its own and hands over to the main menu on the next frame.
    EXPECT_EQ(app().current(), Def::SERVICE_LOADING);
    frames(1);
    EXPECT_EQ(app().current(), Def::MAIN_MENU);
    settle();
    EXPECT_TRUE(m_engine.scenes().isLoaded("MainMenu"));

    // The real Play button of the opened main menu.
    MainMenuView* l_menu = app().state<ApplicationMainMenuState>(Def::MAIN_MENU).m_mainMenu;
    ASSERT_NE(l_menu, nullptr);
    ASSERT_NE(l_menu->m_playButton, nullptr);
    l_menu->m_playButton->click();
    EXPECT_EQ(app().current(), Def::GAME);
    // Play changes the state at once, but the level itself arrives only with the scene swap.
    settle();
    EXPECT_EQ(app().levelData()->getCurrentIndex(), 0);
    EXPECT_EQ(m_engine.findRoot("MainMenu"), nullptr) << "the menu scene went when the level came";
    EXPECT_FALSE(m_session->controller()->isPaused());
}

// A keyboard or gamepad alone gets from the main menu into the first level: Play has the focus on arrival.
TEST_F(ApplicationFlowTest, TheKeysAloneStartTheGameFromTheMainMenu) {
    start();
    // This first tap gets past the intro, and the frame after it passes service loading.
    m_engine.input().tapPressed = true;
    frames(1);
    m_engine.input().tapPressed = false;
    frames(1);
    settle();
    ASSERT_EQ(app().current(), Def::MAIN_MENU);
    // No direction is pressed before this tap, so it works only if Play already has the focus.
    m_engine.input().tapPressed = true;
    frames(1);
    m_engine.input().tapPressed = false;
    EXPECT_EQ(app().current(), Def::GAME);
}

// A desktop has no exit confirmation to ask: Back at the main menu leaves the game.
TEST_F(ApplicationFlowTest, BackAtTheMainMenuQuitsOnADesktop) {
    start();
    m_engine.input().tapPressed = true;
    frames(1);
    m_engine.input().tapPressed = false;
    frames(1);
    settle();
    ASSERT_EQ(app().current(), Def::MAIN_MENU);
    EXPECT_FALSE(app().quitRequested());
    pressBack();
    EXPECT_TRUE(app().quitRequested());
}

TEST_F(ApplicationFlowTest, PlayOnALockedCurrentLevelGoesToLevelSelectionAndBackReturns) {
    start();
    // Goes straight to the menu, since the way through the intro has its own test.
    app().changeState(Def::MAIN_MENU);
    settle();
    record().currentLevel = 3; // an older record may point at a locked level
    // Level 3 exists but is locked, so the player gets to choose a level instead of entering it.
    app().state<ApplicationMainMenuState>(Def::MAIN_MENU).onPlay();
    EXPECT_EQ(app().current(), Def::LEVEL_SELECTION);
    settle();
    EXPECT_TRUE(m_engine.scenes().isLoaded("LevelSelection"));
    LevelSelectionView* l_selection = app().state<ApplicationLevelSelectionState>(Def::LEVEL_SELECTION).m_levelSelection;
    ASSERT_NE(l_selection, nullptr);
    // Invokes the action behind the button, so the test does not depend on where the button lies.
    l_selection->m_backAction.invoke();
    EXPECT_EQ(app().current(), Def::MAIN_MENU);

    // This is 17, beyond the record's fourteen entries, so reading that entry's flag would run
    // past the end.
    record().currentLevel = LEVELS + 3;
    app().state<ApplicationMainMenuState>(Def::MAIN_MENU).onPlay();
    EXPECT_EQ(app().current(), Def::MAIN_MENU) << "a current level past the record enters nothing";
}

TEST_F(ApplicationFlowTest, CompletingALevelUnlocksSavesAndLoadsTheNextOneAtOnce) {
    record().levelData[3].unlocked = true;
    playLevel(3);
    GameController* l_finished = m_session->controller();
    // Called directly, this is the step after the closing moment, so the next level is loaded at
    // once. levelComplete is the call that begins that moment.
    l_finished->onLevelComplete();
    EXPECT_TRUE(record().levelData[4].unlocked);
    EXPECT_EQ(record().currentLevel, 4);
    // The live record and the saved one are compared separately: the first could be right without
    // ever having been stored.
    EXPECT_EQ(savedCurrentLevel(), 4);
    EXPECT_EQ(app().levelData()->getCurrentIndex(), 4);
    EXPECT_EQ(app().current(), Def::GAME);
    EXPECT_TRUE(app().m_sceneController->isSwapping());
    EXPECT_TRUE(l_finished->isPaused()) << "held still until the swap takes it";
    settle();
    EXPECT_NE(m_session->controller(), nullptr);
    // The new level must work with the advanced record, not with a copy from before the change.
    EXPECT_EQ(m_session->controller()->playerData().currentLevel, 4);
    EXPECT_FALSE(m_session->controller()->isPaused());
}

TEST_F(ApplicationFlowTest, TheLastLondonLevelPlaysTheCutSceneBeforeTheFirstEgyptLevel) {
    record().levelData[11].unlocked = true;
    playLevel(11);
    GameController* l_level = m_session->controller();
    // Level 11 differs from the plain case: nothing is swapped yet, and the finished level stays
    // in and unpaused under the cut-scene.
    l_level->onLevelComplete();
    EXPECT_EQ(app().current(), Def::GAME);
    EXPECT_FALSE(app().m_sceneController->isSwapping()) << "the cut-scene runs over the finished level";
    EXPECT_FALSE(l_level->isPaused());
    // Here the next level is opened when the cut-scene ends. A win that goes through levelComplete
    // stores it earlier, as the test on saving shows.
    EXPECT_FALSE(record().levelData[12].unlocked);
    frames(5);
    EXPECT_EQ(m_session->controller(), l_level);

    // Ends the cut-scene by the call its last moment would make, so the test need not play it
    // through.
    game().onTransitionFinished();
    EXPECT_TRUE(record().levelData[12].unlocked);
    EXPECT_EQ(app().levelData()->getCurrentIndex(), 12);
    EXPECT_EQ(game().m_transition, nullptr);
    settle();
    ASSERT_NE(m_session->controller(), nullptr);
    EXPECT_FALSE(m_session->controller()->isPaused()) << "a fresh level, not the finished one held paused";
}

// A game closed during the closing moment or the cut-scene after it must not lose the win.
TEST_F(ApplicationFlowTest, AWinIsSavedTheMomentItHappensBeforeItsClosingMomentAndTheCutScene) {
    // A plain level and the one before the cut-scene, because they go on in different ways after
    // the win.
    for (int l_index : {3, 11}) {
        record().levelData[static_cast<size_t>(l_index)].unlocked = true;
        playLevel(l_index);
        m_session->controller()->levelComplete();
        // Parses the stored text, which is what a restarted game would have to go by.
        auto l_saved = PlayerData::fromJson(m_settings.getString(PlayerDataStore::PLAYER_DATA));
        ASSERT_TRUE(l_saved);
        EXPECT_TRUE(l_saved->levelData[static_cast<size_t>(l_index + 1)].unlocked) << l_index;
        EXPECT_EQ(l_saved->currentLevel, l_index + 1) << l_index;
        EXPECT_EQ(app().levelData()->getCurrentIndex(), l_index) << "the finished level stays on screen";
        EXPECT_EQ(game().m_transition, nullptr) << "nothing moves on before the closing moment";
    }
}

TEST_F(ApplicationFlowTest, TheLastLevelEndsTheGameOverItsSceneAndBackReturnsToTheMainMenu) {
    record().levelData[LEVELS - 1].unlocked = true;
    playLevel(LEVELS - 1);
    // With no level after this one the state changes to the end screen, but no scene is swapped.
    m_session->controller()->onLevelComplete();
    EXPECT_EQ(app().current(), Def::END_GAME);
    EXPECT_FALSE(app().m_sceneController->isSwapping());
    EXPECT_NE(m_engine.findRoot("Game"), nullptr) << "the end screen opens over the last level";
    frames(3);
    EXPECT_EQ(app().current(), Def::END_GAME);
    pressBack();
    EXPECT_EQ(app().current(), Def::MAIN_MENU);
    settle();
    // The level scene stayed under the end screen and leaves only with the change to the menu.
    EXPECT_EQ(m_engine.findRoot("Game"), nullptr);
    app().state<ApplicationMainMenuState>(Def::MAIN_MENU).onPlay();
    EXPECT_EQ(app().current(), Def::GAME);
    EXPECT_EQ(app().levelData()->getCurrentIndex(), LEVELS - 1) << "Play goes back to the last level";
}

// The window tells the player: a level that fails to load must say why, not show an empty room.
TEST_F(ApplicationFlowTest, ALevelThatCannotBeBuiltSaysWhyOnce) {
    // Breaks the text of index 2, which the message counts from one as level 3.
    app().levelData()->m_levelStrings[2] = "{ not a level";
    record().levelData[2].unlocked = true;
    start(2);
    // settle waits for a controller and would report a failure here, so only the swap is waited
    // for. Two more frames follow for the failed build.
    for (int i = 0; i < 20 && app().m_sceneController->isSwapping(); ++i) frames(1);
    frames(2);
    EXPECT_EQ(m_session->controller(), nullptr);
    const std::string l_error = m_session->takeLevelError();
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the reason open.
    EXPECT_EQ(l_error.rfind("Level 3 cannot be played: ", 0), 0u) << l_error;
    EXPECT_EQ(m_session->takeLevelError(), "") << "told once";
}

TEST_F(ApplicationFlowTest, ALevelFileIsPlayedAgainWithoutTouchingTheProgress) {
    // The process id in the name keeps test runs at the same time from writing to one file.
    const std::filesystem::path l_file =
        std::filesystem::temp_directory_path() / ("cv-appshell-" + std::to_string(::getpid()) + ".json");
    std::ofstream(l_file) << ROOM;
    std::string l_error;
    ASSERT_TRUE(m_session->start(l_file, -1, &l_error)) << l_error;
    // The file is gone before the level is built and replayed, so both must work from the text
    // that start has read.
    std::filesystem::remove(l_file);
    settle();
    // A copy, because record() returns the live data and would be compared with itself.
    const PlayerData l_before = record();
    m_session->controller()->onLevelComplete();
    EXPECT_EQ(app().current(), Def::GAME);
    EXPECT_EQ(record().levelData, l_before.levelData);
    EXPECT_EQ(record().currentLevel, l_before.currentLevel);
    settle();
    EXPECT_FALSE(m_session->controller()->isPaused());
}

TEST_F(ApplicationFlowTest, AnOpenLevelStartedByNumberIsTheOneTheRecordCountsItsCrossFor) {
    record().levelData[2].unlocked = true;
    playLevel(2);
    EXPECT_EQ(record().currentLevel, 2);
    EXPECT_EQ(app().levelData()->getCurrentIndex(), 2);
}

TEST_F(ApplicationFlowTest, ARecordWithoutTheNextEntryLeadsToTheMainMenu) {
    // The record ends at index 4 while the catalogue goes on, as with a save from a shorter
    // catalogue. Completing that level must neither read past the end nor add an entry.
    record().levelData.resize(5);
    record().levelData[4].unlocked = true;
    playLevel(4);
    m_session->controller()->onLevelComplete();
    EXPECT_EQ(app().current(), Def::MAIN_MENU);
    EXPECT_EQ(record().levelData.size(), 5u);
}

TEST_F(ApplicationFlowTest, BackPausesAndResumesButLeavesALevelPausedForTheReviveMenuAlone) {
    playLevel(0);
    GameController* l_level = m_session->controller();
    pressBack();
    EXPECT_TRUE(l_level->isPaused());
    pressBack();
    EXPECT_FALSE(l_level->isPaused());

    // Opens the revive menu over the paused level.
    l_level->onLevelFailure();
    EXPECT_TRUE(l_level->isPaused());
    pressBack();
    // Pressed twice, because a Back that toggled the pause would show on one press and cancel
    // itself on the next.
    pressBack();
    EXPECT_TRUE(l_level->isPaused()) << "Back neither unpauses nor reopens anything under the revive menu";
    EXPECT_EQ(app().current(), Def::GAME);
}

TEST_F(ApplicationFlowTest, BackWhileTheNextLevelLoadsIsIgnored) {
    playLevel(0);
    game().onRestartButton();
    // Presses Back on each frame without a level, up to 40. A press that was kept would open the
    // pause menu over the new level.
    for (int i = 0; i < 40 && !m_session->controller(); ++i) pressBack();
    settle();
    EXPECT_FALSE(m_session->controller()->isPaused());
}

TEST_F(ApplicationFlowTest, ThePauseMenusHintButtonTakesAFingerBackToTheLevelAndAsksOnce) {
    playLevel(0);
    GameController* l_level = m_session->controller();
    game().onSettingsButton();
    frames(6); // popped in
    ASSERT_NE(game().m_pauseMenu, nullptr);
    const Button* l_hint = game().m_pauseMenu->m_hintButton;
    ASSERT_TRUE(reachable(l_hint)) << "on the panel and not under another button";
    // Taking the request also clears it, so this check makes sure that the later one is due to the
    // tap.
    EXPECT_FALSE(app().takeHintAsk()) << "nothing asked before the tap";

    const Canvas* l_canvas = m_engine.findComponent<Canvas>();
    Vec2 l_mid;
    for (const CanvasElement& l_e : l_canvas->layout())
        if (l_e.object == &l_hint->object()) l_mid = l_e.rect.center();
    const float l_scale = l_canvas->scaleFactor();
    // The layout counts y from the top, the pointer from the bottom. At scale 2 on a screen 1440
    // high, a middle at y 100 becomes 1440 - 200 = 1240.
    const Vec2 l_finger{l_mid.x * l_scale, l_canvas->screenSize().y - l_mid.y * l_scale};
    PointerState& l_pointer = m_engine.input().pointer;
    // A tap needs two frames at the same point: the press in this one and the lift in the next.
    l_pointer = {true, true, false, l_finger, false};
    frames(1);
    l_pointer = {false, false, true, l_finger, false};
    frames(1);
    l_pointer = {};

    EXPECT_FALSE(l_level->isPaused()) << "the hint is shown in the running level";
    EXPECT_EQ(game().m_pauseMenu, nullptr);
    EXPECT_TRUE(app().takeHintAsk());
    EXPECT_FALSE(app().takeHintAsk()) << "taken once";
    game().onSettingsButton();
    game().onResumeButton();
    EXPECT_FALSE(app().takeHintAsk()) << "resuming asks for nothing";
}

TEST_F(ApplicationFlowTest, PauseMenuButtonsLeadWhereTheySay) {
    struct Case {
        // A pointer to the handler, so the three buttons share one test body.
        void (ApplicationGameState::*button)();
        Def to;
        bool sameLevelReloads;
    };
    for (const Case& l_case : {Case{&ApplicationGameState::onQuitButton, Def::LEVEL_SELECTION, false},
                               Case{&ApplicationGameState::onExitButton, Def::MAIN_MENU, false},
                               Case{&ApplicationGameState::onRestartButton, Def::GAME, true}}) {
        record().levelData[2].unlocked = true;
        // Starts the session again for each button, because two of them leave the level.
        playLevel(2);
        game().onSettingsButton();
        EXPECT_TRUE(m_session->controller()->isPaused());
        (game().*l_case.button)();
        EXPECT_EQ(app().current(), l_case.to);
        settle();
        // Leaving for a menu keeps the level index, so the same level can be taken up again.
        EXPECT_EQ(app().levelData()->getCurrentIndex(), 2);
        // Only the restart brings a level back; the other two must end without a controller.
        EXPECT_EQ(m_session->controller() != nullptr, l_case.sameLevelReloads);
        app().m_current = Def::GAME; // the next case starts in a level again
    }
}

TEST_F(ApplicationFlowTest, AReviveWithoutAFinishedVideoRestartsTheSameLevel) {
    record().levelData[1].unlocked = true;
    playLevel(1);
    GameController* l_level = m_session->controller();
    // Opens the revive menu, which is what the video's result is reported to.
    l_level->onLevelFailure();
    game().onRewardAdComplete(false); // a video closed before its reward
    EXPECT_EQ(app().current(), Def::GAME);
    EXPECT_TRUE(app().m_sceneController->isSwapping());
    EXPECT_TRUE(l_level->isPaused());
    settle();
    ASSERT_NE(m_session->controller(), nullptr);
    EXPECT_FALSE(m_session->controller()->isPaused()) << "a fresh level, not the failed one held paused";
    EXPECT_EQ(app().levelData()->getCurrentIndex(), 1);
}

TEST_F(ApplicationFlowTest, ShareHoldsTheLevelForTwoFrameEndsCopiesTheTextThenReportsShare) {
    playLevel(0);
    GameController* l_level = m_session->controller();
    // Drops the lines from loading, so what is searched below comes from the share.
    m_log.clear();
    game().onShareButton();
    EXPECT_TRUE(l_level->isPaused());
    EXPECT_TRUE(m_clipboard.shared.empty()) << "the text goes at the end of the frame";
    frames(1);
    EXPECT_TRUE(l_level->isPaused());
    EXPECT_EQ(m_clipboard.shared, std::vector<std::string>{GameServices::SHARE_TEXT});
    EXPECT_EQ(app().m_viewController->m_open.count(ViewDefinition::POPUP), 1u) << "the copied note shows";
    EXPECT_EQ(m_settings.getInt("Share", 0), 0) << "reported a frame later";
    // The second frame end reports the share and gives back the pause taken when the button was
    // pressed.
    frames(1);
    EXPECT_FALSE(l_level->isPaused());
    EXPECT_EQ(m_settings.getInt("Share", 0), 1);
    EXPECT_TRUE(std::find(m_log.lines().begin(), m_log.lines().end(), "Achievement earned: Share") != m_log.lines().end());
    frames(25);
    EXPECT_EQ(app().m_viewController->m_open.count(ViewDefinition::POPUP), 0u) << "and goes by itself";
    game().onShareButton();
    // The second share runs its full course too; a count of 1 then shows that the achievement was
    // not reported again.
    frames(2);
    EXPECT_EQ(std::count(m_log.lines().begin(), m_log.lines().end(), "Achievement earned: Share"), 1) << "one-shot";
}

TEST_F(ApplicationFlowTest, TheAchievementsViewHoldsTheLevelAndListsWhatWasEarned) {
    playLevel(0);
    GameController* l_level = m_session->controller();
    // Three seconds for the level to open before the move.
    frames(30);
    m_engine.input().heldDirectionBits = 32;
    frames(1);
    m_engine.input().heldDirectionBits = 0;
    frames(10);
    // Earns the Undo achievement, which needs the turn just made.
    game().onUndoButton();
    frames(10);
    // Written straight into the record, far below the 100 that is asked for, to show a row with
    // progress that is not yet earned.
    record().vampireKillCount = 12;
    game().onAchievementsButton();
    EXPECT_TRUE(l_level->isPaused());
    auto* l_view = dynamic_cast<AchievementsView*>(app().m_viewController->m_open.at(ViewDefinition::ACHIEVEMENTS));
    ASSERT_NE(l_view, nullptr);
    // Rows are found by their place in the list, so a new order of achievements changes which row
    // to look up.
    SceneObject* l_undo = l_view->m_rows->find("row7");
    EXPECT_EQ(l_undo->find("name")->getComponent<Text>()->text, "Undo");
    EXPECT_TRUE(l_undo->find("earned")->activeSelf());
    SceneObject* l_vampires = l_view->m_rows->find("row3");
    EXPECT_FALSE(l_vampires->find("earned")->activeSelf());
    EXPECT_EQ(l_vampires->find("detail")->getComponent<Text>()->text, "Vampires slain: 12 / 100");
    pressBack();
    EXPECT_FALSE(app().m_viewController->m_open.count(ViewDefinition::PAUSE_MENU)) << "Back was the panel's";
    // The level is let go a frame after the panel has closed.
    frames(1);
    EXPECT_FALSE(l_level->isPaused());
    EXPECT_EQ(app().m_viewController->m_open.count(ViewDefinition::ACHIEVEMENTS), 0u);
}

TEST_F(ApplicationFlowTest, TheMakersAndThePrivacyButtonsOpenTheirPanels) {
    start(-1);
    app().changeState(Def::MAIN_MENU);
    settle();
    MainMenuView* l_menu = app().state<ApplicationMainMenuState>(Def::MAIN_MENU).m_mainMenu;
    ASSERT_NE(l_menu, nullptr);
    // A reference to the live map of open views, so each count below is current.
    auto& l_open = app().m_viewController->m_open;
    struct Case {
        Button* button;
        ViewDefinition view;
    };
    for (Case l_case : {Case{l_menu->m_trovaneButton, ViewDefinition::ABOUT},
                        Case{l_menu->m_trovanePrivacy, ViewDefinition::PRIVACY},
                        Case{l_menu->m_achievementsButton, ViewDefinition::ACHIEVEMENTS}}) {
        ASSERT_NE(l_case.button, nullptr);
        l_case.button->click();
        ASSERT_EQ(l_open.count(l_case.view), 1u);
        // The three panels share one base type, so the cast checks that the opened view is of that
        // kind and not merely present under its key.
        auto* l_panel = dynamic_cast<InfoView*>(l_open.at(l_case.view));
        ASSERT_NE(l_panel, nullptr);
        pressBack();
        EXPECT_EQ(l_open.count(l_case.view), 0u);
        EXPECT_EQ(app().current(), Def::MAIN_MENU) << "Back closed the panel, not the game";
        EXPECT_FALSE(app().quitRequested());
        frames(10);
    }
}

TEST_F(ApplicationFlowTest, UndoOnlyTakesBackATurnOfAnActiveHunter) {
    playLevel(0);
    GameController* l_level = m_session->controller();
    frames(30);
    m_engine.input().heldDirectionBits = 32;
    frames(1);
    m_engine.input().heldDirectionBits = 0;
    frames(10);
    ASSERT_EQ(l_level->map().getUndoCount(), 1);
    // An inactive hunter must not be moved back, so the undo has to leave the count at 1.
    l_level->player()->active = false;
    game().onUndoButton();
    EXPECT_EQ(l_level->map().getUndoCount(), 1);
    l_level->player()->active = true;
    game().onUndoButton();
    // The undo takes time to play, so the count is read after a second.
    frames(10);
    EXPECT_EQ(l_level->map().getUndoCount(), 0);
}

TEST_F(ApplicationFlowTest, TheInLevelViewsReachTheGameStateAndLetGoOfItWhenClosed) {
    playLevel(0);
    GameController* l_level = m_session->controller();
    ASSERT_NE(game().m_gameHud, nullptr);
    game().m_gameHud->m_settingsAction.invoke();
    ASSERT_NE(game().m_pauseMenu, nullptr);
    EXPECT_TRUE(l_level->isPaused());
    // Held here so the action can still be examined after the menu has closed.
    PauseMenu* l_pause = game().m_pauseMenu;
    l_pause->m_resumeAction.invoke();
    EXPECT_FALSE(l_level->isPaused());
    EXPECT_EQ(l_pause->m_resumeAction.size(), 1u) << "only the built-in action is left";

    l_level->onLevelFailure();
    ASSERT_NE(game().m_reviveMenu, nullptr);
    ReviveMenu* l_revive = game().m_reviveMenu;
    GameHud* l_hud = game().m_gameHud;
    // Quitting the revive menu loads the level again. The game state must let go of this menu and
    // of the old level's HUD, or a press there would still reach it.
    l_revive->m_quitAction.invoke();
    EXPECT_EQ(l_revive->m_quitAction.size(), 1u);
    EXPECT_EQ(l_hud->m_settingsAction.size(), 1u);
    EXPECT_EQ(app().current(), Def::GAME);
    settle();
    EXPECT_FALSE(m_session->controller()->isPaused());
}

TEST_F(ApplicationFlowTest, PauseAndUndoStayAtHandThroughAWholeLevelWhileTheOtherButtonsSlideAway) {
    playLevel(0);
    GameController* l_level = m_session->controller();
    GameHud* l_hud = game().m_gameHud;
    ASSERT_NE(l_hud, nullptr);
    int l_frames = 0;
    // Stays true once the row has been out of reach, since it may be back by the time the loop
    // ends.
    bool l_rowAway = false;
    // At most 30 seconds, so a hunter who gets stuck fails the test instead of hanging it.
    for (; l_frames < 300 && !l_level->levelCompleted(); ++l_frames) {
        EXPECT_TRUE(reachable(l_hud->m_settingsButton)) << "frame " << l_frames;
        EXPECT_TRUE(reachable(l_hud->m_undoButton)) << "frame " << l_frames;
        l_rowAway = l_rowAway || !reachable(l_hud->m_shareButton);
        // Asks for a step to the right on each frame, so the buttons are checked during moves as
        // well as between them.
        step(SwipeDirection::RIGHT);
    }
    EXPECT_TRUE(l_level->levelCompleted()) << "the room is walked in " << l_frames << " frames";
    EXPECT_TRUE(l_rowAway) << "share, achievements and the maker's button still slide away while he moves";
}

TEST_F(ApplicationFlowTest, ALevelOpensWithItsNumberAndNameAndEndsWithACompletionMoment) {
    record().levelData[3].unlocked = true;
    playLevel(3);
    GameController* l_level = m_session->controller();
    GameHud* l_hud = game().m_gameHud;
    ASSERT_NE(l_hud->m_levelTitle, nullptr);
    EXPECT_TRUE(l_hud->m_levelTitle->object().activeInHierarchy());
    // The number counts from one, so index 3 is shown as 4; the name is the level's own in
    // capitals.
    EXPECT_EQ(l_hud->m_levelNumber->text, "LEVEL 4");
    EXPECT_EQ(l_hud->m_levelName->text, "ROOM");
    // Sent while the title is still up, to show that it does not block input.
    step(SwipeDirection::RIGHT);
    frames(20);
    EXPECT_EQ(l_level->map().getUndoCount(), 1) << "the title does not hold up the first move";
    frames(30);
    EXPECT_FALSE(l_hud->m_levelTitle->object().activeInHierarchy()) << "gone after a moment";

    EXPECT_FALSE(l_hud->m_levelComplete->object().activeInHierarchy());
    // Begins the closing moment; the swap must wait until it has been shown.
    l_level->levelComplete();
    EXPECT_TRUE(l_hud->m_levelComplete->object().activeInHierarchy());
    // The room's layers hold no cross, so it cannot have been collected.
    EXPECT_EQ(l_hud->m_crossResult->text, "CROSS MISSED");
    EXPECT_EQ(app().current(), Def::GAME);
    EXPECT_FALSE(app().m_sceneController->isSwapping()) << "the moment comes before the swap";
    frames(30);
    EXPECT_GT(l_hud->m_levelComplete->alpha, 0.99f);
    // After three seconds the swap may be under way or already over, so either sign is accepted.
    EXPECT_TRUE(app().m_sceneController->isSwapping() || app().levelData()->getCurrentIndex() == 4)
        << "then on to the next level";
}

TEST_F(ApplicationFlowTest, TheEndScreenShowsWordsFromItsFirstSecondAndSaysHowToGoOn) {
    record().levelData[LEVELS - 1].unlocked = true;
    playLevel(LEVELS - 1);
    m_session->controller()->onLevelComplete();
    ASSERT_EQ(app().current(), Def::END_GAME);
    EndGameView* l_end = app().state<ApplicationEndGameState>(Def::END_GAME).m_menu;
    ASSERT_NE(l_end, nullptr);
    SceneObject* l_words = l_end->object().find("words");
    ASSERT_NE(l_words, nullptr);
    // One second, by which time the words must be almost fully faded in.
    frames(10);
    EXPECT_GT(l_words->getComponent<CanvasGroup>()->alpha, 0.9f) << "something to see within the first second";
    ASSERT_NE(l_end->m_continuePrompt, nullptr);
    EXPECT_FALSE(l_end->m_continuePrompt->activeSelf()) << "no way on before the sequence has run";
    // Twelve seconds in all since the screen opened, enough for the sequence to reach the prompt.
    frames(110);
    EXPECT_TRUE(l_end->m_continuePrompt->activeSelf());
    l_end->m_exitButton->click();
    EXPECT_EQ(app().current(), Def::MAIN_MENU);
}

TEST_F(ApplicationFlowTest, TheRestartKeyRestartsLikeThePauseMenuAndLikeTheReviveMenu) {
    playLevel(0);
    frames(20);
    // Leaves a turn in the undo history, so the count of 0 after the restart proves a new level.
    step(SwipeDirection::RIGHT);
    frames(5);
    m_engine.input().restartPressed = true;
    frames(1);
    m_engine.input().restartPressed = false;
    EXPECT_TRUE(app().m_sceneController->isSwapping());
    settle();
    ASSERT_NE(m_session->controller(), nullptr);
    EXPECT_EQ(m_session->controller()->map().getUndoCount(), 0) << "a fresh attempt";

    m_session->controller()->onLevelFailure();
    ASSERT_NE(game().m_reviveMenu, nullptr);
    // The same key now has to close the revive menu as well as reload the level.
    m_engine.input().restartPressed = true;
    frames(1);
    m_engine.input().restartPressed = false;
    EXPECT_EQ(game().m_reviveMenu, nullptr) << "the revive menu's restart";
    settle();
    EXPECT_FALSE(m_session->controller()->isPaused());
}

// Seen once in the window: after a death, the revive menu, Backspace, restart, share, achievements
// and the maker's button, the hunter ignored every move. Each press goes through the application
// state in that order; the desktop's revive is live now, so Backspace revives (the second run) where
// it did nothing before (the first run, which leaves the revive alone).
TEST_F(ApplicationFlowTest, NoInputLockOutlivesDeathReviveUndoRestartShareAchievementsAndTheMaker) {
    for (bool l_reviveWithTheKey : {false, true}) {
        SCOPED_TRACE(l_reviveWithTheKey ? "revived with Backspace" : "restarted from the revive menu");
        playLevel(0);
        GameController* l_level = m_session->controller();
        frames(20);
        l_level->player()->hit();
        l_level->death();
        // The menu opens some time after the death; the loop allows four seconds.
        for (int i = 0; i < 40 && !game().m_reviveMenu; ++i) frames(1);
        ReviveMenu* l_revive = game().m_reviveMenu;
        ASSERT_NE(l_revive, nullptr);
        if (l_reviveWithTheKey) {
            // Undo on the open menu revives the hunter in the same level, so no swap has to be
            // waited for. The other branch reloads it.
            m_session->undo();
            frames(12);
        } else {
            l_revive->m_quitButton->click();
            settle();
        }
        // Fetched after the branch, because a reload replaces the HUD along with the level.
        GameHud* l_hud = game().m_gameHud;
        ASSERT_NE(l_hud, nullptr);
        frames(20);
        // One frame between clicks is less than the two a share needs, so the achievements open
        // while the share still holds the level. Its release must not undo theirs, nor leave a
        // hold behind.
        for (Button* l_button : {l_hud->m_shareButton, l_hud->m_achievementsButton, l_hud->m_trovaneButton}) {
            l_button->click();
            frames(1);
        }
        // The panels those two open hold the level until Back takes them away.
        auto l_panelOpen = [this] {
            const auto& l_open = app().m_viewController->m_open;
            return l_open.count(ViewDefinition::ACHIEVEMENTS) + l_open.count(ViewDefinition::ABOUT) != 0;
        };
        // Stops as soon as no panel is open, since one Back more would open the pause menu.
        for (int i = 0; i < 4 && l_panelOpen(); ++i) {
            pressBack();
            frames(6);
        }
        EXPECT_FALSE(l_panelOpen());
        // The controller from before the death may be gone after a restart, so the current one is
        // fetched.
        GameController* l_now = m_session->controller();
        ASSERT_NE(l_now, nullptr);
        EXPECT_FALSE(l_now->isPaused());
        EXPECT_FALSE(l_now->undoing());
        EXPECT_FALSE(l_now->m_stopInput);
        EXPECT_FALSE(m_engine.input().pointer.overUi);
        // Read just before the step, because the place where the hunter stands may differ between
        // the two runs.
        float l_x = l_now->player()->position.x;
        step(SwipeDirection::RIGHT);
        frames(10);
        // A move is one tile, so x must grow by exactly 1.
        EXPECT_EQ(l_now->player()->position.x, l_x + 1) << "the hunter takes the next move";
    }
    GameController* l_now = m_session->controller();
    ASSERT_NE(l_now, nullptr);

    // A share pressed twice, or over the pause menu, leaves no pause behind either.
    game().onShareButton();
    // The second press comes before any frame has ended the first. If each took a pause of its own
    // and only one were given back, the level would stay held.
    game().onShareButton();
    frames(3);
    EXPECT_FALSE(l_now->isPaused());
    game().onSettingsButton();
    game().onShareButton();
    // The share runs out under the open pause menu, and then Resume must be enough to set the
    // level going.
    frames(3);
    game().onResumeButton();
    EXPECT_FALSE(l_now->isPaused());
}

} // namespace cv
