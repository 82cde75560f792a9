#include "core/SceneObject.h"

#include "core/Engine.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cv {

Engine& Component::engine() const { return m_object->engine(); }

void Component::setEnabled(bool p_enabled) {
    bool l_was = m_enabled;
    m_enabled = p_enabled;
    if (p_enabled && !l_was) onEnable();
    if (!p_enabled && l_was) onDisable();
}

void Component::configure(const nlohmann::json& p_settings) {
    if (p_settings.contains("enabled") && p_settings["enabled"].is_boolean()) m_enabled = p_settings["enabled"].get<bool>();
}

SceneObject::SceneObject(Engine& p_engine, std::string p_name) : m_engine(&p_engine), m_name(std::move(p_name)) {
    m_engine->registerObject(this);
}

SceneObject::~SceneObject() {
    // Children first, while this object and its components still exist for them to look at.
    m_children.clear();
    m_components.clear();
    m_engine->unregisterObject(this);
}

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* l_o = this; l_o; l_o = l_o->m_parent)
        if (!l_o->m_active) return false;
    return true;
}

void SceneObject::setActive(bool p_active) {
    bool l_was = activeInHierarchy();
    m_active = p_active;
    bool l_now = activeInHierarchy();
    if (l_now == l_was) return;
    for (auto& l_c : m_components) {
        if (!l_c->enabled()) continue;
        if (l_now) l_c->onEnable();
        else l_c->onDisable();
    }
}

SceneObject& SceneObject::createChild(std::string p_name) {
    return adoptChild(std::make_unique<SceneObject>(*m_engine, std::move(p_name)));
}

SceneObject& SceneObject::adoptChild(std::unique_ptr<SceneObject> p_child) {
    p_child->m_parent = this;
    m_children.push_back(std::move(p_child));
    noteGrowth();
    return *m_children.back();
}

SceneObject& SceneObject::adoptChild(std::unique_ptr<SceneObject> p_child, size_t p_index) {
    p_child->m_parent = this;
    auto l_at = m_children.begin() + static_cast<std::ptrdiff_t>(std::min(p_index, m_children.size()));
    SceneObject& l_child = **m_children.insert(l_at, std::move(p_child));
    noteGrowth();
    return l_child;
}

size_t SceneObject::childIndex(const SceneObject& p_child) const {
    for (size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i].get() == &p_child) return i;
    return m_children.size();
}

void SceneObject::noteGrowth() {
    for (SceneObject* l_o = this; l_o; l_o = l_o->m_parent) {
        l_o->m_idleInFrameUpdate = false;
        l_o->m_idleAtEndOfFrame = false;
    }
}

std::unique_ptr<SceneObject> SceneObject::detach() {
    if (!m_parent) return m_engine->detachRoot(this);
    auto& l_siblings = m_parent->m_children;
    for (auto l_it = l_siblings.begin(); l_it != l_siblings.end(); ++l_it) {
        if (l_it->get() == this) {
            std::unique_ptr<SceneObject> l_self = std::move(*l_it);
            l_siblings.erase(l_it);
            m_parent = nullptr;
            return l_self;
        }
    }
    return nullptr;
}

void SceneObject::setParent(SceneObject& p_newParent) {
    Vec3 l_world = worldPosition();
    float l_rotation = worldRotation();
    Vec2 l_scale = worldScale();
    auto l_self = detach();
    if (!l_self) return;
    p_newParent.adoptChild(std::move(l_self));
    Vec2 l_parentScale = p_newParent.worldScale();
    m_localScale = {l_parentScale.x != 0 ? l_scale.x / l_parentScale.x : l_scale.x,
                    l_parentScale.y != 0 ? l_scale.y / l_parentScale.y : l_scale.y, m_localScale.z};
    m_localRotation = l_rotation - p_newParent.worldRotation();
    setWorldPosition(l_world);
}

SceneObject* SceneObject::find(const std::string& p_path) const {
    size_t l_slash = p_path.find('/');
    std::string l_head = p_path.substr(0, l_slash);
    for (const auto& l_child : m_children) {
        if (l_child->m_name == l_head) {
            if (l_slash == std::string::npos) return l_child.get();
            return l_child->find(p_path.substr(l_slash + 1));
        }
    }
    return nullptr;
}

SceneObject::Affine SceneObject::Affine::then(const Affine& p_inner) const {
    Affine l_r;
    l_r.a = a * p_inner.a + c * p_inner.b;
    l_r.b = b * p_inner.a + d * p_inner.b;
    l_r.c = a * p_inner.c + c * p_inner.d;
    l_r.d = b * p_inner.c + d * p_inner.d;
    l_r.tx = a * p_inner.tx + c * p_inner.ty + tx;
    l_r.ty = b * p_inner.tx + d * p_inner.ty + ty;
    l_r.tz = tz + p_inner.tz;
    return l_r;
}

