#pragma once

#include "core/Math.h"
#include "core/SpriteAtlas.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>

namespace cv {

class Component;
class Engine;
class SceneObject;

// Makes components by the type names that object templates use.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    void add(const std::string& p_type, Factory p_factory) { m_factories[p_type] = std::move(p_factory); }
    template <typename T>
    void add(const std::string& p_type) {
        add(p_type, [] { return std::make_unique<T>(); });
    }
    std::unique_ptr<Component> make(const std::string& p_type) const;
    bool has(const std::string& p_type) const { return m_factories.count(p_type) != 0; }

private:
    std::map<std::string, Factory> m_factories;
};

// Loads content by resource path ("Prefabs/tile/WallMC", "Animations/WalkerMC", "Views/PauseMenu")
// from the content folder, and instantiates object templates.
class Resources {
public:
    explicit Resources(std::filesystem::path p_contentDir);

    const std::filesystem::path& contentDir() const { return m_contentDir; }
    std::filesystem::path fileFor(const std::string& p_resourcePath) const;
    std::optional<std::string> loadText(const std::string& p_resourcePath) const;
    // Parsed and cached; nullptr when the file is missing or is not valid JSON (logged once).
    const nlohmann::json* loadJson(const std::string& p_resourcePath);
    bool exists(const std::string& p_resourcePath) const;

    SpriteAtlas& atlas();

    // Content parsed into a game type once per path (animation assets, sound tables). The loader
    // gets the JSON (null when missing) and returns the parsed value, or null for a bad file.
    template <typename T>
    std::shared_ptr<const T> cached(const std::string& p_resourcePath,
                                    const std::function<std::shared_ptr<const T>(const nlohmann::json*)>& p_loader) {
        std::string l_key = std::string(typeid(T).name()) + "|" + p_resourcePath;
        auto l_it = m_parsedCache.find(l_key);
        if (l_it != m_parsedCache.end()) return std::static_pointer_cast<const T>(l_it->second);
        std::shared_ptr<const T> l_value = p_loader(loadJson(p_resourcePath));
        m_parsedCache[l_key] = l_value;
        return l_value;
    }
    ComponentRegistry& components() { return m_components; }

    // Builds the template's object tree under p_parent (or as a root when null), configures every
    // component, and returns the root. Null when there is no such template.
    SceneObject* instantiate(Engine& p_engine, const std::string& p_templatePath, SceneObject* p_parent);
    SceneObject* instantiateJson(Engine& p_engine, const nlohmann::json& p_node, const std::string& p_name,
                                 SceneObject* p_parent);

private:
    std::unique_ptr<SceneObject> build(Engine& p_engine, const nlohmann::json& p_node, const std::string& p_name,
                                       std::vector<std::pair<Component*, const nlohmann::json*>>& p_pending);

    std::filesystem::path m_contentDir;
    std::map<std::string, std::unique_ptr<nlohmann::json>> m_jsonCache;
    std::map<std::string, std::shared_ptr<const void>> m_parsedCache;
    SpriteAtlas m_atlas;
    bool m_atlasLoaded = false;
    ComponentRegistry m_components;
};

} // namespace cv
