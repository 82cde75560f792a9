#pragma once

#include "core/Camera.h"
#include "core/Clock.h"
#include "core/Input.h"
#include "core/Random.h"
#include "core/Resources.h"
#include "core/SceneObject.h"
#include "core/SceneSet.h"
#include "core/Tween.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace cv {

// The engine context of one run: clocks, tweens, resources, the main camera, input and the scene
// roots. Front ends (the SDL window, the headless runner) advance it one display frame at a time.
class Engine {
public:
    explicit Engine(std::filesystem::path p_contentDir);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Clock& clock() { return m_clock; }
    TweenManager& tweens() { return m_tweens; }
    Resources& resources() { return m_resources; }
    Camera& camera() { return m_camera; }
    InputState& input() { return m_input; }
    Random& random() { return m_random; }
    SceneSet& scenes() { return m_scenes; }
    const SceneSet& scenes() const { return m_scenes; }

    SceneObject& createRoot(std::string p_name);
    SceneObject& adoptRoot(std::unique_ptr<SceneObject> p_root);
    SceneObject* findRoot(const std::string& p_name) const;
    size_t rootCount() const { return m_roots.size(); }
    SceneObject& root(size_t p_index) const { return *m_roots[p_index]; }

    // First component of the type among the loaded scene objects, depth-first from the first root.
    template <typename T>
    T* findComponent() const {
        for (const auto& l_root : m_roots)
            if (auto l_t = l_root->getComponentInChildren<T>()) return l_t;
        return nullptr;
    }

    // One display frame of p_seconds: clocks, frame updates, tweens, end-of-frame work, destruction.
    void frame(double p_seconds);

    bool isAlive(const SceneObject* p_object) const { return m_live.count(p_object) != 0; }

    // The alarms of sleeping components (Component::sleepAtEndOfFrame): a slot, given back by
    // cancelAlarm or when it rings.
    std::uint32_t setAlarm(Component& p_component, double p_time, bool p_realTime);
    void cancelAlarm(std::uint32_t p_slot);
    // Where the one component of a kind is kept once found (see SingletonBehaviour).
    Component*& instanceSlot(std::type_index p_type) { return m_instances[p_type]; }
    void collectDestroyed();

private:
    friend class SceneObject;
    void registerObject(SceneObject* p_object) { m_live.insert(p_object); }
    void unregisterObject(SceneObject* p_object);
    void scheduleDestroy(SceneObject* p_object) { m_destroyQueue.push_back(p_object); }
    std::unique_ptr<SceneObject> detachRoot(SceneObject* p_root);
    // Wakes the sleepers whose time has come; all of them when the time scale changed, as that
    // moves every wait.
    void ringAlarms();

    struct Alarm {
        double time;
        std::uint32_t slot;
        std::uint32_t generation;
        bool operator>(const Alarm& p_other) const { return time > p_other.time; }
    };
    struct AlarmSlot {
        Component* owner = nullptr;
        std::uint32_t generation = 0;
    };

    Clock m_clock;
    TweenManager m_tweens;
    Resources m_resources;
    Camera m_camera;
    InputState m_input;
    Random m_random;
    SceneSet m_scenes;
    std::unordered_set<const SceneObject*> m_live;
    std::vector<SceneObject*> m_destroyQueue;
    std::unordered_map<std::type_index, Component*> m_instances;
    // Earliest first, by the game clock and by real time; stale entries (their slot's generation
    // moved on) are dropped when they come up.
    std::vector<Alarm> m_gameAlarms;
    std::vector<Alarm> m_realAlarms;
    std::vector<AlarmSlot> m_alarmSlots;
    std::vector<std::uint32_t> m_freeAlarmSlots;
    double m_alarmTimeScale = 1.0;
    // Declared last so scene objects go before the tweens and resources they use.
    std::vector<std::unique_ptr<SceneObject>> m_roots;
};

} // namespace cv