SceneObject::Affine SceneObject::Affine::inverse() const {
    Affine l_r;
    float l_det = a * d - b * c;
    if (l_det == 0.0f) return l_r;
    float l_inv = 1.0f / l_det;
    l_r.a = d * l_inv;
    l_r.b = -b * l_inv;
    l_r.c = -c * l_inv;
    l_r.d = a * l_inv;
    l_r.tx = -(l_r.a * tx + l_r.c * ty);
    l_r.ty = -(l_r.b * tx + l_r.d * ty);
    l_r.tz = -tz;
    return l_r;
}

SceneObject::Affine SceneObject::localMatrix() const {
    if (m_localRotation == 0.0f) {
        // Nearly everything stands unturned; no trigonometry for it.
        Affine l_m;
        l_m.a = m_localScale.x;
        l_m.d = m_localScale.y;
        l_m.tx = m_localPosition.x;
        l_m.ty = m_localPosition.y;
        l_m.tz = m_localPosition.z;
        return l_m;
    }
    float l_radians = m_localRotation * std::numbers::pi_v<float> / 180.0f;
    float l_cos = std::cos(l_radians);
    float l_sin = std::sin(l_radians);
    // Snap the quarter turns the levels use, so rotated tiles land on whole cells.
    if (std::fabs(l_cos) < 1e-6f) l_cos = 0.0f;
    if (std::fabs(l_sin) < 1e-6f) l_sin = 0.0f;
    Affine l_m;
    l_m.a = l_cos * m_localScale.x;
    l_m.b = l_sin * m_localScale.x;
    l_m.c = -l_sin * m_localScale.y;
    l_m.d = l_cos * m_localScale.y;
    l_m.tx = m_localPosition.x;
    l_m.ty = m_localPosition.y;
    l_m.tz = m_localPosition.z;
    return l_m;
}

SceneObject::Affine SceneObject::worldMatrix() const {
    if (!m_parent) return localMatrix();
    return m_parent->worldMatrix().then(localMatrix());
}

Vec3 SceneObject::worldPosition() const {
    Affine l_m = worldMatrix();
    return {l_m.tx, l_m.ty, l_m.tz};
}

void SceneObject::setWorldPosition(Vec3 p_position) {
    if (!m_parent) {
        m_localPosition = p_position;
        return;
    }
    m_localPosition = m_parent->worldMatrix().inverse().apply(p_position);
}

float SceneObject::worldRotation() const {
    float l_r = 0.0f;
    for (const SceneObject* l_o = this; l_o; l_o = l_o->m_parent) l_r += l_o->m_localRotation;
    return l_r;
}

Vec2 SceneObject::worldScale() const {
    Vec2 l_s{1, 1};
    for (const SceneObject* l_o = this; l_o; l_o = l_o->m_parent) {
        l_s.x *= l_o->m_localScale.x;
        l_s.y *= l_o->m_localScale.y;
    }
    return l_s;
}

Vec3 SceneObject::transformPoint(Vec3 p_local) const { return worldMatrix().apply(p_local); }
Vec3 SceneObject::inverseTransformPoint(Vec3 p_world) const { return worldMatrix().inverse().apply(p_world); }

Component& SceneObject::attach(std::unique_ptr<Component> p_component) {
    p_component->m_object = this;
    m_components.push_back(std::move(p_component));
    noteGrowth();
    return *m_components.back();
}

void SceneObject::destroy() {
    if (m_destroyScheduled) return;
    m_destroyScheduled = true;
    m_engine->scheduleDestroy(this);
}

void SceneObject::sendMessage(const std::string& p_name) {
    for (size_t i = 0; i < m_components.size(); ++i) m_components[i]->receiveMessage(p_name);
}

// A subtree is idle once every component in it has shown it has no work there (disabled ones
// have not; inactive objects are not walked). Only a component at work can add to the scene, and
// every object still being walked then is above it, so none of them is taken for idle.
void SceneObject::runFrameUpdate() {
    if (!m_active || m_idleInFrameUpdate) return;
    bool l_idle = true;
    for (size_t i = 0; i < m_components.size(); ++i) {
        Component& l_component = *m_components[i];
        if (l_component.enabled()) l_component.frameUpdate();
        if (!m_active) return;
        l_idle = l_idle && l_component.m_idleInFrameUpdate;
    }
    for (size_t i = 0; i < m_children.size(); ++i) {
        m_children[i]->runFrameUpdate();
        l_idle = l_idle && m_children[i]->m_idleInFrameUpdate;
    }
    m_idleInFrameUpdate = l_idle;
}

void SceneObject::runEndOfFrame() {
    if (!m_active || m_idleAtEndOfFrame) return;
    bool l_idle = true;
    for (size_t i = 0; i < m_components.size(); ++i) {
        Component& l_component = *m_components[i];
        if (l_component.enabled()) l_component.endOfFrame();
        l_idle = l_idle && l_component.m_idleAtEndOfFrame;
    }
    for (size_t i = 0; i < m_children.size(); ++i) {
        m_children[i]->runEndOfFrame();
        l_idle = l_idle && m_children[i]->m_idleAtEndOfFrame;
    }
    m_idleAtEndOfFrame = l_idle;
}

} // namespace cv
