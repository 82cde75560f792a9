/*
 * Plays small picture levels with the King Mummy and checks its two-tile body, its lives, its
 * teleports and the way its death ends the level. Burning stakes take a life and send it to the
 * next node of its path until the last one kills it; ordinary stakes only break on it. The tests
 * drive whole turns with play when the result counts, and single frames when something in between
 * must be seen, such as a flash, a teleport or the burning overlay. Map cells and sprite position
 * are checked apart, because during a teleport they disagree.
 */
#include "MummyFixture.h"

#include "entities/Missile.h"

namespace cv::test {
namespace {

class KingMummyTest : public MummyTest {
protected:
    // Picture rows count downwards, so the upper tile is row p_row - 1. Both cells must hold the
    // same entity.
    void expectBody(int p_column, int p_row) {
        EXPECT_EQ(at(ENTITIES, p_column, p_row), &king()) << "lower tile";
        EXPECT_EQ(at(ENTITIES, p_column, p_row - 1), &king()) << "upper tile";
    }
    // Frames until the King stands idle again after a teleport.
    void finishTeleport() {
        EXPECT_TRUE(runFramesUntil([&] { return !king().m_isTeleporting; }));
        play("");
    }
    bool overlayShown() { return king().m_fireOverlay->object().activeSelf(); }
    // Throws whenever the hunter may act, a frame at a time, until p_done.
    template <typename Done>
    bool throwUntil(Done p_done, int p_cap = 2000) {
        // Testing p_done before each frame stops the run on the very frame where the condition
        // comes true, in the middle of a turn if need be. A whole-turn play could run past that
        // moment. The hunter gets a new throw only once the simulation has settled; otherwise time
        // just passes.
        for (int i = 0; i < p_cap; ++i) {
            if (p_done()) return true;
            if (sim.settled()) sim.press('T');
            else sim.frame();
        }
        return p_done();
    }
};

// The hunter throws right past a fire tile; three nodes on his row send the King back each time.
const std::vector<std::string> THRONE = {"###########", "#Pf......k#", "###########"};
// The first point is the King's own starting cell and counts as a node too, so these three points
// give three lives: column 9, then 8, then 9 again.
std::string thronePath() {
    return R"("paths": [{"x": 9, "y": 1, "pts": [{"x": 9, "y": 1}, {"x": 8, "y": 1}, {"x": 9, "y": 1}]}])";
}

TEST_F(KingMummyTest, TheKingHoldsTwoTilesAndTakesBothAlongWhenItWalks) {
    startMummies({"########", "#......#", "#.P..k.#", "########"});
    expectBody(5, 2);
    EXPECT_EQ(king().renderer()->sortingOrder, 200);
    EXPECT_EQ(animation(&king()), "idle");
    EXPECT_FALSE(overlayShown());
    // The hunter's step gives the King one turn, in which it walks from column 5 to 4. Both cells
    // of the old column must be empty afterwards, or a stale half of the body would stay on the
    // map.
    play("L");
    expectBody(4, 2);
    EXPECT_EQ(at(ENTITIES, 5, 1), nullptr);
    EXPECT_EQ(at(ENTITIES, 5, 2), nullptr);
}

TEST_F(KingMummyTest, TheNodesOfItsPathAreItsLives) {
    startMummies(THRONE, thronePath());
    EXPECT_EQ(king().m_health, 3);
    EXPECT_EQ(king().m_maxHealth, 3);
    EXPECT_EQ(king().m_nodes.size(), 3u);
    EXPECT_EQ(toText(king().m_nodes[1]), toText(cell(8, 1)));
}

TEST_F(KingMummyTest, EachBurningHitButTheLastSendsTheKingToItsNextNode) {
    startMummies(THRONE, thronePath());
    KingMummy& l_king = king();
    struct Stage {
        int health;
        int node;
        int column;
        const char* teleport;
        const char* idle;
    };
    // Each row holds the state after one hit. The first takes health from 3 to 2 and leads to node
    // 1 in column 8; the second takes it to 1 and leads to node 2 in column 9.
    const Stage STAGES[] = {{2, 1, 8, "teleport-1", "idle2"}, {1, 2, 9, "teleport-2", "idle3"}};
    for (const Stage& l_stage : STAGES) {
        SCOPED_TRACE(l_stage.health);
        // Stopping on the frame of the hit matters here: the checks below need the teleport still
        // under way.
        ASSERT_TRUE(throwUntil([&] { return l_king.m_health <= l_stage.health; }));
        ASSERT_EQ(l_king.m_health, l_stage.health);
        EXPECT_EQ(l_king.m_currentNode, l_stage.node);
        EXPECT_TRUE(l_king.m_isTeleporting);
        EXPECT_EQ(animation(&l_king), l_stage.teleport);
        expectBody(l_stage.column, 1);
        // The sprite stays until the vanishing ends, then appears at the node.
        const float l_shownAt = l_king.object().worldPosition().x;
        // The map already has the King at the node, as expectBody has just shown, while the sprite
        // is still where the hit caught it.
        EXPECT_NE(l_shownAt, static_cast<float>(l_stage.column));
        EXPECT_TRUE(runFramesUntil([&] { return animation(&l_king) == "teleport-in"; }));
        EXPECT_FLOAT_EQ(l_king.object().worldPosition().x, static_cast<float>(l_stage.column));
        finishTeleport();
        EXPECT_EQ(animation(&l_king), l_stage.idle);
    }
    // Two of the three hits were survived, and each of those made one teleport.
    EXPECT_EQ(heardCount("mummyBossTeleport"), 2);
    EXPECT_EQ(services.pharaohs, 0);
    // One life is left, so the next burning hit kills. The cap of six leaves room for throws that
    // miss and ends the loop if the King never dies.
    for (int i = 0; i < 6 && l_king.active; ++i) play("T");
    EXPECT_FALSE(l_king.active);
    EXPECT_EQ(l_king.m_health, 0);
    EXPECT_EQ(animation(&l_king), "death");
    EXPECT_EQ(l_king.renderer()->sortingOrder, 2000);
    EXPECT_EQ(services.pharaohs, 1);
    EXPECT_EQ(heardCount("mummyBossDeath"), 1);
    EXPECT_EQ(at(ENTITIES, 9, 1), nullptr);
    EXPECT_EQ(at(ENTITIES, 9, 0), nullptr);
}

TEST_F(KingMummyTest, WhileTeleportingItNeitherPlansNorMovesItsSprite) {
    startMummies(THRONE, thronePath());
    KingMummy& l_king = king();
    ASSERT_TRUE(throwUntil([&] { return l_king.m_isTeleporting; }));
    // The map position is the new node by now and the sprite is still at the old place. Planning
    // and moving are called directly to show that neither disturbs this halfway state.
    const Vec2 l_cell = l_king.position;
    const Vec3 l_shown = l_king.object().worldPosition();
    l_king.planMove();
    l_king.move();
    EXPECT_EQ(toText(l_king.position), toText(l_cell));
    EXPECT_FLOAT_EQ(l_king.object().worldPosition().x, l_shown.x);
}

TEST_F(KingMummyTest, TheLastBurningHitBurnsTheKingAndCompletesTheLevelAfterItsDeath) {
    // No path: a single life.
    startMummies({"##########", "#Pf....k.#", "##########"});
    KingMummy& l_king = king();
    // Without nodes health starts at 0, so there is no life to spend and the first burning hit is
    // the last.
    EXPECT_EQ(l_king.m_health, 0);
    for (int i = 0; i < 4 && l_king.active; ++i) playUntilReady("T");
    ASSERT_FALSE(l_king.active);
    SpriteAnimation& l_animator = *l_king.animator();
    ASSERT_TRUE(runFramesUntil([&] { return l_animator.CurrentFrame() == KingMummy::FIRE_IN_FRAME; }));
    EXPECT_TRUE(overlayShown());
    // Frames here last 0.04 s, so this is 0.24 s into the fade: the overlay must be partly
    // visible, neither still clear nor already full.
    sim.frames(6);
    const float l_alpha = l_king.m_fireOverlay->color.a;
    EXPECT_GT(l_alpha, 0.2f);
    EXPECT_LT(l_alpha, 1.0f);
    ASSERT_TRUE(runFramesUntil([&] { return l_animator.CurrentFrame() == KingMummy::FIRE_OUT_FRAME; }));
    EXPECT_FLOAT_EQ(l_king.m_fireOverlay->color.a, 1.0f);
    EXPECT_FALSE(sim.controller().levelCompleted());
    sim.frames(11);  // 0.44 s of the half-second fade
    EXPECT_FALSE(sim.controller().levelCompleted());
    EXPECT_TRUE(overlayShown());
    // Thirteen frames make 0.52 s, just past the half second. The level may complete only now,
    // with the overlay gone at the same time.
    sim.frames(2);
    EXPECT_TRUE(sim.controller().levelCompleted());
    EXPECT_FALSE(overlayShown());
    play("");
    EXPECT_TRUE(sim.completed());
}

TEST_F(KingMummyTest, ADeathTooShortToReachItsLastKeyFrameCompletesTheLevelAtOnce) {
    // Replaces the 72-frame death written by the fixture's constructor, so it has to come before
    // the level is loaded. With only FIRE_OUT_FRAME frames the clip ends before that key frame
    // comes up, and a level end waiting for it would never arrive.
    writeKingAnimations(KingMummy::FIRE_OUT_FRAME);
    startMummies({"##########", "#Pf....k.#", "##########"});
    for (int i = 0; i < 4 && king().active; ++i) play("T");
    ASSERT_FALSE(king().active);
    EXPECT_TRUE(sim.controller().levelCompleted());
    EXPECT_TRUE(warned("no \"death\" of at least 72 frames"));
}

TEST_F(KingMummyTest, UndoDuringItsDeathBringsTheKingBackAndTheLevelGoesOn) {
    startMummies({"##########", "#Pf....k.#", "##########"});
    KingMummy& l_king = king();
    for (int i = 0; i < 4 && l_king.active; ++i) playUntilReady("T");
    ASSERT_FALSE(l_king.active);
    // The undo has to come while the overlay is showing, so that it has a visible effect to take
    // back and a level end to call off.
    ASSERT_TRUE(runFramesUntil([&] { return overlayShown(); }));
    play("Z");
    EXPECT_TRUE(l_king.active);
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(l_king.renderer()->sortingOrder, 200);
    // With no lives to spare the King idles as it does on its last life, hence the third idle and
    // not the first.
    EXPECT_EQ(animation(&l_king), "idle3");
    // 300 frames are 12 s, longer than the whole death of 72 frames at 0.1 s each (7.2 s). A level
    // end left over from the cancelled death would show up within that time.
    sim.frames(300);
    EXPECT_FALSE(sim.controller().levelCompleted());
    EXPECT_FALSE(overlayShown());
}

TEST_F(KingMummyTest, AThrowDuringItsDeathIsNotTakenAndTheBurningFinishesTheLevel) {
    startMummies({"##########", "#Pf....k.#", "##########"});
    KingMummy& l_king = king();
    for (int i = 0; i < 4 && l_king.active; ++i) playUntilReady("T");
    ASSERT_FALSE(l_king.active);
    // A turn taken would add an undo point, so an unchanged count proves that the key press was
    // ignored.
    const int l_undoPoints = sim.undoPoints();
    sim.press('T');
    sim.frames(20);
    EXPECT_EQ(sim.undoPoints(), l_undoPoints) << "no turn while the level end is on its way";
    EXPECT_EQ(animation(&l_king), "death");
    EXPECT_TRUE(runFramesUntil([&] { return sim.controller().levelCompleted(); }, 400));
}

TEST_F(KingMummyTest, UndoOfABurningHitRestoresLifeNodeAndIdle) {
    struct Undo {
        int hits;
        const char* idle;
    };
    for (const Undo& l_case : {Undo{1, "idle"}, Undo{2, "idle2"}}) {
        SCOPED_TRACE(l_case.hits);
        startMummies(THRONE, thronePath());
        KingMummy& l_fresh = king();
        // Health starts at 3, so the loop ends at 2 after one hit and at 1 after two. A teleport
        // still running is finished first, so that the next throw meets the King standing at its
        // node.
        for (int i = 0; i < 12 && l_fresh.m_health > 3 - l_case.hits; ++i) {
            if (l_fresh.m_isTeleporting) finishTeleport();
            play("T");
        }
        ASSERT_EQ(l_fresh.m_health, 3 - l_case.hits);
        play("Z");
        // Undo gives back exactly one life and one node: after two hits health goes from 1 to 2
        // and the node from 2 to 1.
        EXPECT_EQ(l_fresh.m_health, 4 - l_case.hits);
        EXPECT_EQ(l_fresh.m_currentNode, l_case.hits - 1);
        EXPECT_FALSE(l_fresh.m_isTeleporting);
        EXPECT_EQ(animation(&l_fresh), l_case.idle);
        // Turns the map position back into a picture cell. Map y counts upwards and picture rows
        // downwards, so y = 2 in a three-row level is row 1.
        expectBody(static_cast<int>(l_fresh.position.x), height - static_cast<int>(l_fresh.position.y));
        // The teleport cut short by the undo does not drag the sprite off to the node later.
        const Vec3 l_shown = l_fresh.object().worldPosition();
        // 30 frames are 1.2 s, while each teleport clip lasts only 0.3 s, so a teleport still
        // pending would have moved the sprite by then.
        sim.frames(30);
        EXPECT_FLOAT_EQ(l_fresh.object().worldPosition().x, l_shown.x);
        EXPECT_EQ(animation(&l_fresh), l_case.idle);
    }
}

// A stake at the height of either tile: the hunter stands on a block level with the upper one.
struct Approach {
    const char* what;
    std::vector<std::string> level;
    int breakColumn, breakRow;  // where the stake breaks
    int kingColumn;             // where the King then stands
};

TEST_F(KingMummyTest, AnOrdinaryStakeBreaksOnEitherTileWithoutHarm) {
    const Approach CASES[] = {
        {"into the lower tile", {"#########", "#.......#", "#P..k...#", "#########"}, 3, 2, 2},
        {"into the upper tile", {"#########", "#P......#", "##..k...#", "#########"}, 3, 1, 2},
    };
    for (const Approach& l_case : CASES) {
        SCOPED_TRACE(l_case.what);
        startMummies(l_case.level);
        // The King walks from column 4 to 3 during the throw. In the reload turn the stake flies
        // into column 3 and breaks on it, and the King walks on to column 2.
        play("T");
        EXPECT_TRUE(king().active);
        EXPECT_FALSE(find<Missile>()->active);
        EXPECT_EQ(toText(find<Missile>()->position), toText(cell(l_case.breakColumn, l_case.breakRow)));
        expectBody(l_case.kingColumn, 2);
        EXPECT_FALSE(heard("mummyBossTeleport"));
        EXPECT_FALSE(heard("mummyBossDeath"));
    }
}

TEST_F(KingMummyTest, AStakeInTheTileItIsAboutToEnterBreaksThereAndHoldsTheKing) {
    const Approach CASES[] = {
        {"lower tile ahead", {"#########", "#.......#", "#P...k..#", "#########"}, 3, 2, 4},
        {"upper tile ahead", {"#########", "#P......#", "##...k..#", "#########"}, 3, 1, 4},
    };
    for (const Approach& l_case : CASES) {
        SCOPED_TRACE(l_case.what);
        startMummies(l_case.level);
        sim.press('T');
        // The flash is over within a few frames, so the predicate looks at each frame and
        // remembers a sighting. Checking after the turn would miss it. The King starts in column
        // 5, steps to 4, and is held there by the stake waiting in column 3.
        bool l_flashed = false;
        EXPECT_TRUE(runFramesUntil([&] {
            l_flashed = l_flashed || flashing(king());
            return sim.settled() && !find<Missile>()->active;
        }));
        EXPECT_TRUE(l_flashed);
        EXPECT_EQ(toText(find<Missile>()->position), toText(cell(l_case.breakColumn, l_case.breakRow)));
        expectBody(l_case.kingColumn, 2);
        EXPECT_TRUE(king().active);
    }
}

TEST_F(KingMummyTest, ABurningStakeInTheUpperTileCountsAsAHit) {
    startMummies({"#########", "#Pf.....#", "##...k..#", "#########"});
    for (int i = 0; i < 3 && king().active; ++i) play("T");
    EXPECT_FALSE(king().active);
    EXPECT_EQ(services.pharaohs, 1);
}

TEST_F(KingMummyTest, TheHunterInItsUpperTileDiesAtItsNextTurnUnlessOnALadder) {
    // He jumps, the King walks in under him, he stays standing on it and throws.
    struct Case {
        const char* what;
        std::vector<std::string> level;
        bool survives;
    };
    const Case CASES[] = {
        {"in the air", {"#######", "#.....#", "#.Pk..#", "#######"}, false},
        {"on a ladder", {"#######", "#.H...#", "#.Pk..#", "#######"}, true},
    };
    for (const Case& l_case : CASES) {
        SCOPED_TRACE(l_case.what);
        startMummies(l_case.level);
        // The hunter jumps to row 1 and the King steps from column 3 to 2 beneath him. The hunter
        // keeps the cell on the map although the King's upper tile now covers it too.
        play("U");
        ASSERT_TRUE(hunter().active);
        EXPECT_EQ(at(ENTITIES, 2, 2), &king());
        EXPECT_EQ(at(ENTITIES, 2, 1), &hunter());
        // The throw itself does not matter; it passes the turn in which the King's upper tile
        // kills him, unless he hangs on the ladder in that cell.
        play("T");
        EXPECT_EQ(hunter().active, l_case.survives);
        EXPECT_EQ(at(ENTITIES, 2, 2), &king());
    }
}

TEST_F(KingMummyTest, AFireballIntoTheKingsTileBurnsIt) {
    // Two skull blocks keep it between them; the hunter throws into his own wall meanwhile.
    startMummies({"#########", "#.......#", "#P#>.k.<#", "#########"});
    // The wall in column 2 stops the stakes, so the throws only let turns pass and the hit must
    // come from a skull block.
    for (int i = 0; i < 6 && king().active; ++i) play("T");
    EXPECT_FALSE(king().active);
    EXPECT_EQ(services.pharaohs, 1);
}

} // namespace
} // namespace cv::test
