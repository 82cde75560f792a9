/*
 * Builds levels from text pictures and checks what the terrain in them does: walls and ladders,
 * water, quicksand, the exit, the cross, signs and an acid blot. A test draws its rows from the
 * top, plays letters through turn, where Z is the undo, and then reads the entities, the map's
 * layers, the record and the sounds. The bottom row has y 1, so the row with index r lies at the
 * number of rows minus r. Tests that care about the first moments of a level use load and then
 * step frames themselves, since signs and animations change once frames run.
 */
#include "game/Recorders.h"
#include "HunterFixture.h"

#include "entities/AcidTile.h"
#include "entities/Bonus.h"
#include "entities/Exit.h"
#include "entities/Sign.h"
#include "entities/TiledWall.h"

namespace cv::test {
namespace {

using TerrainTest = HunterTest;

// One expected row per entity type. Ids are not unique: TiledWall, WoodEntity and Quicksand all
// have 1, and the material or the layer tells them apart.
struct Identity {
    const char* type;
    int layer;
    int id;
    int team;
    int material;
    TurnList list;
    // Whether the map returns the entity for its own layer and position. The Bonus is the one row
    // with false, as it takes no cell when it is built.
    bool inMap;
    int sortingOrder;
};

bool listed(const std::vector<Entity*>& p_list, const Entity* p_entity) {
    return std::find(p_list.begin(), p_list.end(), p_entity) != p_list.end();
}

TEST_F(TerrainTest, eachTileTakesItsIdentityAndItsTurnList) {
    const std::vector<Identity> IDENTITIES = {
        {"TiledWall", 0, 1, 0, 0, TurnList::None, true, 90},
        {"Ladder", 0, 2, 0, 0, TurnList::None, true, 90},
        {"Ledge", 0, 512, 0, 0, TurnList::None, true, 90},
        {"NoStakeWall", 0, 2049, 0, 0, TurnList::None, true, 90},
        {"WoodEntity", 0, 1, 0, 8, TurnList::None, true, 90},
        {"Spikes", 0, 256, 0, 0, TurnList::None, true, 89},
        {"Water", 0, 65536, 0, 0, TurnList::None, true, 500},
        {"FireTile", 0, 16384, 0, 16, TurnList::None, true, 90},
        {"Quicksand", 1, 1, 0, 0, TurnList::Player, true, 10000},
        {"Exit", 0, 128, 1, 0, TurnList::Player, true, 106},
        {"Bonus", 0, 4096, 0, 0, TurnList::Player, false, 94},
        {"Sign", 0, 4096, 0, 0, TurnList::Player, true, 90},
    };
    start({"...............", ".P.............", "#H_No^~f.E.+S..", "########Q######"});
    for (const Identity& l_want : IDENTITIES) {
        SCOPED_TRACE(l_want.type);
        // Finds the first entity of the type, so the picture needs at least one of each type in
        // the table; the floor supplies the TiledWall.
        auto l_it = std::find_if(map().m_entities.begin(), map().m_entities.end(),
                                 [&](Entity* p_e) { return p_e->typeName() == l_want.type; });
        ASSERT_NE(l_it, map().m_entities.end());
        Entity& l_e = **l_it;
        EXPECT_EQ(l_e.layer, l_want.layer);
        EXPECT_EQ(l_e.id, l_want.id);
        EXPECT_EQ(l_e.team, l_want.team);
        EXPECT_EQ(l_e.material, l_want.material);
        EXPECT_EQ(l_e.turnList(), l_want.list);
        // The list a tile names and the list the map really put it in are checked separately,
        // because an entity could report Player and still be missing from playerEntities.
        EXPECT_EQ(listed(map().playerEntities, &l_e), l_want.list == TurnList::Player);
        EXPECT_FALSE(listed(map().enemyEntities, &l_e));
        EXPECT_EQ(map().getEntity(l_e.layer, l_e.position) == &l_e, l_want.inMap);
        ASSERT_NE(l_e.renderer(), nullptr);
        EXPECT_EQ(l_e.renderer()->sortingOrder, l_want.sortingOrder);
    }
    EXPECT_TRUE(first<Exit>()->indestructible);
}

// Each case: a column from the top ("s" stone wall, "b" brick wall, "l" ladder, "." none) and
// the sprite each tile of it shows: top, middle, bottom, or "=" for the template's own (kept).
struct Column {
    // Becomes part of the generated test's name, so it must be unique and made of letters and
    // digits.
    const char* name;
    std::string tiles;
    // Needs a character for every tile, including the gaps: a "." is skipped, but it keeps the
    // later letters at the right index.
    std::string sprites;
};

// GoogleTest finds this overload through the namespace of Column and prints the name instead of
// the raw bytes of the struct.
void PrintTo(const Column& p_column, std::ostream* p_out) { *p_out << p_column.name; }

class TiledSprites : public TerrainTest, public ::testing::WithParamInterface<Column> {};

// In these columns a tile with its own family above and below shows the middle, with family only
// below the top, and with family only above the bottom. With no family beside it, it keeps its own
// sprite if another family touches it and shows the bottom if nothing does. So in "bss" the brick
// keeps its own, the first stone is a top and the second a bottom.
TEST_P(TiledSprites, pickTheirSpriteFromTheirNeighboursOfTheSameFamily) {
    const Column& l_column = GetParam();
    const std::map<char, char> PICTURE = {{'s', '1'}, {'b', '2'}, {'l', '3'}, {'.', '.'}};
    std::vector<std::string> l_rows;
    // Two empty cells on either side leave only the tiles above and below to influence the choice.
    for (char l_tile : l_column.tiles) l_rows.push_back(std::string("..") + PICTURE.at(l_tile) + "..");
    l_rows.insert(l_rows.begin(), "P....");
    load(l_rows);
    int l_height = static_cast<int>(l_rows.size());
    for (size_t i = 0; i < l_column.tiles.size(); ++i) {
        if (l_column.tiles[i] == '.') continue;
        SCOPED_TRACE(i);
        // The hunter's row on top moves tile i to row i + 1, hence the extra 1. For "lll" there
        // are four rows, so the tiles are read at y 3, 2 and 1.
        auto* l_tile = dynamic_cast<TiledWall*>(at(PHYSICS, 2, static_cast<float>(l_height - 1 - static_cast<int>(i))));
        ASSERT_NE(l_tile, nullptr);
        std::string l_family = l_column.tiles[i] == 'l' ? "ladder" : l_column.tiles[i] == 'b' ? "brick" : "stone";
        EXPECT_EQ(l_tile->tileId, l_family);
        std::string l_own = l_family + "/own";
        // Built anew for each tile, because the top, middle and bottom sprites are fields of that
        // tile and differ with its family.
        const std::map<char, std::string> EXPECTED = {
            {'t', l_tile->m_topSprite}, {'m', l_tile->m_middleSprite}, {'b', l_tile->m_bottomSprite}, {'=', l_own}};
        EXPECT_EQ(l_tile->renderer()->sprite, EXPECTED.at(l_column.sprites[i]));
    }
}

INSTANTIATE_TEST_SUITE_P(Columns, TiledSprites,
                         ::testing::Values(Column{"threeLadders", "lll", "tmb"}, Column{"loneLadder", ".l.", ".b."},
                                           Column{"loneWall", "s", "b"}, Column{"stoneOnBrick", "sb", "=="},
                                           Column{"brickOnTwoStones", "bss", "=tb"},
                                           Column{"brickBetweenStones", "sbs", "==="},
                                           Column{"ladderOnWall", "ls", "=="}),
                         [](const ::testing::TestParamInfo<Column>& p_info) { return std::string(p_info.param.name); });

// The frames are read straight after load, before the test runs one, so they are still the ones
// the animations started on.
TEST_F(TerrainTest, waterAndQuicksandStartFiveFramesLaterInOddColumns) {
    load({"P....", "~~~~~", "QQQQQ"});
    for (float l_x = 0; l_x < 5; ++l_x) {
        SCOPED_TRACE(l_x);
        // Column 3 leaves a remainder of 1 and expects frame 5; column 4 leaves 0 and expects
        // frame 0.
        int l_expected = static_cast<int>(l_x) % 2 ? 5 : 0;
        for (int l_layer : {PHYSICS, ENTITIES}) {
            Entity* l_tile = at(l_layer, l_x, l_layer == PHYSICS ? 2 : 1);
            ASSERT_NE(l_tile, nullptr);
            ASSERT_NE(l_tile->animator(), nullptr);
            EXPECT_EQ(l_tile->animator()->currentAnimationName(), "idle");
            EXPECT_EQ(l_tile->animator()->CurrentFrame(), l_expected);
            EXPECT_EQ(l_tile->animator()->playFrom, 0) << "reset for later playbacks";
        }
    }
}

TEST_F(TerrainTest, theExitCompletesTheLevelFromItsCellOrTheOneToItsRight) {
    struct Case {
        std::string row;
        char letter;
        bool completes;
    };
    // The exit's reach is not symmetric. From x 1 the hunter steps onto the exit at x 2, and from
    // x 4 to x 3, just right of it: both complete the level. Stopping at x 4, two cells to the
    // right, or at x 1, just left of it, does not.
    for (const Case& l_case : {Case{".PE....", 'R', true}, Case{"..E.P..", 'L', true}, Case{"..E..P.", 'L', false},
                               Case{"P.E....", 'R', false}}) {
        SCOPED_TRACE(l_case.row);
        start({".......", l_case.row, "#######"});
        Exit* l_exit = first<Exit>();
        ASSERT_NE(l_exit, nullptr);
        EXPECT_FALSE(l_exit->m_alterLight->enabled());
        turn(l_case.letter);
        EXPECT_EQ(sim.completed(), l_case.completes);
        EXPECT_EQ(l_exit->m_alterLight->enabled(), l_case.completes);
        EXPECT_EQ(l_exit->m_lightParticles->activeSelf(), l_case.completes);
        // Without this check an empty list would let the loop below pass without testing a flame.
        ASSERT_EQ(l_exit->m_flameParticles.size(), 2u);
        for (SpriteAnimation* l_flame : l_exit->m_flameParticles) {
            EXPECT_EQ(l_flame->object().activeSelf(), l_case.completes);
            // The order is only compared once the flames are lit. The exit has 106 in the identity
            // table, so they come to 107, one above it.
            if (l_case.completes) {
                EXPECT_EQ(l_flame->object().getComponent<SpriteRenderer>()->sortingOrder,
                          l_exit->renderer()->sortingOrder + 1);
            }
        }
        // The first two cases both complete and both expect a single sound, so the count has to
        // begin afresh with every start.
        EXPECT_EQ(count("Gameplay/Win"), l_case.completes ? 1 : 0);
        EXPECT_EQ(sim.state(), l_case.completes ? GameStateDefinition::PAUSE : GameStateDefinition::IDLE);
    }
}

TEST_F(TerrainTest, theCrossIsCollectedOnceAndComesBackWithTheUndo) {
    start({"......", ".P+...", "######"});
    auto* l_cross = first<Bonus>();
    ASSERT_NE(l_cross, nullptr);
    EXPECT_EQ(at(PHYSICS, 2, 2), nullptr) << "never in a layer at construction";
    turn('R');
    EXPECT_FALSE(l_cross->active);
    EXPECT_FALSE(l_cross->renderer()->isVisible());
    EXPECT_TRUE(sim.record().levelData[0].crossCollected);
    EXPECT_EQ(count("Gameplay/CollectCross"), 1);
    // Moves on to x 3, leaving the cross's cell, so that a later turn has to be undone as well.
    turn('R');
    EXPECT_EQ(count("Gameplay/CollectCross"), 1) << "collected only once";

    // The first undo takes back the walk to x 3, which leaves the cross collected; the second
    // takes back the turn that collected it.
    turn('Z');
    turn('Z');
    EXPECT_TRUE(l_cross->active);
    EXPECT_TRUE(l_cross->renderer()->isVisible());
    EXPECT_EQ(l_cross->animator()->currentAnimationName(), "IDLE");
    EXPECT_FALSE(sim.record().levelData[0].crossCollected) << "the display loses the cross";
    EXPECT_EQ(at(PHYSICS, 2, 2), l_cross) << "after an undo it holds its cell";

    // Collecting again after the undo matters because the cross now sits in the physics layer,
    // which it did not on the first pass.
    turn('R');
    EXPECT_EQ(hunterAt(), Vec2(2, 2)) << "its cell blocks nothing";
    EXPECT_FALSE(l_cross->active);
    EXPECT_TRUE(sim.record().levelData[0].crossCollected);
}

// Counterpart to the full undo above: only the step from x 2 to x 3 is taken back, and the
// collecting turn before it still stands.
TEST_F(TerrainTest, undoingALaterTurnLeavesACollectedCrossCollected) {
    start({"......", ".P+...", "######"});
    auto* l_cross = first<Bonus>();
    turn('R');
    turn('R');
    turn('Z');
    EXPECT_FALSE(l_cross->active);
    EXPECT_FALSE(l_cross->renderer()->isVisible());
    EXPECT_TRUE(sim.record().levelData[0].crossCollected);
}

// The turn-based tutorial sign stands at (14, 13).
std::vector<std::string> signLevel(int p_hunterX) {
    // With 14 rows, index 1 is y 13 and the floor at index 2 is y 12. The hunter's column must lie
    // within 0 to 19 and must not be 14, or it would overwrite the sign.
    std::vector<std::string> l_rows(14, std::string(20, '.'));
    l_rows[1][14] = 'S';
    l_rows[1][static_cast<size_t>(p_hunterX)] = 'P';
    l_rows[2] = std::string(20, '#');
    return l_rows;
}

TEST_F(TerrainTest, theTurnBasedSignShowsItsBubbleWhileTheHunterIsNear) {
    load(signLevel(12));
    auto* l_sign = first<Sign>();
    ASSERT_NE(l_sign, nullptr);
    EXPECT_EQ(l_sign->m_tutorial, 2);
    EXPECT_FALSE(l_sign->bubbleShown()) << "the hunter is not known yet while the tiles are built";
    sim.frame();
    EXPECT_TRUE(l_sign->bubbleShown()) << "checked once the level has its hunter";
    EXPECT_EQ(l_sign->m_tutorialAnimator->currentAnimationName(), "turn-based");
    EXPECT_EQ(l_sign->m_tutorialAnimator->object().localPosition(), Vec3(0, 2.5f, 0));
    ASSERT_TRUE(sim.runUntilSettled());
    // Near is wider on the left than on the right: the bubble already shows with the hunter at x
    // 12, two cells before the sign, but is gone at x 16, two cells past it.
    for (float l_x : {13.0f, 14.0f, 15.0f}) {
        turn('R');
        EXPECT_EQ(hunterAt().x, l_x);
        EXPECT_TRUE(l_sign->bubbleShown());
    }
    turn('R');
    EXPECT_EQ(hunterAt().x, 16);
    EXPECT_FALSE(l_sign->bubbleShown());
    // Hiding also moves the bubble's object to another offset, so showing it again has to put it
    // back at (0, 2.5, 0), as checked after the step left.
    EXPECT_EQ(l_sign->m_tutorialAnimator->object().localPosition(), Vec3(-0.6f, 2, 0));
    turn('L');
    EXPECT_TRUE(l_sign->bubbleShown());
    EXPECT_EQ(l_sign->m_tutorialAnimator->object().localPosition(), Vec3(0, 2.5f, 0));
}

TEST_F(TerrainTest, aSignSpeaksOfTheInputThePlayerUsesAndItsBubbleKeepsOffTheCross) {
    struct Case { int tutorial; InputDevice device; const char* words; };
    for (Case l_c : {Case{1, InputDevice::Keyboard, "ARROWS OR WASD TO MOVE"}, Case{1, InputDevice::Touch, "SWIPE TO MOVE"},
                     Case{1, InputDevice::Gamepad, "D-PAD OR STICK TO MOVE"}, Case{3, InputDevice::Keyboard, "SPACE TO THROW A STAKE"},
                     Case{3, InputDevice::Touch, "TAP TO THROW A STAKE"}, Case{4, InputDevice::Gamepad, "X TAKES BACK A MOVE"},
                     Case{5, InputDevice::Keyboard, "PRESS UP TO CLIMB OUT"}})
        EXPECT_EQ(Sign::captionFor(l_c.tutorial, l_c.device), l_c.words);

    // The first tutorial's sign stands at (9, 6); its bubble would stand on the cross two cells up.
    std::vector<std::string> l_rows(8, std::string(16, '.'));
    l_rows[0][9] = '+';
    l_rows[2][9] = 'S';
    l_rows[2][7] = 'P';
    l_rows[3] = std::string(16, '#');
    load(l_rows);
    RecordingHud l_hud;
    // The HUD is a local of this test, so the controller is handed null at the end, before the
    // object is destroyed.
    controller().setHud(&l_hud);
    sim.engine().input().lastDevice = InputDevice::Keyboard;
    sim.frame();
    auto* l_sign = first<Sign>();
    ASSERT_TRUE(l_sign->bubbleShown());
    EXPECT_EQ(l_sign->m_tutorial, 1);
    EXPECT_EQ(l_hud.caption, "ARROWS OR WASD TO MOVE");
    sim.engine().input().lastDevice = InputDevice::Touch;
    sim.frame();
    EXPECT_EQ(l_hud.caption, "SWIPE TO MOVE") << "the words follow the player's last input";
    Vec3 l_bubble = l_sign->m_tutorialAnimator->object().worldPosition();
    Vec2 l_cross{9, 8};
    // Treats the bubble as a box reaching 2 to each side, 1.5 down and 2.5 up. At the usual offset
    // it would be at (9, 8.5), and the cross at y 8 would lie between 7 and 11 and be covered.
    bool l_covers = std::fabs(l_bubble.x - l_cross.x) < 2.0f && l_cross.y > l_bubble.y - 1.5f && l_cross.y < l_bubble.y + 2.5f;
    EXPECT_FALSE(l_covers) << "bubble at " << l_bubble.x << "," << l_bubble.y;
    controller().setHud(nullptr);
}

// The opposite of the cross, which gains its cell through an undo: the sign starts with a cell and
// loses it, yet stays active.
TEST_F(TerrainTest, aSignHoldsItsCellOnlyUntilTheFirstUndo) {
    start(signLevel(12));
    Sign* l_sign = first<Sign>();
    EXPECT_EQ(at(PHYSICS, 14, 13), l_sign);
    turn('R');
    turn('Z');
    EXPECT_EQ(at(PHYSICS, 14, 13), nullptr);
    EXPECT_TRUE(l_sign->active);
}

TEST_F(TerrainTest, signsElsewhereShowNoTutorialAndTheQuicksandBubbleMovesAside) {
    load({"P..S.", "#####"});
    // The letter S alone does not choose a tutorial: at (3, 2) in this level it gives 0, while the
    // sign at (4, 7) in the next one gives 5.
    EXPECT_EQ(first<Sign>()->m_tutorial, 0);
    ASSERT_TRUE(sim.runUntilSettled());
    EXPECT_FALSE(first<Sign>()->bubbleShown());

    std::vector<std::string> l_rows(8, std::string(8, '.'));
    l_rows[1][4] = 'S';
    l_rows[1][1] = 'P';
    l_rows[2] = std::string(8, '#');
    load(l_rows);
    // Looked up again because the second load builds a new level with a sign of its own.
    Sign* l_sign = first<Sign>();
    EXPECT_EQ(l_sign->m_tutorial, 5);
    sim.frame();
    EXPECT_TRUE(l_sign->bubbleShown());
    EXPECT_EQ(l_sign->m_tutorialAnimator->currentAnimationName(), "quicksand");
    // This bubble stands four units to the right instead of above the sign, and it shows with the
    // hunter three cells to the left.
    EXPECT_EQ(l_sign->m_tutorialAnimator->object().localPosition(), Vec3(4, 2, 0));
}

TEST_F(TerrainTest, anAcidBlotHidesItsEdgesAndDrips) {
    load({"P..", "###"});
    // The blot is an effect and not a level tile, so it is made directly from its template,
    // without a parent.
    SceneObject* l_blot = sim.engine().resources().instantiate(sim.engine(), "Prefabs/effects/AcidTileMC", nullptr);
    ASSERT_NE(l_blot, nullptr);
    auto* l_acid = l_blot->getComponent<AcidTile>();
    ASSERT_NE(l_acid, nullptr);
    for (SceneObject* l_edge : {l_acid->topTile, l_acid->bottomTile, l_acid->rightTile, l_acid->leftTile})
        ASSERT_NE(l_edge, nullptr);
    // One call does both things checked below: it switches off the four edge objects and starts
    // the drip animation.
    l_acid->playAcidDrip();
    for (SceneObject* l_edge : {l_acid->topTile, l_acid->bottomTile, l_acid->rightTile, l_acid->leftTile})
        EXPECT_FALSE(l_edge->activeSelf());
    ASSERT_NE(l_acid->animator(), nullptr);
    EXPECT_EQ(l_acid->animator()->currentAnimationName(), "drip");
    EXPECT_TRUE(l_acid->animator()->isPlaying());
}

} // namespace
} // namespace cv::test
