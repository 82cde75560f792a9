/*
 * Keeps a mirror's reflect direction and its sprite's rotation in step, and shows an effect when
 * the mirror is hit. The direction comes from the tile's quarter turns through applyTileMarkers.
 * The effect found by configure serves only as a template: playHitEffect clones it for each hit
 * and destroys the clone once its animation has run.
 */
#include "entities/ReflectorMC.h"

#include "animation/SpriteAnimation.h"
#include "core/Engine.h"
#include "core/JsonRead.h"
#include "core/Log.h"
#include "core/SpriteRenderer.h"
#include "map/MapController.h"

#include <algorithm>

namespace cv {

namespace {

// A copy of an effect object made of sprite renderers and sprite animations, children included.
SceneObject& copyEffect(const SceneObject& p_source, SceneObject& p_parent) {
    // The copy's own position and active flag are left to the caller: the recursion below sets
    // them for children, playHitEffect for the root. Components of other types are dropped.
    SceneObject& l_copy = p_parent.createChild(p_source.name());
    l_copy.setLocalRotation(p_source.localRotation());
    l_copy.setLocalScale(p_source.localScale());
    for (size_t i = 0; i < p_source.componentCount(); ++i) {
        Component& l_component = p_source.component(i);
        if (auto l_renderer = dynamic_cast<SpriteRenderer*>(&l_component)) {
            SpriteRenderer& l_new = l_copy.addComponent<SpriteRenderer>();
            l_new.sprite = l_renderer->sprite;
            l_new.sortingOrder = l_renderer->sortingOrder;
            l_new.color = l_renderer->color;
            l_new.flipX = l_renderer->flipX;
            l_new.flipY = l_renderer->flipY;
            l_new.material = l_renderer->material;
            l_new.drawMode = l_renderer->drawMode;
            l_new.size = l_renderer->size;
            l_new.maskInteraction = l_renderer->maskInteraction;
            l_new.setEnabled(l_renderer->enabled());
        } else if (auto l_animation = dynamic_cast<SpriteAnimation*>(&l_component)) {
            SpriteAnimation& l_new = l_copy.addComponent<SpriteAnimation>();
            l_new.assets = l_animation->assets;
            l_new.mode = l_animation->mode;
            // Needs the assets assigned above, as the new component starts without them.
            l_new.UpdateAnimations();
        }
    }
    for (size_t i = 0; i < p_source.childCount(); ++i) {
        SceneObject& l_child = copyEffect(p_source.child(i), l_copy);
        l_child.setLocalPosition(p_source.child(i).localPosition());
        l_child.setActive(p_source.child(i).activeSelf());
    }
    return l_copy;
}

} // namespace

void ReflectorMC::configure(const nlohmann::json& p_settings) {
    Entity::configure(p_settings);
    std::string l_path = json::stringOr(p_settings, "m_reflectEffect", "");
    if (!l_path.empty()) {
        m_reflectEffect = object().find(l_path);
        if (!m_reflectEffect) Log::warning(format("{0}: no reflect effect object \"{1}\"", object().name(), l_path));
    }
}

void ReflectorMC::initialize(GameController& p_controller, int /*p_layer*/) {
    Entity::initialize(p_controller, MapController::PHYSICS_LAYER);
    // The bits are combined, so test for a reflector with a mask, not by equality.
    id = PhysicsLayer::REFLECTOR | PhysicsLayer::NO_COLLISION;
    if (!m_animator) return;
    // Reflectors side by side should not shimmer in step.
    const SpriteAnimationData* l_idle = m_animator->GetAnimationData("idle");
    int l_frames = l_idle ? std::min(15, l_idle->frameCount()) : 15;
    m_animator->playFrom = engine().random().range(0, l_frames);
    m_animator->Play("idle");
    // The random start is for this one Play; left set, it would still be there for later ones.
    m_animator->playFrom = 0;
}

void ReflectorMC::applyTileMarkers(Vec2 /*p_doorState*/, int p_quarterTurns) { setReflectDirection(p_quarterTurns); }

void ReflectorMC::setReflectDirection(int p_direction) {
    m_reflectDirection = p_direction;
    applyReflectDirection();
}

void ReflectorMC::applyReflectDirection() {
    if (!m_renderer) return;
    static constexpr float ROTATIONS[] = {0.0f, 270.0f, 180.0f, 90.0f};
    // Guards the table index below: a value outside 0 to 3 stays stored but leaves the sprite as
    // it was.
    if (m_reflectDirection < REFLECT_UP_RIGHT || m_reflectDirection > REFLECT_UP_LEFT) return;
    // The sprite may sit below the entity's object, which the tile id's turn marks have already
    // rotated; the sprite's own rotation then makes up the difference.
    SceneObject& l_sprite = m_renderer->object();
    float l_inherited = 0.0f;
    if (&l_sprite != &object() && l_sprite.parent()) {
        // With direction 1 and an object already turned to 270 under an unturned parent, a sprite
        // directly below it inherits 270 and gets 270 - 270 = 0. A sprite on the object itself
        // inherits nothing here and gets 270.
        l_inherited = l_sprite.parent()->worldRotation();
        if (object().parent()) l_inherited -= object().parent()->worldRotation();
    }
    l_sprite.setLocalRotation(ROTATIONS[m_reflectDirection] - l_inherited);
}

void ReflectorMC::playHitEffect() {
    if (m_reflectEffect) {
        // Placed beside the mirror rather than under it, so the mirror's own rotation does not
        // turn the effect.
        SceneObject& l_parent = object().parent() ? *object().parent() : object();
        SceneObject& l_copy = copyEffect(*m_reflectEffect, l_parent);
        l_copy.setActive(true);
        l_copy.setWorldPosition(Vec3(position, 0.0f));
        // Stays 0 when the effect has no animation, so the copy is then due for removal without
        // delay.
        float l_length = 0.0f;
        if (auto l_animation = l_copy.getComponentInChildren<SpriteAnimation>()) {
            l_animation->Play("explode");
            l_length = l_animation->GetCurrentAnimationLength();
        }
        SceneObject* l_target = &l_copy;
        engine().tweens().delayedCall(l_length, [l_target] { l_target->destroy(); }, false, l_target);
    } else {
        Log::warning(format("{0} has no reflect effect to show", object().name()));
    }
    playDistanceSound("reflector", 1.0f);
}

} // namespace cv
