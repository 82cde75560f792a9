/*
 * Gives creatures their hits, deaths and patrol. checkCollision() ends an opposing missile in the
 * creature's cell and calls hit(), which either kills at once or, where there is room to fall,
 * starts a dive and frees the cell. While deathDiving is set, killPatrol() passes its turns to
 * deathDive(), which goes down a cell at a time until death() clears active.
 */
#include "entities/Character.h"

#include "core/Format.h"
#include "core/JsonRead.h"
#include "core/Log.h"
#include "entities/Player.h"
#include "game/GameController.h"
#include "map/MapController.h"

namespace cv {


void Character::configure(const nlohmann::json& p_settings) {
    Entity::configure(p_settings);
    m_reverseFlip = json::boolOr(p_settings, "m_reverseFlip", m_reverseFlip);
}

void Character::initialize(GameController& p_controller, int p_layer) {
    Entity::initialize(p_controller, p_layer);
    deathDiving = false;
}

void Character::checkCollision(bool /*p_init*/) {
    if (deathDiving || !active) return;
    if (team == PLAYER) {
        if (Entity* l_missile = m_map->getEntity(MapController::ENEMY_MISSILE_LAYER, position)) {
            l_missile->death();
            if (!indestructible) hit();
        }
    } else if (team == ENEMY) {
        Entity* l_missile = m_map->getEntity(MapController::PLAYER_MISSILE_LAYER, position);
        // An enemy whose canKillPlayer() is false lets the missile pass; an indestructible one
        // still ends it but takes no hit.
        if (l_missile && canKillPlayer()) {
            l_missile->death();
            m_hitSide = l_missile->looking;
            if (!indestructible) hit();
        }
    }
}

void Character::death() {
    active = false;
    // A diver has already left its cell, and someone else may stand there by now, so the cell is
    // cleared only if this creature holds it.
    if (m_map->getEntity(layer, position) == this) m_map->removeEntity(layer, *this);
}

void Character::render() {
    // m_reverseFlip swaps the two scales; looking up, down or nowhere keeps the last one.
    float l_right = m_reverseFlip ? -1.0f : 1.0f;
    if (looking == Vec2::right()) object().setLocalScale({l_right, 1.0f, 1.0f});
    else if (looking == Vec2::left()) object().setLocalScale({-l_right, 1.0f, 1.0f});
    Entity::render();
}

Meta Character::getMeta() {
    Meta l_meta = Entity::getMeta();
    l_meta.deathDiving = deathDiving;
    return l_meta;
}

void Character::applyMeta(const Meta& p_meta) {
    // This enters an active creature in its cell, so a diver has to be taken out afterwards.
    Entity::applyMeta(p_meta);
    deathDiving = p_meta.deathDiving;
    if (!deathDiving) return;
    // A diver holds no cell; whoever else the undo put in that cell keeps it.
    Entity* l_occupant = m_map->getEntity(layer, position);
    if (l_occupant == this) {
        m_map->removeEntity(layer, *this);
    } else if (l_occupant) {
        Log::warning(format("{0} dives through {1}, where {2} stands; {2} keeps the cell", name(), position,
                            l_occupant->name()));
    }
}

bool Character::canKillPlayer() { return true; }

void Character::deathDive() {
    if (!m_map->canDeathDive(position)) {
        death();
        return;
    }
    direction = Vec2::down();
    // Position changes without a map move because a diver is in no cell.
    position += Vec2::down();
}

void Character::hit() {
    playDistanceSound("Stake/Hit", 1.0f, 2);
    if (!falls || !m_map->canFall(position, false, true)) {
        death();
        return;
    }
    deathDiving = true;
    m_map->removeEntity(layer, *this);
}

void Character::killPatrol() {
    if (deathDiving) {
        deathDive();
        return;
    }
    if (!falls || !fallCheck(true)) {
        // Only the hunter himself: quicksand carries the same id bit on this layer.
        Entity* l_ahead = m_map->getEntity(MapController::ENTITY_LAYER, position + looking);
        Player* l_hunter = m_controller->player();
        if (l_ahead && l_ahead == l_hunter && (l_ahead->id & EntityLayer::PLAYER) != 0 && canKillPlayer()) {
            setKilledPlayer();
            l_hunter->hit();
            direction = Vec2::zero();
            return;
        }
        // Turning round costs a turn: a blocked creature stands still with looking reversed and
        // walks the other way on a later call.
        if (m_map->canMove(*this, looking)) {
            direction = looking;
        } else {
            direction = Vec2::zero();
            looking = looking == Vec2::right() ? Vec2::left() : Vec2::right();
        }
    }
    Entity::planMove();
}

} // namespace cv
