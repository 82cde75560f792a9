#pragma once

#include <filesystem>
#include <string>

namespace cv {

// Draws every template's sprites and every animation frame by frame, labelled, into one PNG for
// review. False (with p_error) when it cannot be written.
bool writeContactSheet(const std::filesystem::path& p_contentDir, const std::filesystem::path& p_file, std::string* p_error);

} // namespace cv
