#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace cv {

// The level texts in play order and the index of the current one.
class LevelData {
public:
    // Where the shipped list lives, relative to the content folder.
    static constexpr const char* LEVEL_LIST = "levels/levels.txt";

    explicit LevelData(std::filesystem::path p_contentDir = CRYPTVIGIL_CONTENT_DIR);

    // Reads the shipped levels named in the level list; with m_loadLevelsFromDataFolder the test
    // levels then take the place of the first ones.
    void initialize();
    void loadTestLevels();

    void setCurrentLevel(int p_level) { m_currentIndex = p_level; }
    // "" with a warning when the current index is outside the list.
    std::string getCurrent() const;
    int getCount() const { return static_cast<int>(m_levelStrings.size()); }
    int getCurrentIndex() const { return m_currentIndex; }

    bool m_loadLevelsFromDataFolder = false;
    std::filesystem::path m_testLevelFolder;
    // The shipped level texts, in play order, as read by initialize().
    std::vector<std::string> m_levels;
    // Their file names in the level list, one for each of m_levels.
    std::vector<std::string> m_levelFiles;
    std::vector<std::string> m_levelStrings;
    int m_currentIndex = 0;

private:
    void readShippedLevels();

    std::filesystem::path m_contentDir;
};

} // namespace cv
