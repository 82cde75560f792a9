#pragma once

// The shipped catalogue as the tests that play every level read it.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace cv::test {

inline std::string readText(const std::filesystem::path& p_path) {
    std::ifstream l_in(p_path, std::ios::binary);
    std::ostringstream l_text;
    l_text << l_in.rdbuf();
    return l_text.str();
}

// The file names of levels.txt in order, comments and blank lines skipped.
inline std::vector<std::string> listedLevels() {
    std::vector<std::string> l_names;
    std::istringstream l_lines(readText(std::filesystem::path(CRYPTVIGIL_CONTENT_DIR) / "levels" / "levels.txt"));
    for (std::string l_line; std::getline(l_lines, l_line);) {
        l_line.erase(0, l_line.find_first_not_of(" \t\r"));
        l_line.erase(l_line.find_last_not_of(" \t\r") + 1);
        if (!l_line.empty() && l_line[0] != '#') l_names.push_back(l_line);
    }
    return l_names;
}

// A test name from a level file's stem: letters and digits, the rest '_'.
inline std::string levelTestName(const std::filesystem::path& p_level) {
    std::string l_name = p_level.stem().string();
    std::replace_if(l_name.begin(), l_name.end(), [](char p_c) { return !std::isalnum(static_cast<unsigned char>(p_c)); }, '_');
    return l_name;
}

} // namespace cv::test
