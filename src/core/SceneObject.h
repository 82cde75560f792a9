#pragma once

#include "core/Math.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace cv {

class Engine;
class SceneObject;

// A behaviour attached to a scene object: an entity, a sprite renderer, an animation player, a view.
class Component {
public:
    static constexpr std::uint32_t NO_ALARM = 0xffffffffu;

    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& object() const { return *m_object; }
    Engine& engine() const;

    bool enabled() const { return m_enabled; }
    // The type name a template gave this component ("Walker", "SpriteRenderer"); empty otherwise.
    const std::string& typeName() const { return m_typeName; }
    void setTypeName(std::string p_name) { m_typeName = std::move(p_name); }
    void setEnabled(bool p_enabled);

    // Reads the component's settings from an object template, after the whole template tree exists.
    virtual void configure(const nlohmann::json& p_settings);
    // Each display frame while the object is active in the hierarchy and the component enabled.
    // These defaults note that the component has no such work, so the scene walk can pass it by.
    virtual void frameUpdate() { m_idleInFrameUpdate = true; }
    // After every frame update and tween of the display frame.
    virtual void endOfFrame() { m_idleAtEndOfFrame = true; }
    virtual void onEnable() {}
    virtual void onDisable() {}
    // A named message (an animation key-frame event). True when the component handled it.
    virtual bool receiveMessage(const std::string& /*p_name*/) { return false; }

    // Back in the end-of-frame walk after sleepAtEndOfFrame; nothing when awake.
    void wakeAtEndOfFrame();

protected:
    Component() = default;
    // Out of the end-of-frame walk (from the end of this call's frame) until the game clock, or the
    // real-time one, reaches p_time (never, for infinity) or wakeAtEndOfFrame is called: for work
    // that only waits, so the walk passes it by meanwhile.
    void sleepAtEndOfFrame(double p_time, bool p_realTime);

private:
    friend class SceneObject;
    SceneObject* m_object = nullptr;
    // The engine's alarm slot while asleep.
    std::uint32_t m_alarm = NO_ALARM;
    bool m_enabled = true;
    bool m_idleInFrameUpdate = false;
    bool m_idleAtEndOfFrame = false;
    std::string m_typeName;
};

