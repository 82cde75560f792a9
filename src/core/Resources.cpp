/*
 * Turns resource paths into files under the content folder, parses and keeps their JSON, and
 * builds scene objects from it. instantiate fetches a template through loadJson, which reads by
 * way of loadText and fileFor, and hands the node to instantiateJson. That one has build make the
 * whole tree, places it in the scene and then configures the components. Between these steps a
 * pending list pairs each component with a pointer to its settings, so the JSON has to stay alive
 * and unchanged until the last configure returns.
 */
#include "core/Resources.h"

#include "core/Engine.h"
#include "core/JsonRead.h"
#include "core/Log.h"
#include "core/SceneObject.h"

#include <fstream>
#include <sstream>

namespace cv {

std::unique_ptr<Component> ComponentRegistry::make(const std::string& p_type) const {
    auto l_it = m_factories.find(p_type);
    // An unregistered type gives null, which build answers with a warning and a skipped component.
    return l_it == m_factories.end() ? nullptr : l_it->second();
}

Resources::Resources(std::filesystem::path p_contentDir) : m_contentDir(std::move(p_contentDir)) {}

std::filesystem::path Resources::fileFor(const std::string& p_resourcePath) const {
    auto l_under = [&](const std::string& p_prefix, const std::string& p_folder) -> std::optional<std::filesystem::path> {
        if (p_resourcePath.rfind(p_prefix, 0) != 0) return std::nullopt;
        return m_contentDir / p_folder / (p_resourcePath.substr(p_prefix.size()) + ".json");
    };
    // Prefabs/tile/WallMC becomes templates/tile/WallMC.json, and Views/PauseMenu becomes
    // templates/Views/PauseMenu.json.
    if (auto l_p = l_under("Prefabs/", "templates")) return *l_p;
    if (auto l_p = l_under("Animations/", "animations")) return *l_p;
    if (auto l_p = l_under("Views/", "templates/Views")) return *l_p;
    std::filesystem::path l_plain = m_contentDir / p_resourcePath;
    // A name like v1.2 counts as having an extension and stays as it is.
    if (!l_plain.has_extension()) l_plain += ".json";
    return l_plain;
}

std::optional<std::string> Resources::loadText(const std::string& p_resourcePath) const {
    // Resource paths are content names, never a way out of the content folder.
    if (p_resourcePath.find("..") != std::string::npos) return std::nullopt;
    std::ifstream l_in(fileFor(p_resourcePath), std::ios::binary);
    if (!l_in) return std::nullopt;
    std::stringstream l_text;
    l_text << l_in.rdbuf();
    return l_text.str();
}

bool Resources::exists(const std::string& p_resourcePath) const {
    // With an error code passed in, a failed file query gives false instead of throwing.
    std::error_code l_error;
    return p_resourcePath.find("..") == std::string::npos && std::filesystem::is_regular_file(fileFor(p_resourcePath), l_error);
}

const nlohmann::json* Resources::loadJson(const std::string& p_resourcePath) {
    auto l_cached = m_jsonCache.find(p_resourcePath);
    if (l_cached != m_jsonCache.end()) return l_cached->second.get();
    std::unique_ptr<nlohmann::json> l_json;
    if (auto l_text = loadText(p_resourcePath)) {
        auto l_parsed = nlohmann::json::parse(*l_text, nullptr, false);
        if (l_parsed.is_discarded()) Log::warning("Resource " + p_resourcePath + " is not valid JSON");
        else l_json = std::make_unique<nlohmann::json>(std::move(l_parsed));
    }
    const nlohmann::json* l_result = l_json.get();
    // A missing or broken file is kept as null too, so later calls neither read it nor warn again.
    m_jsonCache[p_resourcePath] = std::move(l_json);
    return l_result;
}

SpriteAtlas& Resources::atlas() {
    if (!m_atlasLoaded) {
        // Set before the load, so a load that fails or calls back in here is not started again.
        m_atlasLoaded = true;
        m_atlas.loadFolder(m_contentDir / "art", m_contentDir);
    }
    return m_atlas;
}

SceneObject* Resources::instantiate(Engine& p_engine, const std::string& p_templatePath, SceneObject* p_parent) {
    const nlohmann::json* l_node = loadJson(p_templatePath);
    if (!l_node || !l_node->is_object()) return nullptr;
    // Prefabs/tile/WallMC gives WallMC. Without a slash, npos + 1 wraps to 0 and the whole path is
    // the name.
    std::string l_name = p_templatePath.substr(p_templatePath.rfind('/') + 1);
    return instantiateJson(p_engine, *l_node, l_name, p_parent);
}

SceneObject* Resources::instantiateJson(Engine& p_engine, const nlohmann::json& p_node, const std::string& p_name,
                                        SceneObject* p_parent) {
    std::vector<std::pair<Component*, const nlohmann::json*>> l_pending;
    std::unique_ptr<SceneObject> l_root = build(p_engine, p_node, json::stringOr(p_node, "name", p_name), l_pending);
    SceneObject& l_placed = p_parent ? p_parent->adoptChild(std::move(l_root)) : p_engine.adoptRoot(std::move(l_root));
    // Runs in template order, an object's own components before those of its children.
    for (auto& [l_component, l_settings] : l_pending) l_component->configure(*l_settings);
    return &l_placed;
}

std::unique_ptr<SceneObject> Resources::build(Engine& p_engine, const nlohmann::json& p_node, const std::string& p_name,
                                              std::vector<std::pair<Component*, const nlohmann::json*>>& p_pending) {
    auto l_object = std::make_unique<SceneObject>(p_engine, p_name);
    l_object->setLocalPosition(json::vec3Or(p_node, "position", {}));
    l_object->setLocalRotation(json::floatOr(p_node, "rotation", 0.0f));
    l_object->setLocalScale(json::vec3Or(p_node, "scale", {1, 1, 1}));
    // Set while the object has no components yet, so an inactive template object fires no
    // onDisable.
    l_object->setActive(json::boolOr(p_node, "active", true));
    if (auto l_components = p_node.find("components"); l_components != p_node.end() && l_components->is_array()) {
        for (const auto& l_settings : *l_components) {
            std::string l_type = json::stringOr(l_settings, "type", "");
            std::unique_ptr<Component> l_component = m_components.make(l_type);
            if (!l_component) {
                Log::warning("Unknown component type \"" + l_type + "\" in object " + p_name);
                continue;
            }
            l_component->setTypeName(l_type);
            Component& l_attached = l_object->attach(std::move(l_component));
            p_pending.emplace_back(&l_attached, &l_settings);
        }
    }
    if (auto l_children = p_node.find("children"); l_children != p_node.end() && l_children->is_array()) {
        for (const auto& l_child : *l_children) {
            // Entries that are not objects are dropped without a warning.
            if (!l_child.is_object()) continue;
            l_object->adoptChild(build(p_engine, l_child, json::stringOr(l_child, "name", "child"), p_pending));
        }
    }
    return l_object;
}

} // namespace cv
