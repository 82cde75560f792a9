/*
 * Collects sprite rectangles from the atlas files of a folder tree into one map, which lookups and
 * the sheet list then read. Loading adds to what the map already holds, and an id met again
 * replaces the earlier entry. A malformed file costs only its own sprites.
 */
#include "core/SpriteAtlas.h"

#include "core/JsonRead.h"
#include "core/Log.h"

#include <fstream>
#include <set>
#include <sstream>

namespace cv {

void SpriteAtlas::loadFolder(const std::filesystem::path& p_folder, const std::filesystem::path& p_contentDir) {
    std::error_code l_error;
    if (!std::filesystem::is_directory(p_folder, l_error)) return;
    std::vector<std::filesystem::path> l_files;
    for (const auto& l_entry : std::filesystem::recursive_directory_iterator(p_folder, l_error)) {
        std::string l_name = l_entry.path().filename().string();
        // The suffix is 11 characters long, so a file named just ".atlas.json" is left out.
        if (l_name.size() > 11 && l_name.ends_with(".atlas.json")) l_files.push_back(l_entry.path());
    }
    // Directory iteration has no fixed order; sorting settles which file wins when two define the
    // same id.
    std::sort(l_files.begin(), l_files.end());
    for (const auto& l_file : l_files) {
        std::ifstream l_in(l_file);
        std::stringstream l_text;
        l_text << l_in.rdbuf();
        // With exceptions off, broken text gives a discarded value, which the next check catches.
        auto l_json = nlohmann::json::parse(l_text.str(), nullptr, false);
        if (l_json.is_discarded() || !l_json.is_object() || !l_json.contains("sprites") || !l_json["sprites"].is_object()) {
            Log::warning("Sprite atlas " + l_file.string() + " could not be read");
            continue;
        }
        std::string l_image = json::stringOr(l_json, "image", "");
        // The image is named relative to its atlas file: "b.png" beside content/ui/a.atlas.json
        // becomes "ui/b.png".
        std::string l_sheet = std::filesystem::relative(l_file.parent_path() / l_image, p_contentDir).generic_string();
        for (const auto& [l_id, l_s] : l_json["sprites"].items()) {
            SpriteInfo l_info;
            l_info.sheet = l_sheet;
            l_info.x = json::intOr(l_s, "x", 0);
            l_info.y = json::intOr(l_s, "y", 0);
            l_info.w = json::intOr(l_s, "w", 0);
            l_info.h = json::intOr(l_s, "h", 0);
            // The pivot defaults to the centre, so a width of 15 gives 7.5.
            l_info.pivotX = json::floatOr(l_s, "pivotX", l_info.w * 0.5f);
            l_info.pivotY = json::floatOr(l_s, "pivotY", l_info.h * 0.5f);
            if (l_s.contains("border") && l_s["border"].is_array()) {
                for (size_t i = 0; i < 4; ++i) l_info.border[i] = static_cast<int>(json::numberAt(l_s["border"], i, 0));
            }
            m_sprites[l_id] = l_info;
        }
    }
}

const SpriteInfo* SpriteAtlas::find(const std::string& p_id) const {
    auto l_it = m_sprites.find(p_id);
    return l_it == m_sprites.end() ? nullptr : &l_it->second;
}

// The set drops repeats and leaves the paths sorted.
std::vector<std::string> SpriteAtlas::sheets() const {
    std::set<std::string> l_set;
    for (const auto& [l_id, l_info] : m_sprites) l_set.insert(l_info.sheet);
    return {l_set.begin(), l_set.end()};
}

} // namespace cv
