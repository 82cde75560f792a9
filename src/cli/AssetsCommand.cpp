/*
 * Reports on the game content on disk in one of three ways: a manifest of templates and audio, a
 * map from placed templates to the levels that hold them, or a list of references that lead
 * nowhere. runAssetsCommand picks the report from the options and prints it. All three begin with
 * the same sorted walk over the template files. The manifest and the check then load each template
 * through Resources under a "Prefabs/" path and recurse through its components, while the usage
 * report takes just the template file names and decodes the levels instead.
 */
#include "cli/AssetsCommand.h"

#include "core/JsonRead.h"
#include "core/Resources.h"
#include "levels/Level.h"
#include "levels/LevelData.h"
#include "levels/TileId.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace cv {

namespace {

namespace fs = std::filesystem;

// Setting keys whose values are sprite ids, and those whose values are other templates.
const std::set<std::string> SPRITE_KEYS = {"sprite", "m_topSprite", "m_middleSprite", "m_bottomSprite",
                                           "m_interiorSprite"};
// Keys whose value is an array of sprite ids. They are kept apart from SPRITE_KEYS because
// checkContent has to handle them before it skips values that are not strings.
const std::set<std::string> SPRITE_LIST_KEYS = {"m_middleSprites"};

// A missing templates folder gives an empty list: is_directory with an error code returns false
// instead of throwing.
std::vector<fs::path> templateFiles(const fs::path& p_contentDir) {
    std::vector<fs::path> l_files;
    std::error_code l_error;
    fs::path l_root = p_contentDir / "templates";
    if (!fs::is_directory(l_root, l_error)) return l_files;
    for (const auto& l_entry : fs::recursive_directory_iterator(l_root, l_error))
        if (l_entry.is_regular_file() && l_entry.path().extension() == ".json") l_files.push_back(l_entry.path());
    // Directory iteration has no specified order; sorting keeps the manifest and the problem list
    // the same from one machine to the next.
    std::sort(l_files.begin(), l_files.end());
    return l_files;
}

// Calls p_visit(component settings) for every component of the node tree.
template <typename Visit>
void eachComponent(const nlohmann::json& p_node, Visit&& p_visit) {
    // The components of a node come before those of its children, depth first. A missing or
    // malformed list is passed over, and the children are still visited.
    if (auto l_c = p_node.find("components"); l_c != p_node.end() && l_c->is_array())
        for (const auto& l_settings : *l_c)
            if (l_settings.is_object()) p_visit(l_settings);
    if (auto l_children = p_node.find("children"); l_children != p_node.end() && l_children->is_array())
        for (const auto& l_child : *l_children)
            if (l_child.is_object()) eachComponent(l_child, p_visit);
}

// Collects the assets of the SpriteAnimation components in the order first met, each once. The
// linear search keeps that order, which a set would lose: components listing a, b and b, c give a,
// b, c.
std::vector<std::string> animationAssets(const nlohmann::json& p_template) {
    std::vector<std::string> l_assets;
    eachComponent(p_template, [&](const nlohmann::json& p_settings) {
        if (json::stringOr(p_settings, "type", "") != "SpriteAnimation") return;
        for (const std::string& l_asset : json::stringsOr(p_settings, "assets"))
            if (std::find(l_assets.begin(), l_assets.end(), l_asset) == l_assets.end()) l_assets.push_back(l_asset);
    });
    return l_assets;
}

// Templates a placed one brings into the level by name.
const std::map<std::string, std::string> BROUGHT_ALONG = {{"HolyWaterJarMC", "HolyWaterMC"}};

// Folders whose templates get a row in the usage report. The whole relative parent path is
// compared, so a template in entity/sub does not match "entity".
const std::vector<std::string> PLACED_FOLDERS = {"entity", "tile"};

} // namespace

