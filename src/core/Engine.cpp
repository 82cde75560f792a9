#include "core/Engine.h"

namespace cv {

Engine::Engine(std::filesystem::path p_contentDir) : m_resources(std::move(p_contentDir)) {}

Engine::~Engine() {
    // Scene objects reach back into the engine while they go; take them down first.
    while (!m_roots.empty()) m_roots.pop_back();
}

SceneObject& Engine::createRoot(std::string p_name) {
    return adoptRoot(std::make_unique<SceneObject>(*this, std::move(p_name)));
}

SceneObject& Engine::adoptRoot(std::unique_ptr<SceneObject> p_root) {
    m_roots.push_back(std::move(p_root));
    return *m_roots.back();
}

SceneObject* Engine::findRoot(const std::string& p_name) const {
    for (const auto& l_root : m_roots)
        if (l_root->name() == p_name && !l_root->destroyScheduled()) return l_root.get();
    return nullptr;
}

std::unique_ptr<SceneObject> Engine::detachRoot(SceneObject* p_root) {
    for (auto l_it = m_roots.begin(); l_it != m_roots.end(); ++l_it) {
        if (l_it->get() == p_root) {
            std::unique_ptr<SceneObject> l_root = std::move(*l_it);
            m_roots.erase(l_it);
            return l_root;
        }
    }
    return nullptr;
}

void Engine::unregisterObject(SceneObject* p_object) {
    m_live.erase(p_object);
    m_tweens.killOwner(p_object);
}

void Engine::frame(double p_seconds) {
    m_clock.advance(p_seconds);
    for (size_t i = 0; i < m_roots.size(); ++i) m_roots[i]->runFrameUpdate();
    m_tweens.update(m_clock.deltaTime(), m_clock.unscaledDeltaTime());
    for (size_t i = 0; i < m_roots.size(); ++i) m_roots[i]->runEndOfFrame();
    collectDestroyed();
}

void Engine::collectDestroyed() {
    // Destroying may schedule more (a component tearing down its helpers), so drain until empty.
    while (!m_destroyQueue.empty()) {
        std::vector<SceneObject*> l_queue;
        l_queue.swap(m_destroyQueue);
        for (SceneObject* l_object : l_queue) {
            if (!isAlive(l_object)) continue; // went with a parent already
            std::unique_ptr<SceneObject> l_owned = l_object->detach();
            l_owned.reset();
        }
    }
}

} // namespace cv
