/*
 * Keeps a tree of scene objects with their components, works out world transforms, and runs two
 * per-frame passes that skip subtrees with nothing to do. A parent owns its children, and a world
 * matrix is worked out on demand from the parent's and kept until a move makes it stale. For the
 * passes, components mark themselves idle, runFrameUpdate and runEndOfFrame gather those marks up
 * the tree, and walkChildren goes by a list of busy child indices for each pass. Waking a
 * component clears the end-of-frame marks from its object upwards, so a walk reaches it again.
 */
#include "core/SceneObject.h"

#include "core/Engine.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

namespace cv {

Engine& Component::engine() const { return m_object->engine(); }

Component::~Component() {
    // The alarm was set with a reference to this component, so it must not outlive it.
    if (m_alarm != NO_ALARM && m_object) m_object->engine().cancelAlarm(m_alarm);
}

void Component::sleepAtEndOfFrame(double p_time, bool p_realTime) {
    // A component holds one alarm at a time; sleeping again replaces the earlier one.
    if (m_alarm != NO_ALARM) engine().cancelAlarm(m_alarm);
    m_alarm = engine().setAlarm(*this, p_time, p_realTime);
    // runEndOfFrame reads this mark right after endOfFrame returns, so a component that goes to
    // sleep there counts as idle in the same pass.
    m_idleAtEndOfFrame = true;
}

void Component::wakeAtEndOfFrame() {
    // A held alarm is the sign of sleep. A component that is idle merely through the default
    // endOfFrame is not woken here.
    if (m_alarm == NO_ALARM) return;
    engine().cancelAlarm(m_alarm);
    m_alarm = NO_ALARM;
    m_idleAtEndOfFrame = false;
    m_object->wakeAtEndOfFrame();
}

void Component::setEnabled(bool p_enabled) {
    bool l_was = m_enabled;
    // Changed before the hooks run, so enabled() already gives the new state inside them.
    m_enabled = p_enabled;
    if (p_enabled && !l_was) onEnable();
    if (!p_enabled && l_was) onDisable();
}

void Component::configure(const nlohmann::json& p_settings) {
    // Writes the flag directly, so a template's setting fires neither onEnable nor onDisable. A
    // value that is not a boolean is ignored.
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
    // The hooks follow the state in the hierarchy, not the flag: under an inactive parent the flag
    // changes and no hook fires.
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
    // A matrix kept from before was worked out without this parent.
    p_child->forgetWorld();
    m_children.push_back(std::move(p_child));
    ++m_childrenVersion;
    SceneObject& l_child = *m_children.back();
    l_child.m_indexInParent = static_cast<std::uint32_t>(m_children.size() - 1);
    for (Pass l_pass : {FRAME_UPDATE, END_OF_FRAME}) {
        ChildWalk& l_walk = m_walks[l_pass];
        // The new index is the highest, so appending keeps busy in child order: {0, 2} becomes {0,
        // 2, 3} with a fourth child. A child that is already idle is left out.
        if (l_walk.valid && !l_child.idleIn(l_pass)) l_walk.busy.push_back(static_cast<std::uint32_t>(m_children.size() - 1));
    }
    noteGrowth();
    return l_child;
}

SceneObject& SceneObject::adoptChild(std::unique_ptr<SceneObject> p_child, size_t p_index) {
    p_child->m_parent = this;
    p_child->forgetWorld();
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
    // Climbs to the root. A parent whose list is dropped here visits all its children on its next
    // walk and records a new one.
    for (SceneObject* l_o = this; l_o; l_o = l_o->m_parent) {
        // An idle child is missing from its parent's walk.
        if (l_o->m_parent) {
            if (l_o->m_idleInFrameUpdate) l_o->m_parent->m_walks[FRAME_UPDATE].valid = false;
            if (l_o->m_idleAtEndOfFrame) l_o->m_parent->m_walks[END_OF_FRAME].valid = false;
        }
        l_o->m_idleInFrameUpdate = false;
        l_o->m_idleAtEndOfFrame = false;
    }
}

std::unique_ptr<SceneObject> SceneObject::detach() {
    if (!m_parent) return m_engine->detachRoot(this);
    auto& l_siblings = m_parent->m_children;
    for (auto l_it = l_siblings.begin(); l_it != l_siblings.end(); ++l_it) {
        if (l_it->get() == this) {
            auto l_index = static_cast<std::uint32_t>(l_it - l_siblings.begin());
            std::unique_ptr<SceneObject> l_self = std::move(*l_it);
            l_siblings.erase(l_it);
            for (size_t i = l_index; i < l_siblings.size(); ++i) l_siblings[i]->m_indexInParent = static_cast<std::uint32_t>(i);
            ++m_parent->m_childrenVersion;
            for (ChildWalk& l_walk : m_parent->m_walks) {
                if (!l_walk.valid) continue;
                // Woken children are held as indices too, so they are merged in before the shift.
                // Taking out child 3 turns busy {1, 3, 5} into {1, 4}.
                if (!l_walk.woken.empty()) l_walk.mergeWoken();
                std::erase(l_walk.busy, l_index);
                for (std::uint32_t& l_busy : l_walk.busy)
                    if (l_busy > l_index) --l_busy;
            }
            m_parent = nullptr;
            forgetWorld();
            return l_self;
        }
    }
    return nullptr;
}

void SceneObject::setParent(SceneObject& p_newParent) {
    // World values are read before detaching, while the old parents still count towards them.
    Vec3 l_world = worldPosition();
    float l_rotation = worldRotation();
    Vec2 l_scale = worldScale();
    auto l_self = detach();
    if (!l_self) return;
    p_newParent.adoptChild(std::move(l_self));
    Vec2 l_parentScale = p_newParent.worldScale();
    // World scale 6 under a parent of scale 2 gives local scale 3. A parent scale of zero cannot
    // be divided out, so the world value is stored as it is.
    m_localScale = {l_parentScale.x != 0 ? l_scale.x / l_parentScale.x : l_scale.x,
                    l_parentScale.y != 0 ? l_scale.y / l_parentScale.y : l_scale.y, m_localScale.z};
    m_localRotation = l_rotation - p_newParent.worldRotation();
    forgetWorld();
    // Has to follow adoptChild, since it converts through the new parent's matrix.
    setWorldPosition(l_world);
}

SceneObject* SceneObject::find(const std::string& p_path) const {
    size_t l_slash = p_path.find('/');
    std::string l_head = p_path.substr(0, l_slash);
    for (const auto& l_child : m_children) {
        if (l_child->m_name == l_head) {
            if (l_slash == std::string::npos) return l_child.get();
            // The search commits to the first child of that name; a later sibling with the same
            // name is not tried if the rest of the path fails.
            return l_child->find(p_path.substr(l_slash + 1));
        }
    }
    return nullptr;
}

// The result applies p_inner first and this transform after it, so the parent's matrix goes on the
// left. Scale 2 and tx 10 outside with tx 3 inside give tx 16.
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
    // A scale of zero on an axis leaves nothing to invert; the identity is returned, which passes
    // points through unchanged.
    if (l_det == 0.0f) return l_r;
    float l_inv = 1.0f / l_det;
    l_r.a = d * l_inv;
    l_r.b = -b * l_inv;
    l_r.c = -c * l_inv;
    l_r.d = a * l_inv;
    // Uses the terms already inverted: scale 2 and tx 10 become a 0.5 and tx -5, which takes 14
    // back to 2.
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
    // Scale applies before the turn: at 90 degrees with x scale 2, a is 0 and b is 2, so local (1,
    // 0) goes to (0, 2) before the offset.
    l_m.a = l_cos * m_localScale.x;
    l_m.b = l_sin * m_localScale.x;
    l_m.c = -l_sin * m_localScale.y;
    l_m.d = l_cos * m_localScale.y;
    l_m.tx = m_localPosition.x;
    l_m.ty = m_localPosition.y;
    l_m.tz = m_localPosition.z;
    return l_m;
}

