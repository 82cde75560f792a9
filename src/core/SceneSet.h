#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace cv {

class Engine;
class SceneObject;

// Named scenes: each a group of root objects made by a builder and unloaded as a whole. Roots that
// belong to no named scene form the persistent scene, which is never unloaded.
class SceneSet {
public:
    using Builder = std::function<void(Engine&)>;

    // The builder creates the scene's roots (createRoot, instantiate without a parent...).
    void add(const std::string& p_name, Builder p_builder);
    bool has(const std::string& p_name) const { return m_builders.count(p_name) != 0; }

    // Builds the scene; false (with a warning) for an unknown or already loaded one.
    bool load(Engine& p_engine, const std::string& p_name);
    // Schedules every root of the scene for destruction; it is gone at the end of the frame.
    void unload(Engine& p_engine, const std::string& p_name);
    // Loaded and not yet (being) unloaded.
    bool isLoaded(const std::string& p_name) const { return m_loaded.count(p_name) != 0; }

    const std::string& active() const { return m_active; }
    void setActive(const std::string& p_name);

private:
    std::map<std::string, Builder> m_builders;
    std::map<std::string, std::vector<SceneObject*>> m_loaded;
    std::string m_active;
};

} // namespace cv
