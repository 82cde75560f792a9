/*
 * Checks that stored settings survive restarts, crashes, damaged files and a second running game.
 * Most tests write a file, open FileSettings on it inside a block, and open it again after the
 * block to see what really reached the disk. The blocks matter, because an open FileSettings holds
 * a lock on its folder until it is destroyed. Values are changed in memory and reach the file
 * through flush, which writes a temporary file and renames it over the old one.
 */
#include "core/FileSettings.h"

#include "core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <stdexcept>
#include <vector>

namespace cv {

namespace {
// Each test passes its own name, and the process id keeps test programs running side by side
// apart. Anything left under that name is removed first, so a test starts with an empty folder.
std::filesystem::path freshFolder(const char* p_name) {
    auto l_dir = std::filesystem::temp_directory_path() / ("cryptvigil-" + std::string(p_name) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(l_dir);
    std::filesystem::create_directories(l_dir);
    return l_dir;
}
} // namespace

TEST(FileSettings, ValuesSurviveAReload) {
    auto l_file = freshFolder("reload") / "prefs.json";
    {
        FileSettings l_settings{l_file};
        l_settings.setInt("sessionNumber", 7);
        l_settings.setFloat("volume", 0.5f);
        l_settings.setString("PLAYER_DATA_1.0", "{\"playMusic\":true}");
        ASSERT_TRUE(l_settings.flush());
    }
    FileSettings l_again{l_file};
    EXPECT_EQ(l_again.getInt("sessionNumber"), 7);
    EXPECT_FLOAT_EQ(l_again.getFloat("volume"), 0.5f);
    EXPECT_EQ(l_again.getString("PLAYER_DATA_1.0"), "{\"playMusic\":true}");
    EXPECT_FALSE(l_again.hasKey("missing"));
    // A missing key gives the caller's default.
    EXPECT_EQ(l_again.getInt("missing", 3), 3);
}

TEST(FileSettings, CrashBetweenWriteAndRenameKeepsTheOldFile) {
    auto l_file = freshFolder("crash") / "prefs.json";
    {
        FileSettings l_settings{l_file};
        l_settings.setInt("level", 1);
        ASSERT_TRUE(l_settings.flush());
    }
    {
        FileSettings l_settings{l_file};
        l_settings.setInt("level", 2);
        // The hook runs when the new text is written but not yet renamed into place, which makes
        // it stand for a crash at that moment.
        l_settings.setBeforeRenameHook([] { throw std::runtime_error("power cut"); });
        EXPECT_THROW(l_settings.flush(), std::runtime_error);
    }
    FileSettings l_after{l_file};
    // The value 2 was only in the temporary file and in memory, so the old file still answers with
    // 1, also after the failed settings object is gone.
    EXPECT_EQ(l_after.getInt("level"), 1);
}

// Binary mode keeps the bytes as they are, so damaged content can be compared exactly.
std::string readAll(const std::filesystem::path& p_file) {
    std::ifstream l_in(p_file, std::ios::binary);
    return {std::istreambuf_iterator<char>(l_in), std::istreambuf_iterator<char>()};
}

std::vector<std::filesystem::path> keptAsideIn(const std::filesystem::path& p_folder) {
    std::vector<std::filesystem::path> l_found;
    for (const auto& l_entry : std::filesystem::directory_iterator(p_folder))
        if (l_entry.path().filename().string().find(".unreadable-") != std::string::npos) l_found.push_back(l_entry.path());
    return l_found;
}

TEST(FileSettings, AnUnreadableFileIsMovedAsideWholeBeforeAnythingIsWritten) {
    const std::string l_good = "{\"PLAYER_DATA_1.0\": \"{\\\"currentLevel\\\":3}\", \"sessionNumber\": 4}";
    // Five kinds of damage: the closing brace cut off, a byte that is not valid UTF-8, an empty
    // file, NUL bytes in the middle, and valid JSON that is not an object. The length 8 is given
    // because a plain C string would end at the first NUL.
    const std::string l_broken[] = {l_good.substr(0, l_good.size() - 1), "{\"a\": \"\xff\"}", "",
                                    std::string("{\"a\":\0\0}", 8), "[1, 2]"};
    for (const std::string& l_text : l_broken) {
        SCOPED_TRACE(l_text);
        auto l_folder = freshFolder("aside");
        auto l_file = l_folder / "prefs.json";
        std::ofstream(l_file, std::ios::binary) << l_text;
        LogCapture l_log;
        FileSettings l_settings{l_file};
        // Nothing is rescued from a damaged file, even where most of it could be read: the first
        // text holds a sessionNumber of 4, and it still counts as missing.
        EXPECT_FALSE(l_settings.hasKey("sessionNumber"));
        ASSERT_TRUE(l_settings.keptAside().has_value());
        l_settings.setInt("sessionNumber", 1);
        ASSERT_TRUE(l_settings.flush());
        // The old bytes are where the notice says, untouched by the write.
        EXPECT_EQ(readAll(*l_settings.keptAside()), l_text);
        std::vector<std::string> l_notices = l_settings.takeNotices();
        ASSERT_EQ(l_notices.size(), 1u);
        EXPECT_NE(l_notices[0].find(l_settings.keptAside()->string()), std::string::npos);
        // The write that followed made no further copy.
        EXPECT_EQ(keptAsideIn(l_folder).size(), 1u);
    }
}

TEST(FileSettings, ASecondUnreadableFileNeverReplacesTheFirstCopy) {
    auto l_folder = freshFolder("twice");
    auto l_file = l_folder / "prefs.json";
    LogCapture l_log;
    // Opening moves the bad file aside, which frees the name for the second one. Each settings
    // object lives in its own block, so it is gone before the next one opens.
    std::ofstream(l_file) << "{first";
    { FileSettings l_settings{l_file}; }
    std::ofstream(l_file) << "{second";
    { FileSettings l_settings{l_file}; }
    std::vector<std::string> l_copies;
    for (const auto& l_path : keptAsideIn(l_folder)) l_copies.push_back(readAll(l_path));
    // A directory is listed in no particular order, so the copies are sorted before they are
    // compared.
    std::sort(l_copies.begin(), l_copies.end());
    EXPECT_EQ(l_copies, (std::vector<std::string>{"{first", "{second"}));
}

TEST(FileSettings, ValuesOfOtherKindsAreKeptAsTextAndRefusedAsNumbers) {
    auto l_file = freshFolder("kinds") / "prefs.json";
    // The first number is too large for an int and the second for a float, while the last is the
    // largest int and must still be read as a number.
    std::ofstream(l_file) << R"({"record": {"a": 1}, "huge": 99999999999, "far": 1e300, "flag": true, "count": 2147483647})";
    LogCapture l_log;
    FileSettings l_settings{l_file};
    EXPECT_EQ(l_settings.getString("record"), R"({"a":1})");
    // A value that does not fit is not cut down to size: the caller's default comes back and a
    // warning says so.
    EXPECT_EQ(l_settings.getInt("huge", 7), 7);
    EXPECT_TRUE(l_log.hasWarning("Stored setting \"huge\" is a text, not an integer; the default is used"));
    EXPECT_FLOAT_EQ(l_settings.getFloat("far", 0.5f), 0.5f);
    EXPECT_EQ(l_settings.getString("flag"), "true");
    EXPECT_EQ(l_settings.getInt("count"), 2147483647);
    EXPECT_FALSE(l_settings.keptAside().has_value());
    ASSERT_TRUE(l_settings.flush());
    FileSettings l_again{l_file};
    // The text forms are written back as well, so a value that could not be used as a number is
    // not lost by saving.
    EXPECT_EQ(l_again.getString("record"), R"({"a":1})");
    EXPECT_EQ(l_again.getString("huge"), "99999999999");
}

TEST(FileSettings, ASecondGameOnTheFolderReadsButNeverWrites) {
    auto l_file = freshFolder("lock") / "prefs.json";
    {
        // The first object must stay alive for the rest of this block, because it holds the lock
        // that the second one runs into.
        FileSettings l_first{l_file};
        l_first.setInt("level", 1);
        ASSERT_TRUE(l_first.flush());
        LogCapture l_log;
        FileSettings l_second{l_file};
        EXPECT_FALSE(l_second.canSave());
        EXPECT_EQ(l_second.getInt("level"), 1);
        EXPECT_EQ(l_second.takeNotices().size(), 1u);
        l_second.setInt("level", 2);
        // The change stays in the second game's memory; flush reports failure and leaves the file
        // alone.
        EXPECT_FALSE(l_second.flush());
        // The lock belongs to the folder, not to one file, so another file name in it cannot be
        // saved either.
        EXPECT_EQ(FileSettings(l_file.parent_path() / "other.json").canSave(), false);
    }
    FileSettings l_after{l_file};
    // With the first game closed, the lock is free again and saving works.
    EXPECT_TRUE(l_after.canSave());
    EXPECT_EQ(l_after.getInt("level"), 1);
}

TEST(FileSettings, EachWriteHasATemporaryFileOfItsOwn) {
    auto l_file = freshFolder("temp") / "prefs.json";
    // A second write that runs while the first is between its sync and its rename.
    ASSERT_TRUE(writeFileAtomically(l_file, "first", [&] { EXPECT_TRUE(writeFileAtomically(l_file, "second")); }));
    EXPECT_EQ(readAll(l_file), "first");
    for (const auto& l_entry : std::filesystem::directory_iterator(l_file.parent_path()))
        EXPECT_EQ(l_entry.path().filename(), "prefs.json");
}

TEST(FileSettings, ATemporaryFileLeftByACrashIsClearedAtTheNextStart) {
    auto l_file = freshFolder("stale") / "prefs.json";
    {
        FileSettings l_settings{l_file};
        l_settings.setBeforeRenameHook([] { throw std::runtime_error("power cut"); });
        // No earlier file exists here, so the interrupted write leaves nothing but its temporary
        // file.
        EXPECT_THROW(l_settings.flush(), std::runtime_error);
    }
    FileSettings l_next{l_file};
    // Opening alone does the clearing, with no flush needed. The folder is empty while l_next is
    // still open, so its lock leaves no file there either.
    EXPECT_TRUE(std::filesystem::is_empty(l_file.parent_path()));
}

} // namespace cv