const SceneObject::Affine& SceneObject::worldMatrix() const {
    if (!m_worldKnown) {
        // Asking the parent first fills in the matrices above, which keeps the rule that
        // forgetWorld's early stop depends on.
        m_world = m_parent ? m_parent->worldMatrix().then(localMatrix()) : localMatrix();
        m_worldKnown = true;
    }
    return m_world;
}

void SceneObject::forgetWorldBelow() {
    m_worldKnown = false;
    for (const auto& l_child : m_children) l_child->forgetWorld();
}

Vec3 SceneObject::worldPosition() const {
    const Affine& l_m = worldMatrix();
    return {l_m.tx, l_m.ty, l_m.tz};
}

void SceneObject::setWorldPosition(Vec3 p_position) {
    // Local positions are measured in the parent's space, so a root takes the world point as it
    // is.
    if (!m_parent) {
        setLocalPosition(p_position);
        return;
    }
    setLocalPosition(m_parent->worldMatrix().inverse().apply(p_position));
}

float SceneObject::worldRotation() const {
    float l_r = 0.0f;
    // A plain sum in degrees, not wrapped: 270 under 180 gives 450.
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
    // The reference stays good when the vector grows, since it holds pointers.
    return *m_components.back();
}

void SceneObject::destroy() {
    // Repeated calls do nothing, so the engine is asked once.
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
    // Goes by index because an update may attach a component and move the vector's storage; one
    // attached here is reached in the same pass.
    for (size_t i = 0; i < m_components.size(); ++i) {
        Component& l_component = *m_components[i];
        if (l_component.enabled()) l_component.frameUpdate();
        // A component may switch its own object off. The remaining components and the children are
        // then not run, and the idle mark is left alone.
        if (!m_active) return;
        l_idle = l_idle && l_component.m_idleInFrameUpdate;
    }
    // Tells insertBusy that this object's children are being walked, so the list in use is not
    // added to.
    m_walking |= 1u << FRAME_UPDATE;
    // The call has to stand left of the &&, or a busy component would short-circuit it and the
    // children would miss their pass.
    l_idle = walkChildren(FRAME_UPDATE) && l_idle;
    m_walking &= ~(1u << FRAME_UPDATE);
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
    m_walking |= 1u << END_OF_FRAME;
    l_idle = walkChildren(END_OF_FRAME) && l_idle;
    m_walking &= ~(1u << END_OF_FRAME);
    m_idleAtEndOfFrame = l_idle;
}

