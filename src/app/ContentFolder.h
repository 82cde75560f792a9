#pragma once

#include <filesystem>

namespace cv {

// Where the game's content lives: $CRYPTVIGIL_CONTENT when set, else the source tree's content
// folder the build was made from, else "content" next to the executable's folder.
std::filesystem::path contentFolder();

} // namespace cv
