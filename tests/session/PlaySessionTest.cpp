/*
 * Plays a small level through the real engine and PlaySession, with settings and audio kept in
 * memory, and checks clouds, undo, death and revive. A test steps time by hand with frames() and
 * moves the hunter with swipe(), leaving enough frames between actions for animations and menus to
 * finish. The hunter starts at x 1 and the spikes are at x 3, so one step right is harmless and
 * the second kills him. Both death tests rely on that path and then leave the revive menu by
 * different ways.
 */
#include "app/ApplicationController.h"
#include "app/ApplicationGameState.h"
#include "app/ComponentTypes.h"
#include "app/PlaySession.h"
#include "app/ReviveMenu.h"
#include "core/Log.h"
#include "audio/RecordingAudioOutput.h"
#include "core/Engine.h"
#include "core/SpriteRenderer.h"
#include "core/StoredSettings.h"
#include "effects/Cloud.h"
#include "entities/Player.h"
#include "game/GameController.h"
#include "map/MapController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace cv {

namespace {

// A 20-wide room: the hunter on the left, spikes two steps to his right, the exit far right.
const char* ROOM = R"({"level":{"name":"room","width":20,"height":4},
  "layers":{"tile":"WallMC:20,WallMC,-:18,WallMC,WallMC,-,-,SpikesMC,-:13,ExitMC,-,WallMC,WallMC:20",
            "entity":"-:40,-,PlayerMC,-:18,-:20"}})";

class PlaySessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time from writing to each
        // other's level file.
        m_file = std::filesystem::temp_directory_path() / ("cryptvigil-room-" + std::to_string(::getpid()) + ".json");
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before start() reads it.
        std::ofstream(m_file) << ROOM;
        // Has to come before the session starts, because building the level needs the component
        // types to be known.
        registerGameComponents(m_engine.resources().components());
        m_session = std::make_unique<PlaySession>(m_engine, m_settings, m_audio);
        std::string l_error;
        ASSERT_TRUE(m_session->start(m_file, 0, &l_error)) << l_error;
        waitForLevel();
    }
    void TearDown() override { std::filesystem::remove(m_file); }

    void frames(int p_count) {
        // One frame is 0.04 seconds, so 60 frames are 2.4 seconds and 120 are 4.8.
        for (int i = 0; i < p_count; ++i) m_engine.frame(0.04);
    }
    // The level comes in behind the transition overlay.
    void waitForLevel() {
        // Ends as soon as a controller exists and gives up after 100 frames, or 4 seconds. While
        // an old level is still present it returns at once.
        for (int i = 0; i < 100 && !m_session->controller(); ++i) frames(1);
        ASSERT_NE(m_session->controller(), nullptr);
    }
    void swipe(int p_bits) {
        // The direction is held for a single frame, which makes one step. 32 is right and 16 is
        // left.
        m_engine.input().heldDirectionBits = p_bits;
        frames(1);
        m_engine.input().heldDirectionBits = 0;
    }
    SpriteRenderer& cloudBand() const {
        return *m_engine.findRoot("Game")->find("VictorianBackground/Clouds")->getComponentInChildren<SpriteRenderer>();
    }

    // The session works on the engine, settings and audio, so they are declared before it and
    // destroyed after it.
    Engine m_engine{CRYPTVIGIL_CONTENT_DIR};
    MemorySettings m_settings;
    RecordingAudioOutput m_audio;
    std::unique_ptr<PlaySession> m_session;
    std::filesystem::path m_file;
};

} // namespace

TEST_F(PlaySessionTest, CloudBandSpansTheLevelAndDriftsWithTheTurnCounter) {
    frames(1);
    SpriteRenderer& l_band = cloudBand();
    // The room is 20 tiles wide and the band reaches one tile past each side, giving 22. Tile
    // centres run from 0 to 19, so the middle is 9.5.
    EXPECT_FLOAT_EQ(l_band.size.x, 22.0f);
    EXPECT_FLOAT_EQ(l_band.object().parent()->worldPosition().x, 9.5f);
    int l_steps = m_session->controller()->turnFrames;
    const SpriteInfo* l_info = m_engine.resources().atlas().find(l_band.sprite);
    ASSERT_NE(l_info, nullptr);
    frames(2); // the offset follows the counter as it stood when the frame began
    // The band moves 2 pixels left per step, divided by the sprite's width to give a share of the
    // texture. If l_steps is 10, the second frame begins with the counter at 11 and the offset is
    // -22 / w.
    EXPECT_NEAR(l_band.textureOffset.x, -2.0f * (l_steps + 1) / l_info->w, 1e-5f);
}

