/*
 * Runs a boss that fills two map cells and loses a life to each burning missile that counts as a
 * hit. Missiles reach it through checkCollision(), step() or hit(); a burning one sets m_canDie
 * and calls death(), which either teleports the King to its next node or starts the final burning.
 * Both of these finish later in animation or timer callbacks, which compare m_sequence with the
 * value they captured. The lower cell is position and the upper one is derived from it, so the
 * upper cell must be released before position changes and registered after.
 */
#include "entities/KingMummy.h"

#include "animation/SpriteAnimation.h"
#include "core/Engine.h"
#include "core/Format.h"
#include "core/JsonRead.h"
#include "core/Log.h"
#include "core/SpriteRenderer.h"
#include "core/Tweens.h"
#include "effects/SceneryEffects.h"
#include "entities/MummyMissiles.h"
#include "entities/Player.h"
#include "game/GameController.h"
#include "game/GameHost.h"
#include "services/GameServiceController.h"

namespace cv {

void KingMummy::configure(const nlohmann::json& p_settings) {
    Character::configure(p_settings);
    std::string l_path = json::stringOr(p_settings, "m_fireOverlay", "");
    // Having no overlay configured is allowed and passes silently; a configured path that leads to
    // no renderer is logged.
    if (l_path.empty()) return;
    SceneObject* l_overlay = object().find(l_path);
    m_fireOverlay = l_overlay ? l_overlay->getComponent<SpriteRenderer>() : nullptr;
    if (!m_fireOverlay) Log::warning(format("{0}: no fire overlay \"{1}\"", object().name(), l_path));
}

void KingMummy::initialize(GameController& p_controller, int p_layer) {
    Character::initialize(p_controller, p_layer);
    id = EntityLayer::WALKER;
    team = ENEMY;
    falls = true;
    patrolling = true;
    indestructible = false;
    m_reverseFlip = true;
    // death() does nothing while this is false, so a call from elsewhere that did not come through
    // a burning hit costs no life.
    m_canDie = false;
    m_isTeleporting = false;
    m_currentNode = 0;
    setRenderOrder(0);
    looking = object().localScale().x == 1.0f ? Vec2::right() : Vec2::left();
    m_flashWhiteEffect = object().getComponentInChildren<FlashWhiteEffect>();
    registerUpper();
    if (m_animator) m_animator->Play("idle");
    if (m_fireOverlay) m_fireOverlay->object().setActive(false);
}

// Three nodes give three lives: the first burning hit leaves 2 and leads to node 1, the second
// leaves 1 and leads to node 2, and the third kills. With an empty list the first burning hit is
// already fatal.
void KingMummy::setNodes(const std::vector<Vec2>& p_nodes) {
    m_nodes = p_nodes;
    m_health = m_maxHealth = static_cast<int>(m_nodes.size());
}

void KingMummy::registerUpper() {
    // A tile already taken stays its occupant's.
    if (!m_map->hasEntity(layer, upperTile())) m_map->addEntity(layer, *this, upperTile());
}

void KingMummy::releaseUpper() {
    // The ownership check keeps the King from removing someone else who stands in that cell.
    if (m_map->getEntity(layer, upperTile()) == this) m_map->removeEntity(layer, *this, upperTile());
}

void KingMummy::burningKill(Entity& p_missile) {
    // Opens the gate for the single death() call below, which closes it again.
    m_canDie = true;
    p_missile.death();
    m_hitSide = p_missile.looking;
    playDistanceSound("Stake/Hit", 1.0f, 2);
    death();
}

bool KingMummy::strikeAt(Vec2 p_tile) {
    Entity* l_missile = mummy::missileAt(*m_map, p_tile);
    if (!l_missile) return false;
    if (mummy::isBurning(*l_missile)) {
        burningKill(*l_missile);
        return true;
    }
    l_missile->death();
    // A missile that is not burning breaks with a flash and costs no life.
    if (m_flashWhiteEffect) m_flashWhiteEffect->flash();
    return true;
}

void KingMummy::checkCollision(bool /*p_init*/) {
    if (deathDiving || !active || m_isTeleporting) return;
    // Both tiles it stood in when the missiles reached it, even if the first hit sends it away.
    const Vec2 l_lower = position;
    const Vec2 l_upper = upperTile();
    strikeAt(l_lower);
    strikeAt(l_upper);
}

// Leaves the missile and m_hitSide alone, because Missile::checkCollision() sets the side before
// this call and ends the missile after it.
void KingMummy::hit() {
    if (!m_lastHitEntity || !m_lastHitEntity->missile || !mummy::isBurning(*m_lastHitEntity)) return;
    m_canDie = true;
    playDistanceSound("Stake/Hit", 1.0f, 2);
    death();
}

void KingMummy::planMove() {
    if (m_isTeleporting) return;
    Player* l_hunter = m_controller->player();
    // With the hunter in its upper cell the King stays put for the turn. He dies there unless that
    // cell has a ladder, which spares him.
    if (l_hunter && m_map->getEntity(layer, upperTile()) == l_hunter) {
        if (!m_map->isEntity(MapController::PHYSICS_LAYER, upperTile(), PhysicsLayer::LADDER)) l_hunter->death();
        return;
    }
    killPatrol();
}

void KingMummy::step(Vec2 p_direction) {
    if (!active) return;
    const Vec2 l_destination = position + p_direction;
    // Missiles in the two cells ahead are met before the King enters them, and one found there
    // cancels the step. The upper cell is tested only when the lower one had none.
    if (strikeAt(l_destination) || strikeAt(l_destination + Vec2::up())) return;
    // Must come before position changes, since upperTile() is computed from it and would then name
    // the wrong cell.
    releaseUpper();
    m_map->move(layer, *this, p_direction);
    position += p_direction;
    registerUpper();
    m_targetPoint = position;
}

void KingMummy::move() {
    if (!m_isTeleporting) Entity::move();
}

void KingMummy::death() {
    if (!m_canDie) return;
    // Cleared at once so that one burning hit can take no more than one life.
    m_canDie = false;
    --m_health;
    if (m_health > 0) {
        ++m_currentNode;
        teleport();
        return;
    }
    m_controller->appController().gameServices().defeatPharaoh();
    Character::death();
    // A dead King holding his upper tile would take the next stake there as another hit.
    releaseUpper();
    if (m_renderer) m_renderer->sortingOrder = 2000;
    playSound("mummyBossDeath");
    burn();
}

void KingMummy::burn() {
    const int l_sequence = ++m_sequence;
    const SpriteAnimationData* l_death = m_animator ? m_animator->GetAnimationData("death") : nullptr;
    // Frames count from 0, so reaching frame 71 takes at least 72 of them. A shorter clip would
    // never get to the frame that completes the level, hence the immediate end here.
    if (!l_death || l_death->frameCount() <= FIRE_OUT_FRAME) {
        Log::warning(format("{0}: no \"death\" of at least {1} frames; the level completes at once", name(),
                            FIRE_OUT_FRAME + 1));
        if (m_animator) m_animator->Play("death");
        m_controller->levelComplete();
        return;
    }
    // Announces the end that the callback completes later; applyMeta() withdraws it if an undo
    // revives the King first.
    m_controller->levelEndsSoon();
    m_animator->PlayWithOnKeyFrameEvent("death", [this, l_sequence](int p_frame) {
        // An undo brought the King back: his old death has nothing more to show.
        if (l_sequence != m_sequence) return;
        if (p_frame == FIRE_IN_FRAME && m_fireOverlay) {
            m_fireOverlay->object().setActive(true);
            // Starts fully transparent so that the fade below brings the fire in gradually.
            m_fireOverlay->color = Color{1, 1, 1, 0};
            tweens::fade(*m_fireOverlay, 1.0f, FIRE_FADE_SECONDS);
        } else if (p_frame == FIRE_OUT_FRAME) {
            auto l_complete = [this, l_sequence] {
                if (l_sequence != m_sequence) return;
                if (m_fireOverlay) m_fireOverlay->object().setActive(false);
                m_controller->levelComplete();
            };
            // The fire fades on the engine's clock; the level ends on the logic's.
            if (m_fireOverlay) tweens::fade(*m_fireOverlay, 0.0f, FIRE_FADE_SECONDS);
            m_controller->stepTimers().after(StepTimers::stepsFor(FIRE_FADE_SECONDS, GameController::FRAME_TIME), l_complete);
        }
    });
}

void KingMummy::teleport() {
    if (!active) return;
    playSound("mummyBossTeleport");
    // The life is already spent at this point; without a valid node the King stays in place and
    // m_isTeleporting is not set, so it goes on acting.
    if (m_currentNode < 0 || m_currentNode >= static_cast<int>(m_nodes.size())) {
        Log::warning(format("{0} has no teleport node {1}; it stays where it is", name(), m_currentNode));
        return;
    }
    // Holds off planMove(), move() and checkCollision() until l_arrived clears it.
    m_isTeleporting = true;
    const Vec2 l_node = m_nodes[static_cast<size_t>(m_currentNode)];
    Entity* l_occupant = m_map->getEntity(layer, l_node);
    if (l_occupant && l_occupant != this)
        Log::warning(format("{0} teleports to {1}, where {2} stands; {2} keeps the cell", name(), l_node,
                            l_occupant->name()));
    releaseUpper();
    m_map->teleport(layer, *this, l_node);
    // The map and position change at once, while the picture stays at the old place until the
    // vanishing clip ends and l_vanished moves it.
    position = l_node;
    registerUpper();

    const int l_sequence = ++m_sequence;
    auto l_arrived = [this, l_sequence] {
        if (l_sequence != m_sequence) return;
        m_isTeleporting = false;
        if (m_animator) m_animator->Play(m_health > 1 ? "idle2" : "idle3");
    };
    auto l_vanished = [this, l_sequence, l_arrived] {
        if (l_sequence != m_sequence) return;
        object().setWorldPosition(Vec3(position, 0.0f));
        // If the clip cannot be played the callback is run directly; otherwise m_isTeleporting
        // would stay set and the King would freeze.
        if (!m_animator || !m_animator->PlayWithCallBack("teleport-in", l_arrived)) l_arrived();
    };
    if (!m_animator || !m_animator->PlayWithCallBack(m_health < 2 ? "teleport-2" : "teleport-1", l_vanished))
        l_vanished();
}

Meta KingMummy::getMeta() {
    Meta l_meta = Character::getMeta();
    l_meta.values.set(MetaKey::HEALTH, m_health);
    l_meta.values.set(MetaKey::CURRENT_NODE, m_currentNode);
    return l_meta;
}

void KingMummy::applyMeta(const Meta& p_meta) {
    // Read before the base class restores the saved state, since afterwards the old value of
    // active is gone.
    const bool l_wasDead = !active;
    Character::applyMeta(p_meta);
    m_health = p_meta.get<int>(MetaKey::HEALTH, m_health);
    m_currentNode = p_meta.get<int>(MetaKey::CURRENT_NODE, m_currentNode);
    // Still dead: the burning goes on to complete the level. An idle here would cut the death
    // animation before its last key frame, and the level would never end.
    if (l_wasDead && !active) return;
    // A teleport or death still playing belongs to the undone turn.
    ++m_sequence;
    // Takes back the level end that burn() announced, now that the King is alive again.
    if (l_wasDead) m_controller->levelEndCancelled();
    m_isTeleporting = false;
    if (m_fireOverlay) m_fireOverlay->object().setActive(false);
    if (active) {
        registerUpper();
        setRenderOrder(0);
    }
    if (m_animator) m_animator->Play(m_health >= 3 ? "idle" : m_health == 2 ? "idle2" : "idle3");
}

} // namespace cv
