/*
 * Plays small picture levels to check how doors, trap doors, portcullises and holy-water jars
 * answer to the hunter, monsters, crates, stakes and undo. A test draws its level, start() loads
 * it and runs the intro, and play() sends key letters: L and R walk, T throws, Z undoes. The
 * checks then read the physics map, the open state, the current clip and the recorded sounds.
 * Objects worked by a switch also need a conn entry that ties their cell to the cell of the
 * switch.
 */
#include "PuzzleFixture.h"

#include "core/SpriteRenderer.h"
#include "entities/Crate.h"
#include "entities/Door.h"
#include "entities/HolyWater.h"
#include "entities/HolyWaterJar.h"
#include "entities/Portcullis.h"
#include "entities/TrapDoor.h"
#include "entities/TrapDoorSwitch.h"
#include "entities/Walker.h"

namespace cv::test {
namespace {

// The accessors search the loaded level on every call, so they follow a second start() in the same
// test. They dereference the result at once, so the picture must hold such an object; with several
// of a kind they give the first.
class DoorAndSwitchTest : public PuzzleTest {
protected:
    Door& door() { return *find<Door>(); }
    TrapDoor& trapDoor() { return *find<TrapDoor>(); }
    TrapDoorSwitch& plate() { return *find<TrapDoorSwitch>(); }
    Portcullis& gate() { return *find<Portcullis>(); }
};

// ---- doors (two cells tall: the marked cell and the one below it) -----------------------------

TEST_F(DoorAndSwitchTest, TheHunterOpensADoorWalkingInAndClosesItWalkingBack) {
    // The hunter stands at (4, 1), one cell right of the door column, so L puts him in the doorway
    // and R takes him out again.
    start({"#..D..#", "#...P.#", "#######"});
    EXPECT_EQ(at(PHYSICS, 3, 0), &door());
    EXPECT_EQ(at(PHYSICS, 3, 1), &door());
    EXPECT_EQ(animation(&door()), "DOOR_CLOSED_STATIC");
    play("L");
    EXPECT_EQ(toText(hunter().position), toText(cell(3, 1)));
    EXPECT_EQ(door().id, PhysicsLayer::DOOR_OPEN_LEFT);
    // There is no clip for opening to the left: the door plays the right-hand one and the x scale
    // of -1 mirrors it.
    EXPECT_EQ(door().object().localScale().x, -1.0f);
    EXPECT_EQ(animation(&door()), "DOOR_OPEN_RIGHT");
    EXPECT_TRUE(heard("Door/Open"));
    play("R");
    EXPECT_EQ(toText(hunter().position), toText(cell(4, 1)));
    EXPECT_EQ(door().id, PhysicsLayer::DOOR_CLOSED);
    EXPECT_EQ(animation(&door()), "DOOR_CLOSED");
    EXPECT_TRUE(heard("Door/Close"));
}

TEST_F(DoorAndSwitchTest, UndoShowsTheDoorAsItStoodWithItsStillFrame) {
    start({"#..D..#", "#...P.#", "#######"});
    play("LZ");
    EXPECT_EQ(door().id, PhysicsLayer::DOOR_CLOSED);
    // m_open is a direction and not a flag; zero means closed.
    EXPECT_TRUE(door().m_open.isZero());
    // Walking back out leaves DOOR_CLOSED, the closing movement, as the current clip. Undo has to
    // pick the static frame instead, so that nothing appears to move.
    EXPECT_EQ(animation(&door()), "DOOR_CLOSED_STATIC");
    EXPECT_EQ(at(PHYSICS, 3, 0), &door());
    EXPECT_EQ(at(PHYSICS, 3, 1), &door());
}

TEST_F(DoorAndSwitchTest, AVampireTurnsBeforeAClosedDoorAndWalksThroughAnOpenOne) {
    for (char l_door : {'D', '['}) {
        SCOPED_TRACE(l_door);
        // The std::string comes first so that + joins text; a literal plus a char would be pointer
        // arithmetic.
        start({std::string("#.") + l_door + ".....#", "#..w..P.#", "#########"});
        // Looked up again in each pass, because start() has just loaded another level.
        Walker& l_vampire = *find<Walker>();
        play("R");
        // The vampire starts at (3, 1) facing left with the door in column 2. Closed, it costs him
        // the turn and he only looks right; open, he steps to column 2.
        if (l_door == 'D') {
            EXPECT_EQ(toText(l_vampire.position), toText(cell(3, 1)));
            EXPECT_EQ(toText(l_vampire.looking), toText(Vec2::right()));
        } else {
            EXPECT_EQ(toText(l_vampire.position), toText(cell(2, 1)));
        }
    }
}

TEST_F(DoorAndSwitchTest, SomethingRightBehindADoorRefusesThePush) {
    // The crate at (2, 1) fills the cell on the far side of the door, so there is no room behind
    // it.
    start({"#..D..#", "#.C.P.#", "#######"});
    play("L");
    EXPECT_EQ(toText(hunter().position), toText(cell(4, 1)));
    EXPECT_TRUE(door().m_open.isZero());
    // A refused move must not leave an undo point, or Z would appear to do nothing.
    EXPECT_EQ(sim.undoPoints(), 0);
}

TEST_F(DoorAndSwitchTest, APushedCrateOpensADoor) {
    start({"#..D..#", "#PC...#", "#######"});
    // The crate goes from column 2 into the doorway at column 3, and the door opens to the right,
    // the way it was pushed.
    play("R");
    EXPECT_EQ(at(ENTITIES, 3, 1), find<Crate>());
    EXPECT_EQ(door().id, PhysicsLayer::DOOR_OPEN_RIGHT);
    EXPECT_TRUE(heard("Door/Open"));
}

// ---- trap doors and plates ---------------------------------------------------------------------

// A plate under the crate at (3, 1) works the trap door in the floor at (7, 2).
const std::vector<std::string> CRATE_ON_PLATE = {"#.........#", "#.PC......#", "#######t###", "#.........#",
                                                 "###########"};
// Row 0 is empty and row 1 ends at column 3, since levelText() leaves the cells beyond a short row
// untouched.
const std::vector<std::string> PLATE_UNDER_CRATE = {"", "...p"};

TEST_F(DoorAndSwitchTest, ACrateOnAPlateHoldsTheTrapDoorOpenAndPushingItOffClosesIt) {
    start(CRATE_ON_PLATE, PLATE_UNDER_CRATE, R"("conn": [)" + connection(7, 2, 3, 1) + "]");
    EXPECT_EQ(at(PHYSICS, 3, 1), nullptr);  // the plate is out of the map
    // The crate lies on the plate from the start, yet the trap door opens only once a turn has
    // been played.
    EXPECT_FALSE(trapDoor().m_open);
    play("L");
    EXPECT_TRUE(trapDoor().m_open);
    EXPECT_EQ(trapDoor().id, PhysicsLayer::TRAP_DOOR_OPEN);
    EXPECT_EQ(animation(&trapDoor()), "OPEN");
    EXPECT_EQ(animation(&plate()), "OPEN");
    EXPECT_TRUE(heard("Gameplay/Switch"));
    EXPECT_TRUE(heard("Gameplay/TrapDoor"));
    play("RR");  // the hunter pushes the crate off and stands on the plate himself
    EXPECT_TRUE(trapDoor().m_open);
    // He pushes the crate from column 4 to 5 and follows to 4, which leaves the plate at column 3
    // empty.
    play("R");
    EXPECT_FALSE(trapDoor().m_open);
    EXPECT_EQ(trapDoor().id, PhysicsLayer::TRAP_DOOR_CLOSED);
    EXPECT_EQ(animation(&trapDoor()), "CLOSE");
    EXPECT_EQ(animation(&plate()), "CLOSE");
}

TEST_F(DoorAndSwitchTest, AMonsterOnAPlateOpensTheTrapDoorOnlyAtTheEndOfTheNextHunterMove) {
    start({"#...........#", "#....w..P...#", "##########t##", "#...........#", "#############"},
          {"", "....p"}, R"("conn": [)" + connection(10, 2, 4, 1) + "]");
    Walker& l_vampire = *find<Walker>();
    // The vampire steps from column 5 onto the plate at column 4 after the hunter has moved, too
    // late for this turn's reading of the plate.
    play("R");
    EXPECT_EQ(toText(l_vampire.position), toText(cell(4, 1)));
    EXPECT_FALSE(trapDoor().m_open);
    play("L");
    EXPECT_TRUE(trapDoor().m_open);
}

TEST_F(DoorAndSwitchTest, AStakeThroughAStakeSwitchOpensForGoodAndUndoClosesAgain) {
    start({"#........#", "#P.s.....#", "#######t##", "#........#", "##########"}, {},
          R"("conn": [)" + connection(7, 2, 3, 1) + "]");
    play("T");
    EXPECT_TRUE(trapDoor().m_open);
    // Two more turns with nothing on the switch: unlike a plate, a stake switch does not fall
    // back.
    play("RL");
    EXPECT_TRUE(trapDoor().m_open);
    // One undo for each letter played, L, R and then T, which returns to the level before the
    // throw.
    play("ZZZ");
    EXPECT_FALSE(trapDoor().m_open);
    EXPECT_EQ(trapDoor().id, PhysicsLayer::TRAP_DOOR_CLOSED);
    EXPECT_EQ(animation(&trapDoor()), "CLOSE");
    EXPECT_EQ(at(PHYSICS, 7, 2), &trapDoor());
}

TEST_F(DoorAndSwitchTest, AWorkedObjectWithoutASwitchStaysPutAndSaysSo) {
    // The trap door has no conn entry, so it must stay closed and leave a warning rather than fail
    // to load.
    start({"#......#", "#P.....#", "####t###", "########"});
    play("R");
    EXPECT_FALSE(trapDoor().m_open);
    EXPECT_TRUE(warned("is linked to no switch"));
}

// ---- portcullis --------------------------------------------------------------------------------

// The gate hangs at (5, 0) over the hunter's floor; a plate at (3, 2) works it.
const std::vector<std::string> GATE = {"#....G..#", "#.......#", "#.P.....#", "#########"};
const std::vector<std::string> GATE_UNDER = {"", "", "...p"};
const std::string GATE_PLATE = R"("conn": [)" + connection(5, 0, 3, 2) + "]";

TEST_F(DoorAndSwitchTest, APortcullisStartsClosedAndFullyDown) {
    start(GATE, GATE_UNDER, GATE_PLATE);
    // The gate hangs in row 0 and the floor is row 3, so it reaches down through rows 1 and 2, a
    // length of 2. The drawn body adds the head length to that.
    EXPECT_EQ(gate().m_length, 2);
    EXPECT_EQ(at(PHYSICS, 5, 1), &gate());
    EXPECT_EQ(at(PHYSICS, 5, 2), &gate());
    EXPECT_FLOAT_EQ(gate().m_portcullis->size.y, 2.0f + Portcullis::PORTCULLIS_HEAD_LENGTH);
    EXPECT_EQ(gate().m_portcullis->sortingOrder, gate().renderer()->sortingOrder - 1);
}

TEST_F(DoorAndSwitchTest, TheGateIsDrawnDroppingIntoPlaceDuringTheIntro) {
    std::string l_error;
    // Loads directly, because start() would run the intro to its end. That also leaves height
    // unset, so cell() and at() can't be used in this test.
    ASSERT_TRUE(sim.load(levelText(GATE, GATE_UNDER, GATE_PLATE), "puzzle", &l_error)) << l_error;
    Portcullis& l_gate = gate();
    EXPECT_EQ(l_gate.m_length, 2);
    // The length is already 2 while the body is still only the head; the drawing catches up by a
    // third of a tile per frame.
    EXPECT_FLOAT_EQ(l_gate.m_portcullis->size.y, Portcullis::PORTCULLIS_HEAD_LENGTH);
    sim.frame();
    EXPECT_NEAR(l_gate.m_portcullis->size.y, Portcullis::PORTCULLIS_HEAD_LENGTH + 1.0f / 3.0f, 1e-5);
}

TEST_F(DoorAndSwitchTest, APlateRaisesThePortcullisATilePerTurnAndLeavingItDropsIt) {
    start(GATE, GATE_UNDER, GATE_PLATE);
    play("R");
    EXPECT_TRUE(gate().m_open);
    // Stepping on the plate sets m_open in this turn, but the first tile is raised in the next.
    EXPECT_EQ(gate().m_length, 2);
    play("T");  // two turns on the plate
    EXPECT_EQ(gate().m_length, 0);
    EXPECT_EQ(at(PHYSICS, 5, 1), nullptr);
    EXPECT_EQ(at(PHYSICS, 5, 2), nullptr);
    EXPECT_EQ(heardCount("Portcullis/Move"), 2);
    play("L");
    EXPECT_FALSE(gate().m_open);
    // Leaving the plate works the same way: the gate is marked closed now and comes down from the
    // following turn on.
    EXPECT_EQ(gate().m_length, 0);
    play("L");
    EXPECT_EQ(gate().m_length, 1);
    EXPECT_EQ(at(PHYSICS, 5, 1), &gate());
}

TEST_F(DoorAndSwitchTest, TheGateBodyGrowsTowardItsLengthAThirdPerStep) {
    start(GATE, GATE_UNDER, GATE_PLATE);
    // Brings the gate fully up, length 0, so that only the head is left to draw.
    play("RT");
    float l_full = Portcullis::PORTCULLIS_HEAD_LENGTH;
    EXPECT_FLOAT_EQ(gate().m_portcullis->size.y, l_full);
    play("L");
    sim.press('L');  // the gate drops in this step and its body follows a third of a tile
    EXPECT_NEAR(gate().m_portcullis->size.y, l_full + 1.0f / 3.0f, 1e-5);
    sim.frame();
    EXPECT_NEAR(gate().m_portcullis->size.y, l_full + 2.0f / 3.0f, 1e-5);
    sim.frame();
    EXPECT_FLOAT_EQ(gate().m_portcullis->size.y, l_full + 1.0f);
    EXPECT_FLOAT_EQ(gate().m_portcullis->size.x, 1.0f);
}

TEST_F(DoorAndSwitchTest, APortcullisStopsOnACrateAndCrushesAVampire) {
    // The crate at (3, 2) stops the gate after one cell, at (3, 1).
    start({"#..G...#", "#......#", "#P.C...#", "########"});
    EXPECT_EQ(gate().m_length, 1);

    start({"#..G....#", "#.......#", "#P.W....#", "#########"});
    // A vampire does not shorten the gate as the crate did: the length is the full 2 with him in
    // its lowest cell, and he dies in the first turn.
    EXPECT_EQ(gate().m_length, 2);
    Walker& l_vampire = *find<Walker>();
    play("R");
    EXPECT_FALSE(l_vampire.active);
    EXPECT_EQ(vampireKills(), 1);
    EXPECT_EQ(at(ENTITIES, 3, 2), nullptr);
}

TEST_F(DoorAndSwitchTest, UndoRestoresTheGateLengthAndCells) {
    start(GATE, GATE_UNDER, GATE_PLATE);
    // T takes two turns but makes a single undo point, so one Z brings back both raised tiles.
    play("RT");
    play("Z");  // back to before the throw: open, still fully down
    EXPECT_TRUE(gate().m_open);
    EXPECT_EQ(gate().m_length, 2);
    EXPECT_EQ(at(PHYSICS, 5, 0), &gate());
    EXPECT_EQ(at(PHYSICS, 5, 1), &gate());
    EXPECT_EQ(at(PHYSICS, 5, 2), &gate());
    EXPECT_EQ(animation(&plate()), "OPEN");
}

// ---- holy-water jars ---------------------------------------------------------------------------

TEST_F(DoorAndSwitchTest, APlateJarPressedTwicePoursTwice) {
    // The jar hangs at (4, 0) and the plate lies at (2, 2), one step right of the hunter.
    start({"#...J..#", "#......#", "#P.....#", "########"}, {"", "", "..p"},
          R"("conn": [)" + connection(4, 0, 2, 2) + "]");
    play("R");
    ASSERT_EQ(count<HolyWater>(), 1);
    // A jar worked by a plate pours into the cell below it.
    EXPECT_EQ(toText(find<HolyWater>()->position), toText(cell(4, 1)));
    EXPECT_EQ(animation(&plate()), "OPEN");
    EXPECT_TRUE(heard("Gameplay/DoorOpen"));
    play("L");
    // Leaving the plate resets m_open, which lets the next press pour again.
    EXPECT_FALSE(find<HolyWaterJar>()->m_open);
    EXPECT_EQ(animation(&plate()), "CLOSE");
    play("R");
    EXPECT_EQ(count<HolyWater>(), 2);
    // The jar carries no OPEN or CLOSE of its own; the restore leaves it alone.
    play("Z");
    // The undone water is counted only after some further frames have run.
    sim.frames(20);
    EXPECT_EQ(count<HolyWater>(), 1);
    EXPECT_FALSE(find<HolyWaterJar>()->m_open);
    EXPECT_EQ(animation(&plate()), "CLOSE");
}

TEST_F(DoorAndSwitchTest, AStakeJarPoursOnceFromItsOwnCell) {
    start({"#.....J.#", "#P.s....#", "#########"}, {}, R"("conn": [)" + connection(6, 0, 3, 1) + "]");
    play("T");
    ASSERT_EQ(count<HolyWater>(), 1);
    // Worked by a stake switch, the jar pours in its own cell, not the one below, and m_open stays
    // set.
    EXPECT_EQ(toText(find<HolyWater>()->position), toText(cell(6, 0)));
    EXPECT_TRUE(find<HolyWaterJar>()->m_open);
}

} // namespace
} // namespace cv::test
