/*
 * Checks how a level catalogue is put together from files on disk. Helpers build throwaway folders
 * with tiny level texts and a levels.txt, a LevelData is pointed at them, and initialize() reads
 * them into m_levelStrings, which the tests compare slot by slot. The later tests also switch on a
 * second folder, whose files are laid over the shipped ones. Folders and options must be in place
 * before initialize(), and a LogCapture must exist before the call whose warnings it counts.
 */
#include "levels/LevelData.h"
#include "levels/MyExtensions.h"

#include "core/Log.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace cv {

namespace fs = std::filesystem;

namespace {

// The process id keeps test programs running at the same time out of each other's folders. A
// second call with the same name wipes the first folder, so folders needed together must have
// different names.
fs::path freshFolder(const std::string& p_name) {
    fs::path l_dir = fs::temp_directory_path() / ("cryptvigil-levels-" + p_name + "-" + std::to_string(::getpid()));
    fs::remove_all(l_dir);
    fs::create_directories(l_dir);
    return l_dir;
}

// Binary mode keeps line ends such as "\r\n" exactly as given. The stream is a temporary, so the
// file is flushed and closed before the next statement reads it.
void write(const fs::path& p_path, const std::string& p_text) {
    fs::create_directories(p_path.parent_path());
    std::ofstream(p_path, std::ios::binary) << p_text;
}

std::string levelText(const std::string& p_tag) { return "{\"level\":{\"name\":\"" + p_tag + "\"}}"; }

// A content folder shipping p_count levels "shipped0" ... in play order.
fs::path contentWith(const std::string& p_name, int p_count) {
    // For p_count 2 the list names L0.json and L1.json, holding "shipped0" and "shipped1", so a
    // slot's number can be read from its text.
    fs::path l_content = freshFolder(p_name);
    std::string l_list = "# play order\n";
    for (int i = 0; i < p_count; ++i) {
        write(l_content / "levels" / ("L" + std::to_string(i) + ".json"), levelText("shipped" + std::to_string(i)));
        l_list += "L" + std::to_string(i) + ".json\n";
    }
    write(l_content / "levels" / "levels.txt", l_list);
    return l_content;
}

} // namespace

// Digit runs compare as numbers, so a2 comes before a10. The padding goes in front of text: "a"
// next to "ba" becomes U+FFFF then "a", which sorts after "ba".
TEST(CustomSort, OrdersFileNamesNaturally) {
    struct Case {
        std::vector<std::string> names;
        std::vector<std::string> sorted;
    };
    const Case l_cases[] = {
        {{"b1", "a10", "a2"}, {"a2", "a10", "b1"}},
        {{"level10.json", "level9.json", "level100.json"}, {"level9.json", "level10.json", "level100.json"}},
        // Text runs are padded with U+FFFF, so a shorter run sorts after a longer one ...
        {{"a", "ba"}, {"ba", "a"}},
        // ... and above every real character, non-ASCII ones too (lengths count characters, not bytes).
        {{"a", "\xC3\xBF" "a", "ba"}, {"ba", "\xC3\xBF" "a", "a"}},
        {{}, {}},
    };
    for (const Case& l_case : l_cases) EXPECT_EQ(MyExtensions::CustomSort(l_case.names), l_case.sorted);
}

TEST(LevelData, ReadsTheShippedLevelsInListOrder) {
    fs::path l_content = freshFolder("shipped");
    write(l_content / "levels" / "first.json", levelText("first"));
    write(l_content / "levels" / "london" / "second.json", levelText("second"));
    // Covers a comment, a blank line, spaces and a carriage return around a name, a file that does
    // not exist and an entry commented out. Only two names lead to a text, and second.json comes
    // first because the list says so.
    write(l_content / "levels" / "levels.txt",
          "# The shipped levels\n\n  london/second.json  \r\nmissing.json\n#first.json\nfirst.json\n");
    LevelData l_data{l_content};
    LogCapture l_log;
    l_data.initialize();

    ASSERT_EQ(l_data.getCount(), 2);
    EXPECT_EQ(l_data.m_levelStrings[0], levelText("second"));
    EXPECT_EQ(l_data.m_levelStrings[1], levelText("first"));
    // Exactly one warning also means that comments and blank lines are passed over silently.
    ASSERT_EQ(l_log.warnings().size(), 1u);
    EXPECT_NE(l_log.warnings()[0].find("missing.json"), std::string::npos);

    l_data.setCurrentLevel(1);
    EXPECT_EQ(l_data.getCurrentIndex(), 1);
    EXPECT_EQ(l_data.getCurrent(), levelText("first"));
}

