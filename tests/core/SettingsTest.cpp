#include "core/FileSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace cv {

namespace {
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
        l_settings.setBeforeRenameHook([] { throw std::runtime_error("power cut"); });
        EXPECT_THROW(l_settings.flush(), std::runtime_error);
    }
    FileSettings l_after{l_file};
    EXPECT_EQ(l_after.getInt("level"), 1);
}

TEST(FileSettings, UnreadableFileStartsEmptyWithAWarning) {
    auto l_file = freshFolder("garbage") / "prefs.json";
    std::ofstream(l_file) << "{not json";
    FileSettings l_settings{l_file};
    EXPECT_FALSE(l_settings.hasKey("anything"));
}

} // namespace cv