// Fills in a row for each placeable template first, so one that no level uses still shows up, with
// an empty list. The levels then add their file names to rows that exist already.
std::map<std::string, std::vector<std::string>> templateUsage(const fs::path& p_contentDir) {
    std::map<std::string, std::vector<std::string>> l_usage;
    for (const fs::path& l_file : templateFiles(p_contentDir)) {
        std::string l_folder = fs::relative(l_file, p_contentDir / "templates").parent_path().generic_string();
        if (std::find(PLACED_FOLDERS.begin(), PLACED_FOLDERS.end(), l_folder) != PLACED_FOLDERS.end())
            l_usage[l_file.stem().string()];
    }
    LevelData l_catalogue(p_contentDir);
    l_catalogue.initialize();
    for (size_t i = 0; i < l_catalogue.m_levels.size(); ++i) {
        Level l_level;
        // A level that cannot be decoded adds nothing, and the report goes on with the next.
        if (!l_level.decode(l_catalogue.m_levels[i])) continue;
        // One set per level, so a template placed twenty times in a level lists that level once.
        std::set<std::string> l_names;
        for (const LayerGrid& l_grid : l_level.level)
            for (const auto& l_row : l_grid)
                for (const std::string& l_id : l_row) {
                    if (l_id.empty() || l_id == "-") continue;
                    std::string l_name = TileId::parse(l_id).templateName;
                    l_names.insert(l_name);
                    // A cell with HolyWaterJarMC also counts as a use of HolyWaterMC. The lookup
                    // goes one step: the name it adds is not looked up in turn.
                    if (auto l_it = BROUGHT_ALONG.find(l_name); l_it != BROUGHT_ALONG.end()) l_names.insert(l_it->second);
                }
        // find creates no entries, so names without a row are dropped here. m_levelFiles is read
        // at the index of m_levels, so the two lists must run in parallel.
        for (const std::string& l_name : l_names)
            if (auto l_it = l_usage.find(l_name); l_it != l_usage.end()) l_it->second.push_back(l_catalogue.m_levelFiles[i]);
    }
    return l_usage;
}

// Builds the manifest leniently: what cannot be loaded is left out or stays empty here, and
// checkContent is the one to complain about it.
nlohmann::json contentManifest(const fs::path& p_contentDir) {
    Resources l_resources(p_contentDir);
    nlohmann::json l_templates = nlohmann::json::array();
    for (const fs::path& l_file : templateFiles(p_contentDir)) {
        fs::path l_relative = fs::relative(l_file, p_contentDir / "templates");
        // replace_extension changes l_relative in place: entity/Bat.json becomes
        // "Prefabs/entity/Bat". The parent path taken from it below is still "entity".
        std::string l_path = "Prefabs/" + l_relative.replace_extension().generic_string();
        const nlohmann::json* l_node = l_resources.loadJson(l_path);
        if (!l_node || !l_node->is_object()) continue;
        // The class is the type of the first component on the root node, so the order of
        // components in a template matters. Without components it stays empty.
        std::string l_class;
        if (auto l_c = l_node->find("components"); l_c != l_node->end() && l_c->is_array() && !l_c->empty())
            l_class = json::stringOr((*l_c)[0], "type", "");
        // The names of several assets run together in asset order. Assets are free of duplicates,
        // but a name found in two of them appears twice.
        nlohmann::json l_names = nlohmann::json::array();
        for (const std::string& l_asset : animationAssets(*l_node)) {
            const nlohmann::json* l_anim = l_resources.loadJson(l_asset);
            if (!l_anim || !l_anim->contains("animations") || !(*l_anim)["animations"].is_array()) continue;
            for (const auto& l_a : (*l_anim)["animations"]) l_names.push_back(json::stringOr(l_a, "name", ""));
        }
        l_templates.push_back({{"name", l_file.stem().string()},
                               {"layer", l_relative.parent_path().generic_string()},
                               {"class", l_class},
                               {"animations", l_names}});
    }
    // Each section starts out empty but with its final type, so a reader finds all four keys even
    // when there is no sound table.
    nlohmann::json l_manifest{{"templates", l_templates}, {"sounds", nlohmann::json::array()},
                              {"music", nlohmann::json::object()}, {"ambience", nlohmann::json::object()}};
    if (const nlohmann::json* l_table = l_resources.loadJson("audio/sounds.json")) {
        if (auto l_sounds = l_table->find("sounds"); l_sounds != l_table->end() && l_sounds->is_array())
            for (const auto& l_s : *l_sounds) l_manifest["sounds"].push_back(json::stringOr(l_s, "key", ""));
        // Music and ambience are copied whole, whereas the sounds above are cut down to their
        // keys.
        if (l_table->contains("music")) l_manifest["music"] = (*l_table)["music"];
        if (l_table->contains("ambience")) l_manifest["ambience"] = (*l_table)["ambience"];
    }
    return l_manifest;
}

