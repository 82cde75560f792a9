#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace cv {

// What the content folder holds: every template with its class, layer and animation names, every
// sound key, the music and ambience clips.
nlohmann::json contentManifest(const std::filesystem::path& p_contentDir);

// Everything the templates and the sound table name that is not there: sprites, sheets, animation
// assets, templates and clips. Empty when the content is whole.
std::vector<std::string> checkContent(const std::filesystem::path& p_contentDir);

// For every entity and terrain template, the shipped levels (file names, play order) that place
// it, directly or through a template that brings it along (a jar its holy water).
std::map<std::string, std::vector<std::string>> templateUsage(const std::filesystem::path& p_contentDir);

// `cryptvigil assets [--check | --usage]`; the contact sheet (--sheet) is the front end's.
int runAssetsCommand(const std::vector<std::string>& p_args, const std::filesystem::path& p_contentDir,
                     std::ostream& p_out, std::ostream& p_err);

} // namespace cv
