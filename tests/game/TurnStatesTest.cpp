/*
 * Follows the turn state machine step by step: intro, idle, the hunter's move, the monsters' move,
 * and the finish, death, dive and pause states. Each simulated frame runs one logic step, so frame
 * counts here are exact durations. press() gives one input and runs the step that reads it, while
 * runUntilSettled() plays on until nothing more happens by itself. Most tests combine the state
 * with the undo count, the sounds or a monster's planned counter to show which phases really ran.
 */
#include "game/Recorders.h"
#include "map/TurnFixture.h"

#include "entities/Walker.h"
#include "game/SwipeDirection.h"

#include <algorithm>

namespace cv::test {
namespace {

using State = GameStateDefinition;
constexpr int ENTITY = MapController::ENTITY_LAYER;

class TurnStates : public TurnTest {
protected:
    State state() { return sim.state(); }
    bool heard(const std::string& p_key) {
        return std::find(sim.sounds().begin(), sim.sounds().end(), p_key) != sim.sounds().end();
    }
    // The state after each of p_count frames.
    std::vector<State> statesOver(int p_count) {
        std::vector<State> l_states;
        for (int i = 0; i < p_count; ++i) {
            sim.frame();
            l_states.push_back(state());
        }
        return l_states;
    }
};

// The 45th step is the one that leaves the intro, so it still holds after 44. turnFrames counts
// the intro's steps as well.
TEST_F(TurnStates, TheIntroLasts45StepsThenWaitsForInput) {
    load({"P..",
          "###"});
    EXPECT_EQ(state(), State::INTRO);
    sim.frames(44);
    EXPECT_EQ(state(), State::INTRO);
    sim.frame();
    EXPECT_EQ(state(), State::IDLE);
    EXPECT_EQ(controller().turnFrames, 45);
}

// The press is the first step and six frames follow: two more of the hunter's move, three of the
// monsters' move, and the return to idle. The hunter's position jumps to the target when the move
// is planned, while the object slides there by a third of a cell per step. turnFrames grows by 6
// over the seven steps.
TEST_F(TurnStates, AnOrdinaryTurnTakesSevenLogicSteps) {
    start({"P..M",
           "####"});
    Probe& l_monster = entity(ENTITY, 3, 2);
    int l_frames = controller().turnFrames;
    ASSERT_TRUE(sim.press('R'));
    EXPECT_EQ(state(), State::PLAYER_MOVE) << "the idle step plans the hunter and moves on at once";
    EXPECT_EQ(hunter().position, (Vec2{1, 2}));
    EXPECT_EQ(at(ENTITY, 1, 2), &hunter()) << "the map cell changes with the plan";
    EXPECT_EQ(sim.undoPoints(), 1);
    EXPECT_TRUE(heard("Hunter/Step"));
    std::vector<float> l_slide;
    std::vector<State> l_states;
    for (int i = 0; i < 6; ++i) {
        sim.frame();
        l_states.push_back(state());
        l_slide.push_back(hunter().object().worldPosition().x);
    }
    EXPECT_EQ(l_states, (std::vector<State>{State::PLAYER_MOVE, State::PLAYER_MOVE, State::ENEMY_MOVE,
                                            State::ENEMY_MOVE, State::ENEMY_MOVE, State::IDLE}));
    EXPECT_NEAR(l_slide[0], 1.0f / 3.0f, 1e-5f);
    EXPECT_NEAR(l_slide[1], 2.0f / 3.0f, 1e-5f);
    EXPECT_EQ(l_slide[2], 1.0f);
    EXPECT_EQ(controller().turnFrames, l_frames + 6);
    EXPECT_EQ(l_monster.planned, 1);
    EXPECT_EQ(controller().playerWalkPhase, 1);
    EXPECT_EQ(controller().enemyWalkPhase, 1);
}

TEST_F(TurnStates, ARefusedMoveIsNoTurn) {
    start({"###",
           "#P#",
           "###"});
    // Drops what was played up to here, so that the list compared below holds the bumps alone.
    sim.clearSounds();
    for (char l_letter : {'L', 'R', 'U', 'D'}) {
        sim.press(l_letter);
        EXPECT_EQ(state(), State::IDLE) << l_letter;
    }
    EXPECT_EQ(sim.undoPoints(), 0);
    EXPECT_EQ(sim.sounds(), std::vector<std::string>(4, "Hunter/Bump")) << "each refusal says so, once";
    Vec3 l_sprite = hunter().renderer()->object().localPosition();
    sim.frames(10);
    EXPECT_EQ(hunter().renderer()->object().localPosition(), l_sprite) << "the bump comes back to rest";
}

// Unlike separate presses, which bump each time, a direction held over ten frames counts as one
// attempt.
TEST_F(TurnStates, AKeyHeldAgainstAWallBumpsOnce) {
    start({"P#",
           "##"});
    sim.clearSounds();
    for (int i = 0; i < 10; ++i) {
        sim.engine().input().heldDirectionBits = SwipeDirection::RIGHT;
        sim.frame();
    }
    EXPECT_EQ(sim.sounds(), std::vector<std::string>{"Hunter/Bump"});
}

// The first push moves the crate from column 1 to 2 and the hunter into the cell it left. The next
// would need column 3, outside a level three cells wide, so neither moves and no second snapshot
// is taken.
TEST_F(TurnStates, PushingACrateMovesItFirstAndPushingABlockedOneIsRefused) {
    start({"PC.",
           "###"});
    Entity& l_crate = *at(ENTITY, 1, 2);
    sim.press('R');
    EXPECT_EQ(l_crate.position, (Vec2{2, 2}));
    EXPECT_EQ(hunter().position, (Vec2{1, 2}));
    EXPECT_TRUE(heard("Crate/Move"));
    ASSERT_TRUE(sim.runUntilSettled());
    sim.press('R');
    EXPECT_EQ(state(), State::IDLE) << "the crate stands at the edge of the level";
    EXPECT_EQ(sim.undoPoints(), 1);
}

// After the press and six frames the state is idle, but the hunter is still reloading, so the
// level does not count as settled. The next step starts the reload turn without any input.
TEST_F(TurnStates, AThrowCostsASecondTurnThatReadsNoInput) {
    start({"P..M",
           "####"});
    Probe& l_monster = entity(ENTITY, 3, 2);
    sim.press('T');
    EXPECT_TRUE(hunter().reloading);
    EXPECT_TRUE(heard("Hunter/Shoot"));
    EXPECT_EQ(sim.undoPoints(), 1);
    sim.frames(6);
    ASSERT_EQ(state(), State::IDLE);
    EXPECT_FALSE(sim.settled());
    sim.frame();
    EXPECT_EQ(state(), State::PLAYER_MOVE);
    EXPECT_FALSE(hunter().reloading);
    EXPECT_TRUE(heard("Hunter/Reload"));
    ASSERT_TRUE(sim.runUntilSettled());
    EXPECT_EQ(l_monster.planned, 2) << "the monsters move in the reload turn too";
    EXPECT_EQ(sim.undoPoints(), 1) << "the reload takes no snapshot";
}

// The first step takes the only snapshot. The second leads from (1, 2) into the walker at (2, 2),
// and the count stays at 1, so an undo leads back to before the first step. killedPlayer points
// from the walker to its victim, here left.
TEST_F(TurnStates, WalkingIntoAMonsterKillsTheHunterWithoutASnapshot) {
    start({"..#",
           "P.W",
           "###"});
    sim.press('R');
    ASSERT_TRUE(sim.runUntilSettled());
    ASSERT_EQ(sim.undoPoints(), 1);
    auto& l_walker = entity<Walker>(ENTITY, 2, 2);
    sim.press('R');
    EXPECT_FALSE(hunter().active);
    EXPECT_EQ(state(), State::DEATH);
    EXPECT_EQ(l_walker.killedPlayer, Vec2::left());
    EXPECT_EQ(sim.undoPoints(), 1);
    EXPECT_TRUE(sim.runUntilSettled());
    EXPECT_TRUE(sim.failed());
    EXPECT_TRUE(sim.paused());
}

TEST_F(TurnStates, WalkingUpOrDownIntoAMonsterIsOnlyRefused) {
    start({"W.",
           "P.",
           "W.",
           "##"});
    sim.press('U');
    sim.press('D');
    EXPECT_TRUE(hunter().active);
    EXPECT_EQ(state(), State::IDLE);
}

// The hunter steps off the ledge at y = 4 and drops through two empty cells to y = 2. That makes
// three turns: the step and one for each cell. The monster plans in all of them, but only the step
// takes a snapshot.
TEST_F(TurnStates, AFallIsATurnOfItsOwnForEveryCell) {
    start({"P..M",
           "#...",
           "....",
           "####"});
    Probe& l_monster = entity(ENTITY, 3, 4);
    sim.press('R');
    std::vector<float> l_heights;
    while (l_heights.size() < 3) {
        sim.frame();
        // The monsters' move lasts several steps; picking the one where turnCount is 3 records a
        // single height per turn.
        if (state() == State::ENEMY_MOVE && controller().turnCount == 3) l_heights.push_back(hunter().position.y);
    }
    EXPECT_EQ(l_heights, (std::vector<float>{4, 3, 2}));
    ASSERT_TRUE(sim.runUntilSettled());
    EXPECT_EQ(hunter().position, (Vec2{1, 2}));
    EXPECT_EQ(l_monster.planned, 3);
    EXPECT_EQ(sim.undoPoints(), 1);
}

// The right walker plans first and takes cell 1, which lies between the two. The left one then
// finds it taken, stays at 0 and turns round. With the order reversed the left walker would get
// the cell.
TEST_F(TurnStates, TheMonsterLastInTheListPlansFirst) {
    start({"W.w..P",
           "######"});
    auto& l_left = entity<Walker>(ENTITY, 0, 2);
    auto& l_right = entity<Walker>(ENTITY, 2, 2);
    sim.press('L');
    ASSERT_TRUE(sim.runUntilSettled());
    EXPECT_EQ(l_right.position, (Vec2{1, 2}));
    EXPECT_EQ(l_left.position, (Vec2{0, 2}));
    EXPECT_EQ(l_left.looking, Vec2::left()) << "it found the cell taken and turned";
}

// On the third frame, where an ordinary turn passes to the monsters, the game goes to the finish
// instead. That state lasts 60 frames, hence 59 without completion and one more. All four reports
// come at completion, even though no counter has reached a threshold.
TEST_F(TurnStates, ReachingTheExitSkipsTheMonstersAndFinishes) {
    start({"PE.M",
           "####"});
    RecordingServices l_services;
    sim.host().setGameServices(l_services);
    Probe& l_monster = entity(ENTITY, 3, 2);
    sim.press('R');
    sim.frames(3);
    EXPECT_EQ(state(), State::FINISH);
    EXPECT_EQ(l_monster.planned, 0);
    EXPECT_EQ(hunter().looking, Vec2::left()) << "he turns to face the room";
    EXPECT_TRUE(heard("Gameplay/Win"));
    EXPECT_EQ(sim.host().saveCount(), 1) << "the win is stored before its closing moment";
    sim.frames(59);
    EXPECT_FALSE(sim.completed());
    sim.frame();
    EXPECT_TRUE(sim.completed());
    EXPECT_EQ(l_services.calls, (std::vector<std::string>{"mummies", "vampires", "headSteps", "crosses"}));
    EXPECT_EQ(sim.host().saveCount(), 2) << "and again with the counters the completion reports";
}

TEST_F(TurnStates, TheDeathStateReportsTheFailureAfter45Steps) {
    start({"P.W",
           "###"});
    sim.press('R');
    ASSERT_TRUE(sim.runUntilSettled());
    sim.press('R');
    ASSERT_EQ(state(), State::DEATH);
    int l_steps = 0;
    // The limit of 100 lets a failure that never comes end in a wrong count instead of an endless
    // loop.
    while (!sim.failed() && l_steps < 100) {
        sim.frame();
        ++l_steps;
    }
    EXPECT_EQ(l_steps, 45);
}

// The dive takes the first cell at once, from y = 4 to 3, and the next after three steps. Three
// steps later the floor at y = 1 stops it, and the ordinary death state follows. The HUD's buttons
// are opened when the dive begins, not when it ends.
TEST_F(TurnStates, ADeadHunterWithNothingBelowDivesCellByCell) {
    start({"P.",
           "..",
           "..",
           "##"});
    RecordingHud l_hud;
    controller().setHud(&l_hud);
    Player& l_hunter = hunter();
    l_hunter.death();
    controller().death();
    EXPECT_EQ(state(), State::DEATH_DIVE);
    EXPECT_EQ(l_hunter.position, (Vec2{0, 3}));
    EXPECT_EQ(l_hud.calls, std::vector<std::string>{"open"});
    sim.frames(3);
    EXPECT_EQ(l_hunter.position, (Vec2{0, 2}));
    sim.frames(3);
    EXPECT_EQ(state(), State::DEATH);
}

// The waiting only changes what the controller remembers: no "open" reaches the HUD, but the next
// move sends "close" again.
TEST_F(TurnStates, ThePromptCountsAsShownAgainAfter90IdleSteps) {
    start({"P....",
           "#####"});
    RecordingHud l_hud;
    controller().setHud(&l_hud);
    sim.press('R');
    ASSERT_TRUE(sim.runUntilSettled());
    sim.press('R');
    EXPECT_EQ(l_hud.calls, std::vector<std::string>{"close"}) << "the first move closes it; the next does not";
    ASSERT_TRUE(sim.runUntilSettled());
    sim.frames(90);
    sim.press('R');
    EXPECT_EQ(l_hud.calls, (std::vector<std::string>{"close", "close"}));
}

// The step counter goes on while the slide stands still. The press made during the pause is lost:
// the hunter stays at (1, 2), where the first move had put him, and does not go on to (2, 2).
TEST_F(TurnStates, PauseKeepsCountingAndReturnsToTheStateBefore) {
    start({"P..",
           "###"});
    sim.press('R');
    ASSERT_EQ(state(), State::PLAYER_MOVE);
    controller().togglePause();
    EXPECT_EQ(state(), State::PAUSE);
    int l_frames = controller().turnFrames;
    Vec2 l_sprite = hunter().object().worldPosition().xy();
    sim.frames(10);
    EXPECT_EQ(controller().turnFrames, l_frames + 10);
    EXPECT_EQ(hunter().object().worldPosition().xy(), l_sprite);
    sim.press('R');
    EXPECT_EQ(hunter().position, (Vec2{1, 2})) << "no input while paused";
    controller().togglePause();
    EXPECT_EQ(state(), State::PLAYER_MOVE);
    EXPECT_TRUE(sim.runUntilSettled());
}

// The position goes back to (0, 2) at once, but the monsters' phase is not cut short. The level
// must still settle from this mixed situation.
TEST_F(TurnStates, AnUndoDuringTheMonstersMoveLeavesTheStateAlone) {
    start({"P..M",
           "####"});
    sim.press('R');
    sim.frames(4);
    ASSERT_EQ(state(), State::ENEMY_MOVE);
    controller().undo(false);
    EXPECT_EQ(state(), State::ENEMY_MOVE);
    EXPECT_EQ(hunter().position, (Vec2{0, 2}));
    EXPECT_TRUE(sim.runUntilSettled());
}

} // namespace
} // namespace cv::test