// Adds one line of text per problem and carries on, so a single run finds as much as it can. A
// template or asset that cannot be read is reported once and its contents are skipped.
std::vector<std::string> checkContent(const fs::path& p_contentDir) {
    std::vector<std::string> l_problems;
    Resources l_resources(p_contentDir);
    const SpriteAtlas& l_atlas = l_resources.atlas();
    std::error_code l_error;
    for (const std::string& l_sheet : l_atlas.sheets())
        if (!fs::is_regular_file(p_contentDir / l_sheet, l_error)) l_problems.push_back("missing sheet " + l_sheet);
    // An empty id means that no sprite is set and passes; a problem is a named sprite that the
    // atlas does not have.
    auto l_needSprite = [&](const std::string& p_id, const std::string& p_where) {
        if (!p_id.empty() && !l_atlas.find(p_id)) l_problems.push_back(p_where + ": no sprite " + p_id);
    };
    // Templates may share an asset. It is checked the first time it is met, so a missing one is
    // reported under the first template that names it and not again.
    std::set<std::string> l_checkedAssets;
    for (const fs::path& l_file : templateFiles(p_contentDir)) {
        // Two names for one file: l_where keeps the folder and extension for the reader, as in
        // templates/entity/Bat.json, and l_path is what the loader takes, as in
        // Prefabs/entity/Bat.
        std::string l_where = fs::relative(l_file, p_contentDir).generic_string();
        std::string l_path = "Prefabs/" + fs::relative(l_file, p_contentDir / "templates").replace_extension().generic_string();
        const nlohmann::json* l_node = l_resources.loadJson(l_path);
        if (!l_node || !l_node->is_object()) {
            l_problems.push_back(l_where + ": not a readable template");
            continue;
        }
        eachComponent(*l_node, [&](const nlohmann::json& p_settings) {
            for (const auto& [l_key, l_value] : p_settings.items()) {
                // This has to come before the string test below, which would skip the array.
                if (SPRITE_LIST_KEYS.count(l_key))
                    for (const std::string& l_id : json::stringsOr(p_settings, l_key.c_str())) l_needSprite(l_id, l_where);
                if (!l_value.is_string()) continue;
                std::string l_text = l_value.get<std::string>();
                // A sprite key is looked up in the atlas alone. Under other keys, a string that
                // starts with "Prefabs/" is taken for a template reference; rfind from position 0
                // matches at the start only.
                if (SPRITE_KEYS.count(l_key)) l_needSprite(l_text, l_where);
                else if (l_text.rfind("Prefabs/", 0) == 0 && !l_resources.exists(l_text))
                    l_problems.push_back(l_where + ": no template " + l_text);
            }
            // Without a current animation an auto-started player has nothing to start and the
            // sprite stands still.
            if (json::stringOr(p_settings, "type", "") == "SpriteAnimation" && json::boolOr(p_settings, "autoStart", false) &&
                json::intOr(p_settings, "animIdx", -1) < 0 && json::stringOr(p_settings, "playOnStart", "").empty())
                l_problems.push_back(l_where + ": an auto-started animation with no animation to start");
        });
        for (const std::string& l_asset : animationAssets(*l_node)) {
            if (!l_checkedAssets.insert(l_asset).second) continue;
            const nlohmann::json* l_anim = l_resources.loadJson(l_asset);
            if (!l_anim || !l_anim->contains("animations") || !(*l_anim)["animations"].is_array()) {
                l_problems.push_back(l_where + ": no animation asset " + l_asset);
                continue;
            }
            for (const auto& l_a : (*l_anim)["animations"]) {
                // Problems in frames are filed under the asset and animation name, not the
                // template, since the asset may belong to several.
                if (auto l_frames = l_a.find("frameDatas"); l_frames != l_a.end() && l_frames->is_array()) {
                    for (const auto& l_frame : *l_frames)
                        l_needSprite(json::stringOr(l_frame, "sprite", ""), l_asset + " " + json::stringOr(l_a, "name", ""));
                }
            }
        }
    }
    const nlohmann::json* l_table = l_resources.loadJson("audio/sounds.json");
    // The rest of the check reads this table, so without it there is nothing more to look at.
    if (!l_table) {
        l_problems.push_back("no sound table audio/sounds.json");
        return l_problems;
    }
    // Clips are looked up below the audio folder. An empty name or one containing ".." counts as
    // missing without a look at the disk.
    auto l_needClip = [&](const std::string& p_clip, const std::string& p_where) {
        if (p_clip.empty() || p_clip.find("..") != std::string::npos || !fs::is_regular_file(p_contentDir / "audio" / p_clip, l_error))
            l_problems.push_back(p_where + ": missing clip " + (p_clip.empty() ? std::string("(none)") : p_clip));
    };
    if (auto l_sounds = l_table->find("sounds"); l_sounds != l_table->end() && l_sounds->is_array()) {
        for (const auto& l_s : *l_sounds) {
            std::string l_key = json::stringOr(l_s, "key", "");
            std::vector<std::string> l_random = json::stringsOr(l_s, "randomClips");
            // The single clip is needed only when there are no random clips. A sound with neither
            // is reported with "(none)".
            if (l_random.empty()) l_needClip(json::stringOr(l_s, "clip", ""), "sound " + l_key);
            for (const std::string& l_clip : l_random) l_needClip(l_clip, "sound " + l_key);
        }
    }
    // Both sections map a name to a clip, so one loop serves them. Entries that are not strings
    // are skipped.
    for (const char* l_section : {"music", "ambience"}) {
        if (auto l_s = l_table->find(l_section); l_s != l_table->end() && l_s->is_object())
            for (const auto& [l_name, l_clip] : l_s->items())
                if (l_clip.is_string()) l_needClip(l_clip.get<std::string>(), std::string(l_section) + " " + l_name);
    }
    return l_problems;
}

