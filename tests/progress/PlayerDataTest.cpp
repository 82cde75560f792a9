/*
 * Checks how the player's record is turned into JSON and back, and how the store loads, mends,
 * replaces and saves it. MemorySettings stands for the storage: a test puts text under KEY, loads
 * a store with the number of levels in the catalogue, then compares the record in memory with the
 * stored text. The flush count shows whether a save took place. Stores built on the same settings
 * object act as successive runs of the game, so load comes before any other call on each of them.
 */
#include "progress/PlayerData.h"

#include "core/Log.h"
#include "core/StoredSettings.h"

#include <gtest/gtest.h>

#include <climits>

namespace cv {

namespace {

const char* const KEY = PlayerDataStore::PLAYER_DATA;
const char* const UNREADABLE_KEY = PlayerDataStore::PLAYER_DATA_UNREADABLE;

// A stored record as an earlier run wrote it.
std::string stored(int p_currentLevel, const std::string& p_levels, int p_undo = 0, int p_revive = 0) {
    // Music off and the counts 4 to 7 differ from first-run values, so a test can tell a record
    // that was read from one that was built afresh. The key order and the lack of spaces match
    // toJson, which lets saved text be compared with this string directly.
    return "{\"playMusic\":false,\"playSound\":true,\"currentLevel\":" + std::to_string(p_currentLevel) +
           ",\"zombieKillCount\":4,\"vampireKillCount\":5,\"mummyKillCount\":6,\"headWalkStepCount\":7,\"undoCount\":" +
           std::to_string(p_undo) + ",\"reviveCount\":" + std::to_string(p_revive) + ",\"levelData\":[" + p_levels + "]}";
}

const std::string LOCKED = "{\"crossCollected\":false,\"unlocked\":false}";
const std::string OPEN = "{\"crossCollected\":false,\"unlocked\":true}";
const std::string CROSSED = "{\"crossCollected\":true,\"unlocked\":true}";

} // namespace

// The text is compared character by character, so a renamed or reordered key fails here even if
// reading it back would still work. The values include a negative count and the largest 32-bit
// int, which must pass through unclamped.
TEST(PlayerData, StorageFormIsExactAndReadsBackUnchanged) {
    PlayerData l_data;
    l_data.playMusic = false;
    l_data.currentLevel = 2;
    l_data.zombieKillCount = -1;
    l_data.vampireKillCount = 12;
    l_data.mummyKillCount = 3;
    l_data.headWalkStepCount = 2147483647;
    l_data.undoCount = 8;
    l_data.reviveCount = 9;
    l_data.levelData = {{true, true}, {false, true}, {false, false}};

    const std::string l_expected =
        "{\"playMusic\":false,\"playSound\":true,\"currentLevel\":2,\"zombieKillCount\":-1,\"vampireKillCount\":12,"
        "\"mummyKillCount\":3,\"headWalkStepCount\":2147483647,\"undoCount\":8,\"reviveCount\":9,\"levelData\":["
        "{\"crossCollected\":true,\"unlocked\":true},{\"crossCollected\":false,\"unlocked\":true},"
        "{\"crossCollected\":false,\"unlocked\":false}]}";
    EXPECT_EQ(l_data.toJson(), l_expected);
    EXPECT_EQ(PlayerData::fromJson(l_expected), l_data);
    EXPECT_EQ(PlayerData::firstRun(0).toJson(),
              "{\"playMusic\":true,\"playSound\":true,\"currentLevel\":0,\"zombieKillCount\":0,\"vampireKillCount\":0,"
              "\"mummyKillCount\":0,\"headWalkStepCount\":0,\"undoCount\":0,\"reviveCount\":0,\"levelData\":[]}");
}

// One odd value doesn't cost the player the rest of the record: each bad field falls back on its
// own, and currentLevel 1 survives beside them.
TEST(PlayerData, UnknownKeysAreIgnoredAbsentAndMistypedOnesTakeFirstRunValues) {
    LogCapture l_log;
    auto l_data = PlayerData::fromJson(
        "{ \"levelData\": [ {\"crossCollected\": true}, 3 ], \"bonus\": {\"a\": 1}, \"playSound\": \"off\", "
        "\"currentLevel\": 1, \"undoCount\": 1.5 }");
    ASSERT_TRUE(l_data);
    PlayerData l_expected;
    l_expected.currentLevel = 1;
    // The first entry lacks "unlocked", which reads as false. The 3 is not dropped but becomes a
    // locked entry without a cross, so later entries would keep their level numbers.
    l_expected.levelData = {{true, false}, {false, false}};
    EXPECT_EQ(*l_data, l_expected);
    // The unknown "bonus" and the keys that are absent don't warn; only values of the wrong type
    // do.
    EXPECT_EQ(l_log.warnings().size(), 3u) << "playSound, undoCount and the entry that is not an object";
}

TEST(PlayerDataStore, FirstRunBuildsAndSavesTheRecord) {
    MemorySettings l_settings;
    PlayerDataStore l_store{l_settings};
    l_store.load(3);
    EXPECT_EQ(l_settings.getString(KEY),
              "{\"playMusic\":true,\"playSound\":true,\"currentLevel\":0,\"zombieKillCount\":0,\"vampireKillCount\":0,"
              "\"mummyKillCount\":0,\"headWalkStepCount\":0,\"undoCount\":0,\"reviveCount\":0,\"levelData\":[" +
                  OPEN + "," + LOCKED + "," + LOCKED + "]}");
    // The new record is saved once by load itself, without a call to save.
    EXPECT_EQ(l_settings.flushCount(), 1);
    EXPECT_EQ(l_store.playerData(), PlayerData::firstRun(3));
}

TEST(PlayerDataStore, AnEmptyCatalogueLoadsWithoutEntriesAndStaysReadable) {
    MemorySettings l_settings;
    // The second pass loads what the first one left in the same settings, and must not take it for
    // a damaged record.
    for (int l_run = 0; l_run < 2; ++l_run) {
        LogCapture l_log;
        PlayerDataStore l_store{l_settings};
        l_store.load(0);
        l_store.setCurrentCross(true);
        EXPECT_TRUE(l_store.playerData().levelData.empty());
        EXPECT_EQ(l_store.playerData().currentLevel, 0);
        // Level 0 is refused too, since there is no entry that could be unlocked, and the refusal
        // adds no warning.
        EXPECT_FALSE(l_store.setCurrentLevel(0));
        EXPECT_EQ(l_log.warnings().size(), 1u) << "only the cross with no entry to hold it";
    }
    EXPECT_FALSE(l_settings.hasKey(UNREADABLE_KEY));
}

// A readable record that no longer fits the catalogue is corrected, not thrown away. Current level
// 5 with two levels becomes 1, the last one, and -3 becomes 0. Entry 0 is unlocked if it was
// locked, and missing entries are appended as locked.
TEST(PlayerDataStore, StoredRecordsAreMendedAtLoad) {
    struct Case {
        const char* what;
        std::string text;
        int count;
        int currentLevel;
        std::vector<PlayerLevelData> levels;
    };
    // The catalogue has two levels here but all three stored entries stay, so progress isn't cut
    // off when the catalogue shrinks.
    const Case l_cases[] = {
        {"current level beyond a shrunk catalogue", stored(5, OPEN + "," + CROSSED + "," + OPEN), 2, 1,
         {{false, true}, {true, true}, {false, true}}},
        {"negative current level", stored(-3, OPEN), 1, 0, {{false, true}}},
        {"entry 0 locked", stored(0, LOCKED + "," + CROSSED), 2, 0, {{false, true}, {true, true}}},
        {"levels added since", stored(1, CROSSED + "," + OPEN), 4, 1,
         {{true, true}, {false, true}, {false, false}, {false, false}}},
    };
    for (const Case& l_case : l_cases) {
        SCOPED_TRACE(l_case.what);
        MemorySettings l_settings;
        l_settings.setString(KEY, l_case.text);
        PlayerDataStore l_store{l_settings};
        l_store.load(l_case.count);
        EXPECT_EQ(l_store.playerData().currentLevel, l_case.currentLevel);
        EXPECT_EQ(l_store.playerData().levelData, l_case.levels);
        // Music off and the step count of 7 come from the stored text, which proves that load did
        // not fall back to a first run.
        EXPECT_FALSE(l_store.playerData().playMusic);
        EXPECT_EQ(l_store.playerData().headWalkStepCount, 7);
        EXPECT_EQ(l_settings.getString(KEY), l_case.text) << "mended in memory, stored with the next save";
        EXPECT_EQ(l_settings.flushCount(), 0);
    }
}

// The counts 11 and 3 must come back in the same text after a load and a save; a field missed by
// either direction would show here.
TEST(PlayerDataStore, UndoAndReviveCountsAreKeptThroughASave) {
    MemorySettings l_settings;
    l_settings.setString(KEY, stored(0, OPEN, 11, 3));
    PlayerDataStore l_store{l_settings};
    l_store.load(1);
    l_store.save();
    EXPECT_EQ(l_settings.getString(KEY), stored(0, OPEN, 11, 3));
}

// Broken JSON, a top-level value that is not an object, and an object whose levelData is absent or
// not a list are among the texts that cannot be mended. Each is copied unchanged to the second key
// before the first-run record takes its place, with one flush and one warning.
TEST(PlayerDataStore, AnUnreadableRecordIsKeptAsideAndReplacedByAFirstRun) {
    const std::string l_texts[] = {
        "{\"playMusic\":tru",
        "",
        "[1,2]",
        "{\"playMusic\":false,\"currentLevel\":2}",
        "{\"playMusic\":false,\"levelData\":{}}",
        stored(0, ""),
    };
    for (const std::string& l_text : l_texts) {
        SCOPED_TRACE(l_text);
        MemorySettings l_settings;
        l_settings.setString(KEY, l_text);
        LogCapture l_log;
        PlayerDataStore l_store{l_settings};
        l_store.load(2);
        EXPECT_EQ(l_settings.getString(UNREADABLE_KEY), l_text);
        EXPECT_EQ(l_store.playerData(), PlayerData::firstRun(2));
        EXPECT_EQ(l_settings.getString(KEY), PlayerData::firstRun(2).toJson());
        EXPECT_EQ(l_settings.flushCount(), 1);
        EXPECT_EQ(l_log.warnings().size(), 1u);
    }
}

TEST(PlayerDataStore, EveryUnreadableRecordIsKeptWithItsKindAndThePlayerIsTold) {
    MemorySettings l_settings;
    LogCapture l_log;
    // A record stored as a number, then an unreadable text, then another: three copies, none lost.
    l_settings.setInt(KEY, 42);
    // A temporary store is enough, because its results are left in the settings, which outlive it.
    // Each load also writes a first-run record under KEY, which the next line overwrites with the
    // next bad value.
    PlayerDataStore{l_settings}.load(2);
    l_settings.setString(KEY, "{\"playMusic\":tru");
    PlayerDataStore{l_settings}.load(2);
    l_settings.setString(KEY, "[]");
    PlayerDataStore l_store{l_settings};
    l_store.load(2);

    // The number is read back with getInt: the copy keeps the stored type and is not turned into
    // text.
    EXPECT_EQ(l_settings.getInt(UNREADABLE_KEY), 42);
    // A name already in use is not overwritten. The second copy gets the suffix ".2" and the third
    // ".3".
    EXPECT_EQ(l_settings.getString(std::string(UNREADABLE_KEY) + ".2"), "{\"playMusic\":tru");
    EXPECT_EQ(l_settings.getString(std::string(UNREADABLE_KEY) + ".3"), "[]");
    EXPECT_EQ(l_store.playerData(), PlayerData::firstRun(2));
    // Taking the notices also empties the list, so the same one is not given out twice. The last
    // notice must name the key that holds its copy.
    std::vector<std::string> l_notices = l_settings.takeNotices();
    ASSERT_EQ(l_notices.size(), 3u);
    EXPECT_NE(l_notices[2].find(std::string(UNREADABLE_KEY) + ".3"), std::string::npos) << l_notices[2];
    EXPECT_TRUE(l_settings.takeNotices().empty());
}

// At INT_MAX one more would overflow a signed int, which is undefined in C++, so the count stays
// there. Lowering 0 leaves 0, and raising it then gives 1.
TEST(PlayerDataStore, CountersStopAtTheirEnds) {
    int l_count = INT_MAX;
    EXPECT_EQ(raiseCount(l_count), INT_MAX);
    l_count = 0;
    EXPECT_EQ(lowerCount(l_count), 0);
    EXPECT_EQ(raiseCount(l_count), 1);
}

TEST(PlayerDataStore, OnlyUnlockedLevelsBecomeCurrentAndSave) {
    MemorySettings l_settings;
    l_settings.setString(KEY, stored(0, OPEN + "," + OPEN + "," + LOCKED));
    PlayerDataStore l_store{l_settings};
    l_store.load(3);

    // Level 2 is locked, 3 is one past the end and -1 lies before the start. A refusal changes
    // nothing in memory and saves nothing.
    for (int l_refused : {2, 3, -1}) {
        EXPECT_FALSE(l_store.setCurrentLevel(l_refused)) << l_refused;
        EXPECT_EQ(l_store.playerData().currentLevel, 0);
        EXPECT_EQ(l_settings.flushCount(), 0);
    }
    // An accepted change is saved at once, and currentLevel is the sole difference in the stored
    // text.
    EXPECT_TRUE(l_store.setCurrentLevel(1));
    EXPECT_EQ(l_store.playerData().currentLevel, 1);
    EXPECT_EQ(l_settings.flushCount(), 1);
    EXPECT_EQ(l_settings.getString(KEY), stored(1, OPEN + "," + OPEN + "," + LOCKED));
}

TEST(PlayerDataStore, TheCrossStaysInMemoryUntilTheNextSave) {
    MemorySettings l_settings;
    PlayerDataStore l_store{l_settings};
    l_store.load(2);
    // The cross goes to the entry of the current level, which is 0 after a first run.
    l_store.setCurrentCross(true);
    EXPECT_TRUE(l_store.playerData().levelData[0].crossCollected);
    EXPECT_EQ(l_settings.getString(KEY), PlayerData::firstRun(2).toJson());

    // Changing the sound setting saves the whole record, and the waiting cross is written along
    // with it. The second store then reads both from the same settings.
    l_store.setPlaySound(false);
    PlayerDataStore l_again{l_settings};
    l_again.load(2);
    EXPECT_TRUE(l_again.playerData().levelData[0].crossCollected);
    EXPECT_FALSE(l_again.playerData().playSound);
    EXPECT_TRUE(l_again.playerData().playMusic);
}

} // namespace cv
