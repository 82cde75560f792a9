/*
 * Builds the catalogue of level texts and hands out the current one. initialize() reads the
 * shipped files into m_levels, copies them to m_levelStrings and, if asked, lays the test levels
 * over that copy. getCurrent() and getCount() use the copy alone, so m_levels keeps the shipped
 * texts. Nothing is decoded here.
 */
#include "levels/LevelData.h"

#include "core/Format.h"
#include "core/Log.h"
#include "levels/MyExtensions.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

namespace cv {

namespace {

std::optional<std::string> readFile(const std::filesystem::path& p_path) {
    std::error_code l_error;
    // The error_code form gives false on a failed lookup instead of throwing; a folder is turned
    // away here too.
    if (!std::filesystem::is_regular_file(p_path, l_error)) return std::nullopt;
    std::ifstream l_in(p_path, std::ios::binary);
    if (!l_in) return std::nullopt;
    std::ostringstream l_text;
    l_text << l_in.rdbuf();
    // Only the input stream is tested, so an empty file gives an empty text and not nullopt.
    if (l_in.bad()) return std::nullopt;
    return l_text.str();
}

std::string trimmed(const std::string& p_line) {
    const char* WHITE = " \t\r\n";
    std::size_t l_first = p_line.find_first_not_of(WHITE);
    if (l_first == std::string::npos) return "";
    return p_line.substr(l_first, p_line.find_last_not_of(WHITE) - l_first + 1);
}

} // namespace

LevelData::LevelData(std::filesystem::path p_contentDir) : m_contentDir(std::move(p_contentDir)) {}

void LevelData::initialize() {
    readShippedLevels();
    m_levelStrings = m_levels;
    if (m_loadLevelsFromDataFolder) loadTestLevels();
}

void LevelData::readShippedLevels() {
    m_levels.clear();
    m_levelFiles.clear();
    std::filesystem::path l_listPath = m_contentDir / LEVEL_LIST;
    std::optional<std::string> l_list = readFile(l_listPath);
    if (!l_list) {
        Log::warning(format("Level list {0} cannot be read", l_listPath.string()));
        return;
    }
    std::istringstream l_lines(*l_list);
    std::string l_line;
    while (std::getline(l_lines, l_line)) {
        std::string l_name = trimmed(l_line);
        if (l_name.empty() || l_name.front() == '#') continue;
        // Names are taken relative to the folder of the list, not to m_contentDir.
        std::filesystem::path l_path = l_listPath.parent_path() / l_name;
        std::optional<std::string> l_text = readFile(l_path);
        if (!l_text) {
            Log::warning(format("Level file {0} cannot be read; it is left out", l_path.string()));
            continue;
        }
        // Text and name are added together, after a successful read, so both lists share their
        // indices.
        m_levels.push_back(std::move(*l_text));
        m_levelFiles.push_back(l_name);
    }
}

void LevelData::loadTestLevels() {
    std::error_code l_error;
    std::vector<std::string> l_names;
    for (std::filesystem::directory_iterator l_it(m_testLevelFolder, l_error), l_end; !l_error && l_it != l_end;
         l_it.increment(l_error)) {
        std::string l_name = l_it->path().filename().string();
        if (l_name.empty() || l_name.front() == '.' || l_name.find(".meta") != std::string::npos) continue;
        l_names.push_back(std::move(l_name));
    }
    // Set when opening the folder or stepping through it failed; names gathered up to then are
    // dropped.
    if (l_error) {
        Log::warning(format("Test level folder {0} cannot be listed: {1}", m_testLevelFolder.string(), l_error.message()));
        return;
    }

    std::vector<std::string> l_kept;
    for (const std::string& l_name : MyExtensions::CustomSort(std::move(l_names))) {
        std::optional<std::string> l_text = readFile(m_testLevelFolder / l_name);
        if (!l_text || l_text->empty() || l_text->find("level") == std::string::npos) {
            Log::warning(format("Test level {0} is unreadable or not a level; skipped", l_name));
            continue;
        }
        l_kept.push_back(std::move(*l_text));
    }

    // More test levels than entries replace the whole catalogue. Otherwise they overwrite its
    // start: three over ten leave ten, the last seven unchanged.
    if (m_levelStrings.size() < l_kept.size()) {
        m_levelStrings = std::move(l_kept);
        return;
    }
    for (std::size_t i = 0; i < l_kept.size(); ++i) m_levelStrings[i] = std::move(l_kept[i]);
}

std::string LevelData::getCurrent() const {
    // The range is checked here because setCurrentLevel() accepts every index.
    if (m_currentIndex < 0 || m_currentIndex >= getCount()) {
        Log::warning(format("No level {0}; the catalogue holds {1}", m_currentIndex, getCount()));
        return "";
    }
    return m_levelStrings[static_cast<std::size_t>(m_currentIndex)];
}

} // namespace cv
