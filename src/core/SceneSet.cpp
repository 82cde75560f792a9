/*
 * Builds scenes from registered builders and remembers which engine roots each one added, so that
 * the group can be destroyed together later. The record of loaded roots also decides what may be
 * loaded or made active.
 */
#include "core/SceneSet.h"

#include "core/Engine.h"
#include "core/Log.h"

namespace cv {

void SceneSet::add(const std::string& p_name, Builder p_builder) { m_builders[p_name] = std::move(p_builder); }

bool SceneSet::load(Engine& p_engine, const std::string& p_name) {
    auto l_builder = m_builders.find(p_name);
    if (l_builder == m_builders.end()) {
        Log::warning("No scene named " + p_name);
        return false;
    }
    if (isLoaded(p_name)) {
        Log::warning("Scene " + p_name + " is already loaded");
        return false;
    }
    size_t l_before = p_engine.rootCount();
    l_builder->second(p_engine);
    std::vector<SceneObject*>& l_roots = m_loaded[p_name];
    // Counts on the builder appending its roots at the end of the engine's list: with 3 roots
    // before and 5 after, indexes 3 and 4 belong to the scene.
    for (size_t i = l_before; i < p_engine.rootCount(); ++i) l_roots.push_back(&p_engine.root(i));
    return true;
}

void SceneSet::unload(Engine& p_engine, const std::string& p_name) {
    auto l_it = m_loaded.find(p_name);
    if (l_it == m_loaded.end()) return;
    for (SceneObject* l_root : l_it->second) {
        // A root may have gone on its own since loading, so its pointer is checked before use.
        if (!p_engine.isAlive(l_root)) continue;
        l_root->destroy();
    }
    m_loaded.erase(l_it);
    if (m_active == p_name) m_active.clear();
}

void SceneSet::setActive(const std::string& p_name) {
    if (!isLoaded(p_name)) {
        Log::warning("Cannot make scene " + p_name + " active: it is not loaded");
        return;
    }
    m_active = p_name;
}

} // namespace cv
