/*
 * Checks the decoding of a level's JSON text into a Level, and the run-length format of its
 * layers. Most decode tests start from one valid fixture, change a single part of it, dump it back
 * to text and pass that to decode(), so the parser is always exercised too. A success is compared
 * with the expected grids and positions; a failure must give an exact message, log it and leave
 * the Level as it was. The RLE tests call uncompress() directly with the same separators the
 * fixture uses.
 */
#include "levels/Level.h"

#include "core/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>

namespace cv {

using nlohmann::json;
using Cells = std::vector<std::string>;

namespace {

// A 4 x 2 level with every part of the format in use.
json fixture() {
    // Each layer needs 4 x 2 = 8 cells, listed row by row from the top. The tile layer gives 5 + 2
    // + 1 = 8, so its rows are A A A A and A - - B. Some numbers are written as text on purpose,
    // the playerMissile layer is absent, and levelControl has a ninth cell.
    return json{
        {"level",
         {{"name", "crypt"}, {"width", 4}, {"height", 2}, {"startX", 1}, {"startY", "1"}, {"turnFrames", 30},
          {"playerWalkPhase", 1}, {"enemyWalkPhase", "0"}}},
        {"layers",
         {{"background", ""}, {"tile", "A:5,-:2,B"}, {"entity", "-:3,P,-:4"}, {"enemyMissile", "-:8"},
          {"levelControl", "-:8,surplus"}}},
        {"conn", json::array({{{"sx", 0}, {"sy", 0}, {"mx", "3"}, {"my", 1}}})},
        {"paths", json::array({{{"x", 2}, {"y", 1}, {"pts", json::array({{{"x", 2}, {"y", 0}}, {{"x", 3}, {"y", 1}}})}}})}};
}

// Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
// After a failure the caller still gets a Level, though not a decoded one.
Level decoded(const json& p_file) {
    Level l_level;
    std::string l_error;
    EXPECT_TRUE(l_level.decode(p_file.dump(), &l_error)) << l_error;
    return l_level;
}

} // namespace

TEST(RLE, ExpandsRunsAndKeepsEveryToken) {
    struct Case {
        const char* text;
        Cells cells;
    };
    // A token without a count stands for one cell, a count of 0 for none, and anything after a
    // second colon is ignored. Empty tokens count as cells, so an empty text gives one empty cell
    // and a trailing comma adds another.
    const Case l_cases[] = {
        {"W:3,-,W", {"W", "W", "W", "-", "W"}},
        {"X:0,Y", {"Y"}},
        {"X:2:9", {"X", "X"}},
        {"A,,B", {"A", "", "B"}},
        {"A:5,-:2,B", {"A", "A", "A", "A", "A", "-", "-", "B"}},
        {"", {""}},
        {"A,", {"A", ""}},
        {"door%2:2", {"door%2", "door%2"}},
    };
    for (const Case& l_case : l_cases) {
        bool l_ok = true;
        EXPECT_EQ(RLE::uncompress(l_case.text, ':', ',', &l_ok), l_case.cells) << l_case.text;
        EXPECT_TRUE(l_ok) << l_case.text;
    }
}

TEST(RLE, ACountThatIsNotAnIntegerIsReportedAndAddsNothing) {
    struct Case {
        const char* text;
        Cells cells;
    };
    // Covers a word, an empty count, a fraction and a number too large for an int. The bad token
    // is dropped, but reading goes on: "A:x,B" still yields B.
    const Case l_cases[] = {{"A:x,B", {"B"}}, {"A:,B", {"B"}}, {"A:1.5", {}}, {"A:99999999999", {}}};
    for (const Case& l_case : l_cases) {
        // Starts as true, so a false afterwards must have been set by the call.
        bool l_ok = true;
        EXPECT_EQ(RLE::uncompress(l_case.text, ':', ',', &l_ok), l_case.cells) << l_case.text;
        EXPECT_FALSE(l_ok) << l_case.text;
    }
}

TEST(RLE, StopsAtTheLimitInsteadOfAllocatingAHugeRun) {
    // The limit of 3 is reached inside the first run, so B is never added. The flag pointer may be
    // null.
    EXPECT_EQ(RLE::uncompress("A:2147483647,B", ':', ',', nullptr, 3), (Cells{"A", "A", "A"}));
}

TEST(LevelDecode, ReadsEveryPartOfTheFile) {
    Level l_level = decoded(fixture());
    EXPECT_EQ(l_level.name, "crypt");
    EXPECT_EQ(l_level.width, 4);
    EXPECT_EQ(l_level.height, 2);
    EXPECT_EQ(l_level.startX, 1);
    EXPECT_EQ(l_level.startY, 1);
    EXPECT_EQ(l_level.turnFrames, 30);
    EXPECT_EQ(l_level.playerWalkPhase, 1);
    EXPECT_EQ(l_level.enemyWalkPhase, 0);

    // The checks below index into the grids, so a wrong number of layers has to stop the test
    // here.
    ASSERT_EQ(l_level.level.size(), 6u);
    const LayerGrid l_dashes(2, Cells(4, "-"));
    EXPECT_EQ(l_level.level[0], l_dashes) << "an empty layer is all \"-\"";
    EXPECT_EQ(l_level.level[1], (LayerGrid{{"A", "A", "A", "A"}, {"A", "-", "-", "B"}}));
    EXPECT_EQ(l_level.level[2], (LayerGrid{{"-", "-", "-", "P"}, {"-", "-", "-", "-"}}));
    EXPECT_EQ(l_level.level[3], l_dashes) << "the missing playerMissile layer is all \"-\"";
    EXPECT_EQ(l_level.level[5], l_dashes) << "surplus cells are ignored";

    ASSERT_EQ(l_level.connections.size(), 1u);
    // Rows are counted from the top in the file but upwards in the level: y = height - row. Here
    // sy 0 becomes 2 - 0 = 2, and my 1 becomes 2 - 1 = 1.
    EXPECT_EQ(l_level.connections[0].source, Vec2(0, 2)) << "file row 0 is the top row";
    EXPECT_EQ(l_level.connections[0].target, Vec2(3, 1));
    ASSERT_EQ(l_level.paths.size(), 1u);
    EXPECT_EQ(l_level.paths[0].target, Vec2(2, 1));
    // The points are flipped in the same way as the target: file row 0 becomes y 2 and row 1 stays
    // 1.
    EXPECT_EQ(l_level.paths[0].points, (std::vector<Vec2>{{2, 2}, {3, 1}}));
}

TEST(LevelDecode, ForgivingCases) {
    struct Case {
        const char* what;
        std::function<void(json&)> edit;
        std::function<void(const Level&)> check;
    };
    // Cases that enlarge the grid also empty "layers", because the fixture's 8 cells would be too
    // few: a height of 9 needs 36. The last case gives 2 - (-2147483648) = 2147483650, which no
    // int can hold, so the flip must not be done in int arithmetic.
    const Case l_cases[] = {
        {"header values given as text", [](json& f) { f["level"]["width"] = "12"; f["level"]["height"] = "-0"; f["layers"] = json::object(); },
         [](const Level& l) { EXPECT_EQ(l.width, 12); EXPECT_EQ(l.height, 0); }},
        {"missing width gives empty grids", [](json& f) { f["level"].erase("width"); f["level"]["height"] = 3; },
         [](const Level& l) {
             EXPECT_EQ(l.width, 0);
             ASSERT_EQ(l.level.size(), 6u);
             // The height is still 3, so a grid has three rows without cells rather than no rows.
             for (const LayerGrid& g : l.level) EXPECT_EQ(g, LayerGrid(3, Cells{}));
         }},
        {"sy 0 in height 9 is the top row", [](json& f) { f["level"]["height"] = 9; f["layers"] = json::object(); },
         [](const Level& l) { EXPECT_EQ(l.connections.at(0).source, Vec2(0, 9)); }},
        {"no conn, no paths, no name", [](json& f) { f.erase("conn"); f.erase("paths"); f["level"].erase("name"); },
         [](const Level& l) { EXPECT_TRUE(l.connections.empty()); EXPECT_TRUE(l.paths.empty()); EXPECT_EQ(l.name, ""); }},
        {"a path without points", [](json& f) { f["paths"][0].erase("pts"); },
         [](const Level& l) { EXPECT_TRUE(l.paths.at(0).points.empty()); }},
        {"the most negative row", [](json& f) { f["conn"][0]["sy"] = INT_MIN; },
         [](const Level& l) { EXPECT_FLOAT_EQ(l.connections.at(0).source.y, 2.0f + 2147483648.0f); }},
    };
    for (const Case& l_case : l_cases) {
        SCOPED_TRACE(l_case.what);
        // A new fixture for each case, so that edits do not add up.
        json l_file = fixture();
        l_case.edit(l_file);
        l_case.check(decoded(l_file));
    }
}

TEST(LevelDecode, MalformedFilesFailWithAMessageAndLeaveTheLevelAlone) {
    struct Case {
        std::function<std::string()> text;
        std::string message;
    };
    // Turns an edit into a function that builds the malformed text when called. The edit is
    // captured by value because the returned function outlives this call.
    auto l_edited = [](std::function<void(json&)> p_edit) {
        return [p_edit] {
            json l_file = fixture();
            p_edit(l_file);
            return l_file.dump();
        };
    };
    // Some values sit just past a limit. 2147483648 is one more than the largest int, and
    // 4294967296 is 2 to the 32nd, which would become 0 if cut to 32 bits. 200 x 82 = 16400
    // exceeds the 16384 cells although both sides are under 256. "A:5,-:2" gives only 5 + 2 = 7 of
    // the 8 cells.
    const Case l_cases[] = {
        {[] { return std::string("{\"level\": {"); }, "the text is not JSON"},
        {[] { return std::string(""); }, "the text is not JSON"},
        {[] { return std::string("[1, 2]"); }, "the text is not a JSON object"},
        {l_edited([](json& f) { f.erase("level"); }), "no \"level\" object"},
        {l_edited([](json& f) { f["level"] = "crypt"; }), "no \"level\" object"},
        {l_edited([](json& f) { f.erase("layers"); }), "no \"layers\" object"},
        {l_edited([](json& f) { f["layers"] = json::array(); }), "no \"layers\" object"},
        {l_edited([](json& f) { f["level"]["width"] = "4a"; }), "\"width\" of \"level\" is not an integer"},
        {l_edited([](json& f) { f["level"]["width"] = ""; }), "\"width\" of \"level\" is not an integer"},
        {l_edited([](json& f) { f["level"]["height"] = 2.5; }), "\"height\" of \"level\" is not an integer"},
        {l_edited([](json& f) { f["level"]["turnFrames"] = json::object(); }), "\"turnFrames\" of \"level\" is not an integer"},
        {l_edited([](json& f) { f["level"]["startX"] = "2147483648"; }), "\"startX\" of \"level\" is not an integer"},
        {l_edited([](json& f) { f["level"]["startY"] = 4294967296LL; }), "\"startY\" of \"level\" is not an integer"},
        {l_edited([](json& f) { f["level"]["enemyWalkPhase"] = true; }), "\"enemyWalkPhase\" of \"level\" is not an integer"},
        {l_edited([](json& f) { f["level"]["width"] = -1; }), "size -1 x 2 is negative"},
        {l_edited([](json& f) { f["level"]["height"] = 257; }),
         "size 4 x 257 is too large: a level has at most 256 columns, 256 rows and 16384 cells"},
        {l_edited([](json& f) { f["level"]["width"] = 200; f["level"]["height"] = 82; }),
         "size 200 x 82 is too large: a level has at most 256 columns, 256 rows and 16384 cells"},
        {l_edited([](json& f) { f["layers"]["tile"] = "A:5,-:2"; }), "layer \"tile\" has 7 cells, expected 8"},
        {l_edited([](json& f) { f["layers"]["entity"] = "P:x,-:7"; }), "layer \"entity\" has a count that is not an integer"},
        {l_edited([](json& f) { f["layers"]["tile"] = 7; }), "layer \"tile\" is not a text"},
        {l_edited([](json& f) { f["conn"] = json::object(); }), "\"conn\" is not a list"},
        {l_edited([](json& f) { f["conn"][0] = 3; }), "connection 0 is not an object"},
        {l_edited([](json& f) { f["conn"][0]["my"] = "top"; }), "connection 0: \"my\" is not an integer"},
        {l_edited([](json& f) { f["paths"][0]["pts"][1]["y"] = 0.5; }), "path 0 point 1: \"y\" is not an integer"},
        {l_edited([](json& f) { f["paths"][0]["pts"] = "2,0"; }), "path 0: \"pts\" is not a list"},
    };
    for (const Case& l_case : l_cases) {
        SCOPED_TRACE(l_case.message);
        Level l_level;
        // Marks the Level, so that a decode which writes fields before finding the error shows up
        // below.
        l_level.name = "before";
        std::string l_error;
        LogCapture l_log;
        EXPECT_FALSE(l_level.decode(l_case.text(), &l_error));
        EXPECT_EQ(l_error, l_case.message);
        // The log carries the same message as the error text, behind a fixed prefix.
        EXPECT_TRUE(l_log.hasWarning("Level cannot be decoded: " + l_case.message));
        EXPECT_EQ(l_level.name, "before");
        EXPECT_TRUE(l_level.level.empty());
    }
}

TEST(LevelDecode, AHugeRunCountInASmallLevelIsCutToTheGrid) {
    json l_file = fixture();
    // The run is cut at 4 x 2 = 8 cells. That loses nothing, since surplus cells are ignored
    // anyway.
    l_file["layers"]["tile"] = "A:2147483647";
    Level l_level = decoded(l_file);
    EXPECT_EQ(l_level.level[1], LayerGrid(2, Cells(4, "A")));
}

TEST(LevelDecode, ALevelAtTheSizeLimitIsTaken) {
    // Each pair multiplies to exactly 16384 cells, and 256 is also the longest side allowed.
    for (auto [l_width, l_height] : {std::pair{256, 64}, std::pair{64, 256}, std::pair{128, 128}}) {
        json l_file = fixture();
        l_file["level"]["width"] = l_width;
        l_file["level"]["height"] = l_height;
        // The fixture's 8 cells would be far too few for these sizes, while absent layers are
        // filled with "-".
        l_file["layers"] = json::object();
        l_file.erase("conn");
        l_file.erase("paths");
        Level l_level;
        // Called without an error text, which is optional.
        EXPECT_TRUE(l_level.decode(l_file.dump())) << l_width << " x " << l_height;
    }
}

} // namespace cv