TEST(LevelData, AnIndexOutsideTheListGivesNoTextAndAWarning) {
    LevelData l_data{contentWith("outside", 2)};
    l_data.initialize();
    // With two levels the valid indexes are 0 and 1, so -1 and 2 are the nearest ones outside.
    // Each gets its own LogCapture, so the count covers one index only.
    for (int l_index : {-1, 2}) {
        LogCapture l_log;
        l_data.setCurrentLevel(l_index);
        EXPECT_EQ(l_data.getCurrent(), "");
        EXPECT_EQ(l_log.warnings().size(), 1u);
    }
}

TEST(LevelData, AMissingLevelListLeavesTheCatalogueEmpty) {
    LevelData l_data{freshFolder("nolist")};
    LogCapture l_log;
    l_data.initialize();
    EXPECT_EQ(l_data.getCount(), 0);
    EXPECT_EQ(l_log.warnings().size(), 1u);
}

class TestLevels : public ::testing::Test {
protected:
    // Shipped levels from a content folder, test levels from a folder the test fills.
    LevelData catalogue(const std::string& p_name, int p_shipped) {
        // The "-tests" suffix keeps this folder apart from the content folder made next, which
        // would otherwise wipe it.
        m_testFolder = freshFolder(p_name + "-tests");
        LevelData l_data{contentWith(p_name, p_shipped)};
        l_data.m_loadLevelsFromDataFolder = true;
        l_data.m_testLevelFolder = m_testFolder;
        // Returned before initialize(), so that a test can still fill or remove the test folder.
        return l_data;
    }
    // Needs catalogue() to have run, since m_testFolder is an empty path until then. The numbers
    // have no leading zeros, so t10 follows t9 only in natural order.
    void addTestLevels(int p_count) {
        for (int i = 0; i < p_count; ++i) write(m_testFolder / ("t" + std::to_string(i) + ".json"), levelText("test" + std::to_string(i)));
    }

    fs::path m_testFolder;
};

TEST_F(TestLevels, FewerTestLevelsOverwriteTheFirstShippedOnes) {
    LevelData l_data = catalogue("five", 40);
    addTestLevels(5);
    l_data.initialize();
    ASSERT_EQ(l_data.getCount(), 40);
    // Five files take slots 0 to 4, and the remaining 35 keep their shipped text.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(l_data.m_levelStrings[i], levelText("test" + std::to_string(i)));
    for (int i = 5; i < 40; ++i) EXPECT_EQ(l_data.m_levelStrings[i], levelText("shipped" + std::to_string(i)));
}

TEST_F(TestLevels, MoreTestLevelsReplaceTheWholeCatalogueInNaturalOrder) {
    LevelData l_data = catalogue("fifty", 40);
    addTestLevels(50);
    l_data.initialize();
    ASSERT_EQ(l_data.getCount(), 50);
    // A plain text sort would put t10 at index 2, right after t1.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(l_data.m_levelStrings[i], levelText("test" + std::to_string(i))) << i;
}

TEST_F(TestLevels, HiddenMetaEmptyAndNonLevelFilesAreSkipped) {
    LevelData l_data = catalogue("skipped", 3);
    write(m_testFolder / ".hidden.json", levelText("hidden"));
    write(m_testFolder / "t0.json.meta", levelText("meta"));
    write(m_testFolder / "t1.json", "");
    write(m_testFolder / "t2.json", "{\"notes\":\"no map here\"}");
    // A folder with a level's file name must not be read as a level.
    fs::create_directories(m_testFolder / "t3.json");
    write(m_testFolder / "t4.json", levelText("kept"));
    l_data.initialize();
    // Skipped files use up no slot: t4.json is the only one kept, so it lands in slot 0 and not in
    // slot 4.
    EXPECT_EQ(l_data.m_levelStrings,
              (std::vector<std::string>{levelText("kept"), levelText("shipped1"), levelText("shipped2")}));
}

TEST_F(TestLevels, AFolderWithNothingUsableLeavesTheShippedLevels) {
    LevelData l_data = catalogue("nothing", 2);
    write(m_testFolder / ".DS_Store", "level");
    write(m_testFolder / "a.meta", "level");
    l_data.initialize();
    // m_levels holds the shipped texts, so equality means nothing was laid over them.
    EXPECT_EQ(l_data.m_levelStrings, l_data.m_levels);
    EXPECT_EQ(l_data.getCount(), 2);
}

TEST_F(TestLevels, AMissingFolderIsAWarning) {
    LevelData l_data = catalogue("gone", 2);
    // catalogue() has created the folder, so it has to be removed again before initialize() looks
    // for it.
    fs::remove_all(m_testFolder);
    LogCapture l_log;
    l_data.initialize();
    EXPECT_EQ(l_data.getCount(), 2);
    EXPECT_EQ(l_log.warnings().size(), 1u);
}

} // namespace cv