TEST_F(PlaySessionTest, UndoLeavesAFadingCopyOfTheOldCloudsAboveTheBand) {
    frames(60); // past the intro
    swipe(32);  // one step right
    frames(10);
    SceneObject* l_clouds = m_engine.findRoot("Game")->find("VictorianBackground");
    // Counted before the undo, so that exactly one added child can be shown. The copy is looked up
    // straight after undo(), with no frame between.
    size_t l_before = l_clouds->childCount();
    m_session->undo();
    SceneObject* l_ghost = l_clouds->find("undo_Clouds");
    ASSERT_NE(l_ghost, nullptr);
    EXPECT_EQ(l_clouds->childCount(), l_before + 1);
    auto* l_copy = l_ghost->getComponent<SpriteRenderer>();
    EXPECT_EQ(l_copy->sortingOrder, cloudBand().sortingOrder + 1);
    frames(20); // 0.8 s: faded and gone
    EXPECT_EQ(l_clouds->find("undo_Clouds"), nullptr);
}

TEST_F(PlaySessionTest, TheUndoKeyOnTheReviveMenuRevivesTheHunterWhereTheUndoPointWas) {
    frames(60);
    swipe(32);
    frames(10);
    Player* l_hunter = m_session->controller()->player();
    // A copy of the position, x 2 after one step, since the hunter moves on and dies before it is
    // compared.
    const Vec2 l_beforeDeath = l_hunter->position;
    swipe(32); // onto the spikes
    frames(120);
    GameController* l_level = m_session->controller();
    ASSERT_FALSE(l_hunter->active);
    auto& l_game = m_session->application().state<ApplicationGameState>(ApplicationStateDefinition::GAME);
    ASSERT_NE(l_game.m_reviveMenu, nullptr);
    EXPECT_TRUE(l_game.m_reviveMenu->reviveLive()) << "the desktop always has its reward";
    EXPECT_TRUE(l_game.m_reviveMenu->m_continueLabel->activeSelf());
    LogCapture l_log;
    // The key is down only during the undo call and released before the next frame, so the later
    // frames do not see it as another press.
    m_engine.input().undoPressed = true;
    m_session->undo();
    m_engine.input().undoPressed = false;
    frames(10);
    // The pointer taken before the revive must still be the current controller. A restart would
    // have built another one.
    EXPECT_EQ(m_session->controller(), l_level) << "the same level, not a restart";
    EXPECT_TRUE(l_hunter->active);
    EXPECT_EQ(l_hunter->position, l_beforeDeath);
    EXPECT_FALSE(l_level->isPaused());
    EXPECT_EQ(l_game.m_reviveMenu, nullptr);
    EXPECT_EQ(m_session->application().playerData()->reviveCount, 1);
    EXPECT_TRUE(std::find(l_log.lines().begin(), l_log.lines().end(), "Video watched") != l_log.lines().end());
    EXPECT_EQ(m_settings.getInt("Revive", 0), 1);
    // And the hunter plays on from there, once the revive has played out.
    frames(30);
    swipe(16); // back left
    frames(20);
    // One step left from x 2 is x 1, which shows that input works again after the revive.
    EXPECT_EQ(l_hunter->position, (Vec2{l_beforeDeath.x - 1, l_beforeDeath.y}));
}

TEST_F(PlaySessionTest, AFailedLevelWaitsForTheReviveMenuAndItsOtherButtonStartsItAgain) {
    frames(60);
    swipe(32);
    frames(10);
    swipe(32); // onto the spikes
    frames(120);
    GameController* l_failed = m_session->controller();
    ASSERT_NE(l_failed, nullptr);
    EXPECT_TRUE(l_failed->isPaused()) << "paused under the revive menu";
    m_session->application().state<ApplicationGameState>(ApplicationStateDefinition::GAME).onCancelReviveButton();
    // Gives the failed level time to go away. Without these frames waitForLevel() could find the
    // old controller and return at once.
    frames(40);
    waitForLevel();
    // Fetched from the new controller, as the earlier hunter belonged to the failed level.
    Player* l_hunter = m_session->controller()->player();
    ASSERT_NE(l_hunter, nullptr);
    EXPECT_TRUE(l_hunter->active);
    EXPECT_EQ(l_hunter->position, (Vec2{1, 2}));
    // Together with the start position, an empty undo history shows a level begun afresh and not a
    // revived one.
    EXPECT_EQ(m_session->controller()->map().getUndoCount(), 0);
}

} // namespace cv
