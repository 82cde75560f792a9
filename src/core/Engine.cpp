/*
 * Owns the scene roots and drives them through one display frame. frame() moves the clocks first,
 * so updates, tweens and alarms all see the same time, and leaves destruction to the end, when the
 * passes over the roots are over. Sleeping components are woken through alarms: a slot names the
 * owner, while two heaps, one per clock, hold the times. A slot and its queue entries share a
 * generation number, which lets a cancelled alarm stay queued without waking anyone.
 */
#include "core/Engine.h"

#include <algorithm>
#include <cmath>
#include <functional>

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
    // The reference is to the object, not the vector's slot, so it stays valid when m_roots grows.
    return *m_roots.back();
}

// Goes by the order of adding and passes over roots due for destruction, so a new root can take
// over the name within the same frame.
SceneObject* Engine::findRoot(const std::string& p_name) const {
    for (const auto& l_root : m_roots)
        if (l_root->name() == p_name && !l_root->destroyScheduled()) return l_root.get();
    return nullptr;
}

std::unique_ptr<SceneObject> Engine::detachRoot(SceneObject* p_root) {
    for (auto l_it = m_roots.begin(); l_it != m_roots.end(); ++l_it) {
        if (l_it->get() == p_root) {
            // Take ownership before the erase, which would otherwise destroy the object.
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
    // By index, with the size read anew each time: an update may add roots, which would invalidate
    // iterators. A root added here still gets its update this frame.
    for (size_t i = 0; i < m_roots.size(); ++i) m_roots[i]->runFrameUpdate();
    m_tweens.update(m_clock.deltaTime(), m_clock.unscaledDeltaTime());
    ringAlarms();
    for (size_t i = 0; i < m_roots.size(); ++i) m_roots[i]->runEndOfFrame();
    collectDestroyed();
}

std::uint32_t Engine::setAlarm(Component& p_component, double p_time, bool p_realTime) {
    std::uint32_t l_slot;
    if (!m_freeAlarmSlots.empty()) {
        l_slot = m_freeAlarmSlots.back();
        m_freeAlarmSlots.pop_back();
    } else {
        l_slot = static_cast<std::uint32_t>(m_alarmSlots.size());
        m_alarmSlots.emplace_back();
    }
    m_alarmSlots[l_slot].owner = &p_component;
    // A sleeper for good holds its slot but never comes up in a queue.
    if (std::isfinite(p_time)) {
        std::vector<Alarm>& l_queue = p_realTime ? m_realAlarms : m_gameAlarms;
        l_queue.push_back({p_time, l_slot, m_alarmSlots[l_slot].generation});
        // std::greater turns the heap round, so the earliest time is at the front.
        std::push_heap(l_queue.begin(), l_queue.end(), std::greater<>());
    }
    return l_slot;
}

void Engine::cancelAlarm(std::uint32_t p_slot) {
    AlarmSlot& l_slot = m_alarmSlots[p_slot];
    l_slot.owner = nullptr;
    // Outdates the entry still queued. If slot 3 was set at generation 0, it is now at 1, and the
    // old entry {3, 0} wakes nobody even after slot 3 has a new owner.
    ++l_slot.generation;
    m_freeAlarmSlots.push_back(p_slot);
}

void Engine::ringAlarms() {
    if (m_clock.timeScale() != m_alarmTimeScale) {
        m_alarmTimeScale = m_clock.timeScale();
        for (size_t i = 0; i < m_alarmSlots.size(); ++i)
            if (Component* l_owner = m_alarmSlots[i].owner) l_owner->wakeAtEndOfFrame();
    }
    auto l_ring = [this](std::vector<Alarm>& p_queue, double p_now) {
        while (!p_queue.empty() && p_queue.front().time <= p_now) {
            Alarm l_alarm = p_queue.front();
            std::pop_heap(p_queue.begin(), p_queue.end(), std::greater<>());
            p_queue.pop_back();
            const AlarmSlot& l_slot = m_alarmSlots[l_alarm.slot];
            if (l_slot.owner && l_slot.generation == l_alarm.generation) l_slot.owner->wakeAtEndOfFrame();
        }
    };
    l_ring(m_gameAlarms, m_clock.time());
    l_ring(m_realAlarms, m_clock.realTimeSinceStartup());
}

void Engine::collectDestroyed() {
    // Destroying may schedule more (a component tearing down its helpers), so drain until empty.
    while (!m_destroyQueue.empty()) {
        std::vector<SceneObject*> l_queue;
        // Swapping leaves an empty queue for objects scheduled meanwhile, so the loop below never
        // walks a vector that is growing.
        l_queue.swap(m_destroyQueue);
        for (SceneObject* l_object : l_queue) {
            if (!isAlive(l_object)) continue; // went with a parent already
            std::unique_ptr<SceneObject> l_owned = l_object->detach();
            l_owned.reset();
        }
    }
}

} // namespace cv
