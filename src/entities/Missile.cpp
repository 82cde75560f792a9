/*
 * Flies stakes and fireballs one cell per turn and settles what they meet. planMove() looks at the
 * cell ahead and ends the flight by breaking or pinning, turns a stake at a reflector, or lets the
 * base class advance it; checkCollision() then deals with a creature in the cell reached. Both
 * pin() and death() take the missile off its map layer and make it inactive, but a pinned stake
 * may come back on the physics layer as a ladder cell. looking is the heading for the next turn,
 * and direction is the move of the current one.
 */
#include "entities/Missile.h"

#include "animation/SpriteAnimation.h"
#include "core/SpriteRenderer.h"
#include "effects/SceneryEffects.h"
#include "entities/Character.h"
#include "entities/Crate.h"
#include "entities/Mummy.h"
#include "entities/Player.h"
#include "entities/ReflectorMC.h"
#include "entities/VampireBride.h"
#include "map/MapController.h"

namespace cv {

namespace {

// Where a reflector sends a stake arriving in p_arrival; zero when it cannot turn it.
Vec2 reflectedDirection(int p_reflector, Vec2 p_arrival) {
    const Vec2 l_left = Vec2::left(), l_right = Vec2::right(), l_up = Vec2::up(), l_down = Vec2::down();
    switch (p_reflector) {
    // The open sides of this reflector are up and right. A stake flying left comes in from the
    // right and leaves upward, and one flying down comes in from the top and leaves to the right.
    // Flying right or up it strikes a closed side and gets zero, which breaks it. The other three
    // kinds work the same way with their own two sides.
    case ReflectorMC::REFLECT_UP_RIGHT:
        if (p_arrival == l_left) return l_up;
        if (p_arrival == l_down) return l_right;
        break;
    case ReflectorMC::REFLECT_DOWN_RIGHT:
        if (p_arrival == l_left) return l_down;
        if (p_arrival == l_up) return l_right;
        break;
    case ReflectorMC::REFLECT_DOWN_LEFT:
        if (p_arrival == l_right) return l_down;
        if (p_arrival == l_up) return l_left;
        break;
    case ReflectorMC::REFLECT_UP_LEFT:
        if (p_arrival == l_right) return l_up;
        if (p_arrival == l_down) return l_left;
        break;
    default:
        break;
    }
    return Vec2::zero();
}

} // namespace

void Missile::initialize(GameController& p_controller, int p_layer) {
    Entity::initialize(p_controller, p_layer);
    missile = true;
    if (m_renderer) m_renderer->sortingOrder = 0;
    if (m_animator) m_animator->Play("IDLE");
    if (isStake()) {
        setMaskInteraction(true);
        material = EntityMaterial::WOOD;
    } else {
        material = EntityMaterial::FIRE;
    }
}

// The two kinds of art point opposite ways when neither turned nor flipped: the stake's to the
// right, the other's to the left. That is why the flips are reversed and up and down swap their 90
// and 270 degrees.
void Missile::applyLooking() {
    if (isStake()) {
        if (looking == Vec2::right()) {
            setRotation(0);
            setFlipX(false);
        } else if (looking == Vec2::left()) {
            setRotation(0);
            setFlipX(true);
        } else if (looking == Vec2::up()) {
            setFlipX(false);
            setRotation(90);
        } else if (looking == Vec2::down()) {
            setFlipX(false);
            setRotation(270);
        }
        return;
    }
    if (looking == Vec2::right()) {
        setRotation(0);
        setFlipX(true);
    } else if (looking == Vec2::left()) {
        setRotation(0);
        setFlipX(false);
    } else if (looking == Vec2::up()) {
        setRotation(270);
    } else if (looking == Vec2::down()) {
        setRotation(90);
    }
}

// The tests run in a fixed order, and the first one that stops the missile returns: cells barred
// to stakes, walls, closed doors, occupants, then reflectors. Entity::planMove() is reached only
// when none of them ended the flight.
void Missile::planMove() {
    const Vec2 l_ahead = position + looking;
    Entity* l_wallAhead = m_map->getEntity(MapController::PHYSICS_LAYER, l_ahead);
    Entity* l_wallHere = m_map->getEntity(MapController::PHYSICS_LAYER, position);
    auto l_has = [](Entity* p_entity, int p_bits) { return p_entity && (p_entity->id & p_bits) != 0; };

    direction = looking;
    checkFireCollision(position + direction);
    // Set before the stopping tests, so a stake that is pinned or broken this turn already counts
    // as burning.
    if (isStake() && l_wallAhead && l_wallAhead->material == EntityMaterial::FIRE) m_isOnFire = true;
    if ((m_isOnFire || material == EntityMaterial::FIRE) && m_animator) m_animator->Play("fire");

    // The missile's own cell is tested as well as the one ahead, so it also breaks when it is
    // already inside such a cell.
    if (l_has(l_wallAhead, PhysicsLayer::NO_STAKE) || l_has(l_wallHere, PhysicsLayer::NO_STAKE)) {
        death();
        return;
    }
    if (l_has(l_wallAhead, PhysicsLayer::WALL)) {
        // Of the missiles that meet a wall, only a stake that still has the STAKE id is pinned;
        // the others break.
        if (isStake() && id == PlayerMissileLayer::STAKE)
            pin();
        else
            death();
        return;
    }
    if (l_has(l_wallAhead, PhysicsLayer::DOOR_CLOSED)) {
        // Broken against the door, the stake is shown a quarter tile into it.
        object().setWorldPosition(object().worldPosition() + Vec3(direction * 0.25f, 0.0f));
        death();
        return;
    }

    if (Entity* l_occupant = m_map->getEntity(MapController::ENTITY_LAYER, l_ahead)) {
        if (auto l_mummy = dynamic_cast<Mummy*>(l_occupant); l_mummy && !isStake()) {
            // Set before hit(), so that the creature can tell what struck it.
            l_mummy->m_lastHitEntity = this;
            l_mummy->hit();
            death();
            return;
        }
        // The map entry is not enough: a crate stops the missile only if its own position is also
        // the cell ahead.
        if ((l_occupant->id & EntityLayer::CRATE) != 0 && l_occupant->position == l_ahead) {
            auto l_crate = dynamic_cast<Crate*>(l_occupant);
            if (l_crate && l_crate->m_isSwapStatue) l_crate->activateSwapStatue();
            death();
            return;
        }
    }

    if (isStake() && l_has(l_wallAhead, PhysicsLayer::REFLECTOR)) {
        if (!reflect(*l_wallAhead)) {
            death();
            return;
        }
    }

    // After a reflection `direction` is still the arrival direction: the stake enters the
    // reflector's cell now and leaves it by the new `looking` next turn.
    Entity::planMove();
}

bool Missile::reflect(Entity& p_reflector) {
    auto l_reflector = dynamic_cast<ReflectorMC*>(&p_reflector);
    int l_kind = l_reflector ? l_reflector->reflectDirection() : -1;
    // A kind outside this range, or -1 for something that is not a ReflectorMC, lets the stake fly
    // on unturned. The test relies on UP_RIGHT being the lowest and UP_LEFT the highest of the
    // four values.
    if (l_kind < ReflectorMC::REFLECT_UP_RIGHT || l_kind > ReflectorMC::REFLECT_UP_LEFT) {
        applyLooking();
        return true;
    }
    Vec2 l_leaving = reflectedDirection(l_kind, direction);
    // False tells planMove() to break the stake; looking has not been touched yet.
    if (l_leaving.isZero()) return false;
    looking = l_leaving;
    l_reflector->playHitEffect();
    applyLooking();
    return true;
}

void Missile::checkCollision(bool /*p_init*/) {
    if (!m_map->inBounds(position)) {
        // Out of bounds the missile just goes inactive, with no breaking clip or sound.
        active = false;
        return;
    }
    setRenderOrder(2);
    if (m_renderer) m_renderer->sortingOrder = 199;

    auto l_creature = dynamic_cast<Character*>(m_map->getEntity(MapController::ENTITY_LAYER, position));
    // Creatures on the missile's own team, those in a death dive and those unable to kill the
    // player are flown through.
    if (!l_creature || l_creature->deathDiving || l_creature->team == team || !l_creature->canKillPlayer()) return;
    if (l_creature->indestructible) {
        if (auto l_bride = dynamic_cast<VampireBride*>(l_creature); l_bride && l_bride->m_flashWhiteEffect)
            l_bride->m_flashWhiteEffect->flash();
    } else {
        l_creature->m_hitSide = looking;
        // The side and the missile must be recorded before hit(); KingMummy::hit(), for one,
        // ignores the blow unless m_lastHitEntity is a burning missile.
        l_creature->m_lastHitEntity = this;
        l_creature->hit();
    }
    // Reached for indestructible creatures too: they take no harm, but the missile still breaks on
    // them.
    death();
}

void Missile::pin() {
    setMaskInteraction(false);
    // Must precede becomePeg(), which changes layer; afterwards the stake could no longer be taken
    // off the layer it flew on.
    m_map->removeEntity(layer, *this);
    becomePeg();
    if (m_animator) m_animator->Play("PIN");
    // The stake sticks in the cell before the wall, so a hunter standing in that cell is the one
    // who gets the shake.
    if (auto l_hunter = dynamic_cast<Player*>(m_map->getEntity(MapController::ENTITY_LAYER, position)))
        l_hunter->stakeShake = Player::STAKE_SHAKE_DELAY;
    setRenderOrder(2);
    if (m_renderer) m_renderer->sortingOrder = 199;
    playDistanceSound("Stake/Pin", 1.0f);
    active = false;
}

void Missile::becomePeg() {
    // A ladder or an earlier peg keeps the cell. This stake then shows its pin but retains its old
    // layer and id and holds no cell.
    if (m_map->isEntity(MapController::PHYSICS_LAYER, position, PhysicsLayer::LADDER)) return;
    layer = MapController::PHYSICS_LAYER;
    id = PhysicsLayer::LADDER;
    m_map->addEntity(MapController::PHYSICS_LAYER, *this);
}

void Missile::death() {
    m_map->removeEntity(layer, *this);
    if (m_animator) m_animator->Play("DEATH");
    if (m_renderer) m_renderer->sortingOrder = 3010;
    if (isStake())
        playDistanceSound("Stake/Death", 1.0f);
    else
        playDistanceSound("Fireball/Death", 0.5f);
    active = false;
}

Meta Missile::getMeta() {
    Meta l_meta = Entity::getMeta();
    l_meta.values.set(MetaKey::ANIMATION, AnimationIndex{m_animator ? m_animator->currentAnimationIdx() : -1});
    l_meta.values.set(MetaKey::ROTATION, rotation());
    l_meta.values.set(MetaKey::FLIP_X, flipX());
    return l_meta;
}

void Missile::applyMeta(const Meta& p_meta) {
    Entity::applyMeta(p_meta);
    const SpriteAnimationData* l_clip =
        m_animator ? m_animator->GetAnimationData(p_meta.get<AnimationIndex>(MetaKey::ANIMATION, {}).index) : nullptr;
    const std::string l_animation = l_clip ? l_clip->name : std::string();
    // A stake that found its cell taken shows the pin but never became a peg; the game's undo
    // pegs it, an exact one leaves it as it was.
    const bool l_wasPeg = !m_map->exactUndo() || p_meta.layer == MapController::PHYSICS_LAYER;
    if ((l_animation == "PIN" || l_animation == "PINNED") && l_wasPeg) {
        // A restored pin uses the PINNED clip instead of playing PIN over again.
        if (m_animator) m_animator->Play("PINNED");
        setMaskInteraction(false);
        becomePeg();
    } else if (l_animation != "DEATH") {
        if (m_animator && !l_animation.empty()) m_animator->Play(l_animation);
        if (isStake()) setMaskInteraction(active);
    }
    // The saved rotation and flip are put back directly, because applyLooking() is not called
    // during a restore.
    setRotation(p_meta.get<float>(MetaKey::ROTATION, rotation()));
    setFlipX(p_meta.get<bool>(MetaKey::FLIP_X, flipX()));
}

bool Missile::spent() const {
    if (Entity::spent()) return true;
    // A peg that holds its cell is terrain; one pinned over another holds none.
    if (active || !m_animator || m_map->getEntity(layer, position) == this) return false;
    const SpriteAnimationData* l_clip = m_animator->currentAnim();
    // True on the last frame of a clip that does not loop: with 8 frames, that is when
    // CurrentFrame() is 7.
    return l_clip && l_clip->loop == SpriteAnimationLoopMode::NOLOOP &&
           m_animator->CurrentFrame() + 1 == l_clip->frameCount();
}

bool Missile::showsNothing() const {
    if (Entity::showsNothing()) return true;
    // The breaking ends on an empty frame.
    const SpriteAnimationData* l_clip = m_animator ? m_animator->currentAnim() : nullptr;
    // Goes by the clip's name alone, so it is true from the first frame of DEATH, not just at its
    // end.
    return l_clip && l_clip->name == "DEATH";
}

void Missile::setMaskInteraction(bool p_outsideMasks) {
    if (m_renderer)
        m_renderer->maskInteraction = p_outsideMasks ? MaskInteraction::VisibleOutsideMask : MaskInteraction::None;
}

} // namespace cv
