#include "core/FileSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace cv {

// The browser copies the saves to IndexedDB from this hook: it must see every write that reached
// the file, and none that did not.
TEST(FileSettingsWriteHook, RunsAfterEachWriteThatReachedTheFileOnly) {
    auto l_dir = std::filesystem::temp_directory_path() / ("cryptvigil-hook-" + std::to_string(::getpid()));
    std::filesystem::remove_all(l_dir);
    std::filesystem::create_directories(l_dir);
    FileSettings l_settings{l_dir / "prefs.json"};
    std::string l_seen;
    l_settings.setAfterWriteHook([&] {
        std::ifstream l_in(l_dir / "prefs.json");
        l_seen.assign(std::istreambuf_iterator<char>(l_in), {});
    });
    l_settings.setInt("level", 3);
    ASSERT_TRUE(l_settings.flush());
    EXPECT_NE(l_seen.find("\"level\": 3"), std::string::npos) << l_seen;

    // A file where its folder should be: the write fails and the hook stays quiet.
    std::ofstream(l_dir / "not-a-folder") << "x";
    FileSettings l_blocked{l_dir / "not-a-folder" / "prefs.json"};
    int l_calls = 0;
    l_blocked.setAfterWriteHook([&] { ++l_calls; });
    l_blocked.setInt("level", 4);
    EXPECT_FALSE(l_blocked.flush());
    EXPECT_EQ(l_calls, 0);
    std::filesystem::remove_all(l_dir);
}

} // namespace cv
