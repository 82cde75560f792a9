/*
 * Runs the built game as a child process through the shell and judges it from outside, by its exit
 * code and by the screenshot it writes. SDL's dummy video and audio drivers let it run without a
 * display or sound device. Both tests need CRYPTVIGIL_BUILD_DIR in the environment to find the
 * program, and both point the game's preferences at a temporary path that they remove at the end.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace {

// Runs the real game for 60 frames on SDL's dummy video driver and looks at the last frame.
TEST(PlaySmoke, SixtyFramesOfALevelDrawSomething) {
    const char* l_build = std::getenv("CRYPTVIGIL_BUILD_DIR");
    ASSERT_NE(l_build, nullptr) << "run through ctest";
    std::filesystem::path l_level = std::filesystem::path(CRYPTVIGIL_CONTENT_DIR) / ".." / "tests" / "platform" / "smoke_level.json";
    // The process id in the temporary names keeps two test runs on one machine from sharing a
    // screenshot or preferences.
    std::filesystem::path l_shot = std::filesystem::temp_directory_path() / ("cryptvigil-smoke-" + std::to_string(::getpid()) + ".png");
    std::filesystem::path l_prefs = std::filesystem::temp_directory_path() / ("cryptvigil-smoke-prefs-" + std::to_string(::getpid()));
    std::string l_command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy CRYPTVIGIL_PREFS='" + l_prefs.string() + "' '" +
                            std::string(l_build) + "/cryptvigil' play '" + l_level.string() + "' --frames 60 --screenshot '" +
                            l_shot.string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(l_command.c_str()), 0) << l_command;

    SDL_Surface* l_loaded = IMG_Load(l_shot.string().c_str());
    ASSERT_NE(l_loaded, nullptr) << IMG_GetError();
    // With four bytes to a pixel after this conversion, whatever format the picture was loaded in,
    // the Uint32 cast below reads whole pixels.
    SDL_Surface* l_image = SDL_ConvertSurfaceFormat(l_loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(l_loaded);
    std::set<Uint32> l_colours;
    auto* l_pixels = static_cast<Uint32*>(l_image->pixels);
    // Every third pixel of every third row is sampled. The pitch is a row's length in bytes and
    // may include padding, so pitch / 4, not the width, steps from row to row.
    for (int y = 0; y < l_image->h; y += 3)
        for (int x = 0; x < l_image->w; x += 3) l_colours.insert(l_pixels[y * (l_image->pitch / 4) + x]);
    EXPECT_GT(l_image->w, 0);
    SDL_FreeSurface(l_image);
    EXPECT_GT(l_colours.size(), 20u) << "the frame looks blank";
    std::filesystem::remove(l_shot);
    std::filesystem::remove_all(l_prefs);
}

// Play's options and a level file need no command word in front of them.
TEST(PlaySmoke, PlaysOptionsAndALevelFileWorkWithoutTheWordPlay) {
    const char* l_build = std::getenv("CRYPTVIGIL_BUILD_DIR");
    ASSERT_NE(l_build, nullptr) << "run through ctest";
    std::filesystem::path l_level = std::filesystem::path(CRYPTVIGIL_CONTENT_DIR) / ".." / "tests" / "platform" / "smoke_level.json";
    std::filesystem::path l_prefs = std::filesystem::temp_directory_path() / ("cryptvigil-args-prefs-" + std::to_string(::getpid()));
    const std::string l_run = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy CRYPTVIGIL_PREFS='" + l_prefs.string() + "' '" +
                              std::string(l_build) + "/cryptvigil' ";
    for (const std::string& l_args : {std::string("--level 3 --frames 1"), std::string("--frames 1"),
                                      "'" + l_level.string() + "' --frames 1"}) {
        std::string l_command = l_run + l_args + " >/dev/null 2>&1";
        EXPECT_EQ(std::system(l_command.c_str()), 0) << l_command;
    }
    // An unknown option must end in a failing exit code and not fall through to starting a game.
    EXPECT_NE(std::system((l_run + "--no-such-option >/dev/null 2>&1").c_str()), 0);
    std::filesystem::remove_all(l_prefs);
}

} // namespace