void SceneObject::wakeAtEndOfFrame() {
    // Stops at the first object that is not idle, since the walk still visits that one.
    for (SceneObject* l_o = this; l_o && l_o->m_idleAtEndOfFrame; l_o = l_o->m_parent) {
        l_o->m_idleAtEndOfFrame = false;
        if (l_o->m_parent) l_o->m_parent->insertBusy(END_OF_FRAME, *l_o);
    }
}

void SceneObject::insertBusy(int p_pass, const SceneObject& p_child) {
    ChildWalk& l_walk = m_walks[p_pass];
    // Without a valid list the next walk visits all the children anyway.
    if (!l_walk.valid) return;
    // The walk under way goes child by child for the rest instead.
    if ((m_walking & (1u << p_pass)) != 0) {
        l_walk.valid = false;
        return;
    }
    l_walk.woken.push_back(p_child.m_indexInParent);
}

// set_union needs both inputs sorted, and repeats in woken would be carried over. Busy {1, 5} with
// woken {4, 2, 4} gives {1, 2, 4, 5}.
void SceneObject::ChildWalk::mergeWoken() {
    std::sort(woken.begin(), woken.end());
    woken.erase(std::unique(woken.begin(), woken.end()), woken.end());
    merged.clear();
    std::set_union(busy.begin(), busy.end(), woken.begin(), woken.end(), std::back_inserter(merged));
    busy.swap(merged);
    woken.clear();
}

// Visiting only the busy children is the same walk: an idle child's visit does nothing. A child
// added, taken out or woken meanwhile ends the shortcut, and the rest goes child by child.
bool SceneObject::walkChildren(Pass p_pass) {
    ChildWalk& l_walk = m_walks[p_pass];
    if (!l_walk.valid) return walkAllChildren(p_pass, 0, true);
    if (!l_walk.woken.empty()) l_walk.mergeWoken();
    const std::uint32_t l_version = m_childrenVersion;
    bool l_idle = true;
    size_t l_kept = 0;
    for (size_t k = 0; k < l_walk.busy.size(); ++k) {
        const std::uint32_t l_index = l_walk.busy[k];
        SceneObject& l_child = *m_children[l_index];
        l_child.runPass(p_pass);
        // Checked before l_child is used again, since its pass may have taken it out. With busy
        // {1, 4, 7}, if child 4 wakes child 5, the walk goes on from 5 through every later child.
        // Returning false keeps this object in the walk, so the next pass can record a new list.
        if (m_childrenVersion != l_version || !l_walk.valid) {
            l_walk.valid = false;
            walkAllChildren(p_pass, l_index + 1, false);
            return false;
        }
        if (!l_child.idleIn(p_pass)) {
            // Compacts in place; l_kept never passes k, so entries still to be read stay intact.
            // If child 4 of {1, 4, 7} turned idle, {1, 7} remains.
            l_walk.busy[l_kept++] = l_index;
            l_idle = false;
        }
    }
    l_walk.busy.resize(l_kept);
    return l_idle;
}

bool SceneObject::walkAllChildren(Pass p_pass, size_t p_from, bool p_record) {
    ChildWalk& l_walk = m_walks[p_pass];
    const std::uint32_t l_version = m_childrenVersion;
    // Finishing a walk that was broken off does not record, as a list begun in the middle would
    // lack the earlier children.
    if (p_record) {
        // Set first, so a child woken during the walk can take it back.
        l_walk.busy.clear();
        l_walk.woken.clear();
        l_walk.valid = true;
    }
    bool l_idle = true;
    for (size_t i = p_from; i < m_children.size(); ++i) {
        m_children[i]->runPass(p_pass);
        bool l_childIdle = m_children[i]->idleIn(p_pass);
        l_idle = l_idle && l_childIdle;
        if (p_record && !l_childIdle) l_walk.busy.push_back(static_cast<std::uint32_t>(i));
    }
    // The recorded indices may no longer match the children, so the list is given up.
    if (p_record && m_childrenVersion != l_version) l_walk.valid = false;
    return l_idle;
}

} // namespace cv