// Returns 0 for a printed report or complete content, 1 when the check found problems, and 2 for
// an unknown option, which ends the command before any content is read.
int runAssetsCommand(const std::vector<std::string>& p_args, const fs::path& p_contentDir, std::ostream& p_out,
                     std::ostream& p_err) {
    bool l_check = false;
    bool l_usage = false;
    for (const std::string& l_arg : p_args) {
        if (l_arg == "--check") l_check = true;
        else if (l_arg == "--usage") l_usage = true;
        else {
            p_err << "cryptvigil assets: unknown option " << l_arg << "\n";
            return 2;
        }
    }
    // Tested first, so --usage wins when both options are given.
    if (l_usage) {
        p_out << nlohmann::json(templateUsage(p_contentDir)).dump(1) << "\n";
        return 0;
    }
    if (!l_check) {
        p_out << contentManifest(p_contentDir).dump(1) << "\n";
        return 0;
    }
    std::vector<std::string> l_problems = checkContent(p_contentDir);
    // The problems go to the error stream and the summary line to the output.
    for (const std::string& l_problem : l_problems) p_err << l_problem << "\n";
    p_out << (l_problems.empty() ? "content complete\n" : std::to_string(l_problems.size()) + " problems\n");
    return l_problems.empty() ? 0 : 1;
}

} // namespace cv