// A node of the scene tree with a 2D transform (position, z rotation in degrees, scale).
class SceneObject {
public:
    SceneObject(Engine& p_engine, std::string p_name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    Engine& engine() const { return *m_engine; }
    const std::string& name() const { return m_name; }
    void setName(std::string p_name) { m_name = std::move(p_name); }

    bool activeSelf() const { return m_active; }
    bool activeInHierarchy() const;
    void setActive(bool p_active);

    SceneObject* parent() const { return m_parent; }
    size_t childCount() const { return m_children.size(); }
    SceneObject& child(size_t p_index) const { return *m_children[p_index]; }
    SceneObject& createChild(std::string p_name);
    SceneObject& adoptChild(std::unique_ptr<SceneObject> p_child);
    // Puts p_child back among the children at p_index (clamped), as detach took it out.
    SceneObject& adoptChild(std::unique_ptr<SceneObject> p_child, size_t p_index);
    // Where p_child stands among the children; childCount() when it is not one.
    size_t childIndex(const SceneObject& p_child) const;
    // Moves this object under p_newParent, keeping its world position.
    void setParent(SceneObject& p_newParent);
    // Direct child by name, or a path "a/b" below this object.
    SceneObject* find(const std::string& p_path) const;

    Vec3 localPosition() const { return m_localPosition; }
    void setLocalPosition(Vec3 p_position) {
        m_localPosition = p_position;
        forgetWorld();
    }
    float localRotation() const { return m_localRotation; }
    void setLocalRotation(float p_degrees) {
        m_localRotation = p_degrees;
        forgetWorld();
    }
    Vec3 localScale() const { return m_localScale; }
    void setLocalScale(Vec3 p_scale) {
        m_localScale = p_scale;
        forgetWorld();
    }

    Vec3 worldPosition() const;
    void setWorldPosition(Vec3 p_position);
    float worldRotation() const;
    Vec2 worldScale() const;
    // Maps a point of this object's local space into the world.
    Vec3 transformPoint(Vec3 p_local) const;
    Vec3 inverseTransformPoint(Vec3 p_world) const;

    template <typename T, typename... Args>
    T& addComponent(Args&&... p_args) {
        auto l_component = std::make_unique<T>(std::forward<Args>(p_args)...);
        T& l_ref = *l_component;
        attach(std::move(l_component));
        return l_ref;
    }
    Component& attach(std::unique_ptr<Component> p_component);
    size_t componentCount() const { return m_components.size(); }
    Component& component(size_t p_index) const { return *m_components[p_index]; }

    template <typename T>
    T* getComponent() const {
        for (const auto& l_c : m_components)
            if (auto l_t = dynamic_cast<T*>(l_c.get())) return l_t;
        return nullptr;
    }
    // This object first, then its descendants depth-first.
    template <typename T>
    T* getComponentInChildren(bool p_includeInactive = true) const {
        if (auto l_t = getComponent<T>()) return l_t;
        for (const auto& l_child : m_children) {
            if (!p_includeInactive && !l_child->activeSelf()) continue;
            if (auto l_t = l_child->getComponentInChildren<T>(p_includeInactive)) return l_t;
        }
        return nullptr;
    }
    template <typename T>
    void getComponentsInChildren(std::vector<T*>& p_out) const {
        for (const auto& l_c : m_components)
            if (auto l_t = dynamic_cast<T*>(l_c.get())) p_out.push_back(l_t);
        for (const auto& l_child : m_children) l_child->getComponentsInChildren(p_out);
    }

    // Destroys this object and its children at the end of the display frame.
    void destroy();
    bool destroyScheduled() const { return m_destroyScheduled; }
    // Takes this object out of its parent at once and returns ownership.
    std::unique_ptr<SceneObject> detach();

    // Delivers a named message to every component of this object.
    void sendMessage(const std::string& p_name);

    void runFrameUpdate();
    void runEndOfFrame();

private:
    friend class Component;
    // A component of this object woke: it and the idle objects above it are walked again.
    void wakeAtEndOfFrame();
    void insertBusy(int p_pass, const SceneObject& p_child);
    struct Affine {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0;
        Vec3 apply(Vec3 p_v) const { return {a * p_v.x + c * p_v.y + tx, b * p_v.x + d * p_v.y + ty, p_v.z + tz}; }
        Affine then(const Affine& p_inner) const;
        Affine inverse() const;
    };
    Affine localMatrix() const;
    const Affine& worldMatrix() const;
    // The world matrix is kept once worked out, until this object or one above it moves. One is
    // kept only while its parent's is, so a forgotten one has none kept below it.
    void forgetWorld() {
        if (m_worldKnown) forgetWorldBelow();
    }
    void forgetWorldBelow();
    // A new child or component may have work to do each frame: this object and those above it
    // have to be walked again.
    void noteGrowth();

    enum Pass { FRAME_UPDATE = 0, END_OF_FRAME = 1 };
    // The children a pass still has to visit: all but the idle ones, by index, in child order.
    struct ChildWalk {
        std::vector<std::uint32_t> busy;
        // Children woken since the last walk, merged into busy when the next one starts: many
        // sleepers often wake in the same frame.
        std::vector<std::uint32_t> woken;
        std::vector<std::uint32_t> merged;
        bool valid = false;
        void mergeWoken();
    };
    bool idleIn(Pass p_pass) const { return p_pass == FRAME_UPDATE ? m_idleInFrameUpdate : m_idleAtEndOfFrame; }
    void runPass(Pass p_pass) {
        if (p_pass == FRAME_UPDATE) runFrameUpdate();
        else runEndOfFrame();
    }
    // Walks the children in order; true when all of them turned out idle.
    bool walkChildren(Pass p_pass);
    bool walkAllChildren(Pass p_pass, size_t p_from, bool p_record);

    Engine* m_engine;
    std::string m_name;
    bool m_active = true;
    bool m_destroyScheduled = false;
    // Nothing in this subtree does anything in the frame update (or at the end of the frame), as
    // the last walk found out; the walk skips it until something is added.
    bool m_idleInFrameUpdate = false;
    bool m_idleAtEndOfFrame = false;
    // Big levels are mostly idle terrain; the walks visit only the rest.
    ChildWalk m_walks[2];
    // Changes whenever a child is added or taken out.
    std::uint32_t m_childrenVersion = 0;
    std::uint32_t m_indexInParent = 0;
    // The passes walking this object's children right now (bits by Pass).
    std::uint8_t m_walking = 0;
    SceneObject* m_parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    Vec3 m_localPosition;
    float m_localRotation = 0.0f;
    Vec3 m_localScale{1, 1, 1};
    mutable Affine m_world;
    mutable bool m_worldKnown = false;
};

} // namespace cv
