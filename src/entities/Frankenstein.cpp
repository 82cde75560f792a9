/*
 * Runs an enemy two cells tall through patrol and a cycle of charge, shock and cool-down, which
 * planMove advances one stage per call. Three flags hold the stage, and m_stunCount suspends both
 * cycle and patrol after a hit. The monster is entered in the entity layer at its own cell and at
 * the head's, so moves, death and undo must look after both entries. Stakes met in checkCollision
 * or step lead to hit, which stuns and knocks back. death schedules the level's completion, and
 * onRevive calls it off.
 */
#include "entities/Frankenstein.h"

#include "animation/SpriteAnimation.h"
#include "audio/AudioManager.h"
#include "core/Engine.h"
#include "core/Format.h"
#include "core/JsonRead.h"
#include "core/Log.h"
#include "core/Tweens.h"
#include "effects/SceneryEffects.h"
#include "entities/Player.h"
#include "game/GameController.h"
#include "map/MapController.h"

#include <array>

namespace cv {

namespace {

// The follow-up waits for the end of any animation, so one played meanwhile (a death) must not be
// followed by it.
void playThen(SpriteAnimation* p_animator, const std::string& p_first, const std::string& p_then) {
    if (!p_animator) return;
    // The names are captured by copy, because the callback runs after this function's arguments
    // are gone.
    p_animator->PlayWithCallBack(p_first, [p_animator, p_first, p_then] {
        if (p_animator->currentAnimationName() == p_first) p_animator->Play(p_then);
    });
}

} // namespace

Frankenstein::~Frankenstein() { stopHum(); }

void Frankenstein::configure(const nlohmann::json& p_settings) {
    Character::configure(p_settings);
    m_electricEffect = json::stringOr(p_settings, "m_electricEffect", m_electricEffect);
    m_audioSourceKey = json::stringOr(p_settings, "m_audioSource", m_audioSourceKey);
}

void Frankenstein::initialize(GameController& p_controller, int p_layer) {
    Character::initialize(p_controller, p_layer);
    id = EntityLayer::FRANKENSTEIN;
    team = ENEMY;
    falls = true;
    patrolling = true;
    indestructible = false;
    deathDiving = false;
    m_reverseFlip = true;
    setRenderOrder(4);
    looking = object().localScale().x == 1.0f ? Vec2::right() : Vec2::left();
    m_flashWhiteEffect = object().getComponentInChildren<FlashWhiteEffect>();
    // Starts at the full count, which planMove reads as not stunned.
    m_stunCount = STUN_TIME;
    m_isCharging = m_isShocking = m_isCoolDown = false;
    if (m_animator) m_animator->Play("idle");
    addHead();
}

void Frankenstein::addHead() {
    Vec2 l_head = head();
    // At the map's upper edge the head has no cell, and the monster goes on with its body entry
    // alone.
    if (!m_map->inBounds(l_head)) return;
    Entity* l_occupant = m_map->getEntity(MapController::ENTITY_LAYER, l_head);
    if (l_occupant == this) return;
    if (l_occupant) {
        Log::warning(format("{0} has no room for its head at {1}: {2} is there", name(), l_head, l_occupant->name()));
        return;
    }
    m_map->addEntity(MapController::ENTITY_LAYER, *this, l_head);
}

void Frankenstein::removeHead() {
    // Only our own registration: whatever else holds that cell keeps it.
    if (m_map->getEntity(MapController::ENTITY_LAYER, head()) == this)
        m_map->removeEntity(MapController::ENTITY_LAYER, *this, head());
}

void Frankenstein::moveBody(Vec2 p_direction) {
    // Must run while position still holds the old cell, since head() is worked out from it. A step
    // right from (5, 2) clears (5, 3), moves the body to (6, 2) and enters the head at (6, 3);
    // with position changed first, the entry at (5, 3) would be left behind.
    removeHead();
    m_map->move(layer, *this, p_direction);
    position += p_direction;
    addHead();
    m_targetPoint = position;
}

bool Frankenstein::isPlayerInDangerZone() const {
    // Leaves out the monster's own cells, (0, 0) and (0, 1), and the two diagonals below. With the
    // monster at (5, 2), a hunter at (6, 4) is in reach and one at (6, 1) is not.
    static constexpr std::array<Vec2, 8> RING = {Vec2{-1, 2}, Vec2{0, 2}, Vec2{1, 2}, Vec2{-1, 1},
                                                 Vec2{1, 1},  Vec2{-1, 0}, Vec2{1, 0}, Vec2{0, -1}};
    // Only the hunter himself: quicksand and ghosts carry the same id bit, and a shock set off by them
    // would strike the hunter wherever he stood.
    const Entity* l_hunter = m_controller->player();
    for (Vec2 l_offset : RING) {
        Entity* l_occupant = m_map->getEntity(MapController::ENTITY_LAYER, position + l_offset);
        if (l_occupant && l_occupant == l_hunter && (l_occupant->id & EntityLayer::PLAYER) != 0) return true;
    }
    return false;
}

bool Frankenstein::isInWater() const {
    return m_map->grounded(position, false, true) &&
           m_map->isEntity(MapController::PHYSICS_LAYER, position, PhysicsLayer::WATER);
}

// Falling comes before everything else, then the stun, then the cycle, latest stage first. With
// the hunter near and no stun, the first call charges, the second shocks, the third ends the shock
// and starts the cool-down, and the fourth clears the flags; patrol or a new charge can follow on
// the fifth. A charge begun by checkCollision takes the place of the first call.
void Frankenstein::planMove() {
    if (fallCheck(true)) {
        killPatrol();
        return;
    }
    // A hit sets the count to 0. The next two calls only raise it to 1 and then 2, leaving the
    // stage flags alone, so an interrupted cycle resumes on the third.
    if (m_stunCount <= 1) {
        ++m_stunCount;
    } else if (m_isCoolDown) {
        m_isCharging = m_isShocking = m_isCoolDown = false;
    } else if (m_isShocking) {
        m_isCharging = m_isShocking = false;
        m_isCoolDown = true;
        stopElectricShock();
    } else if (m_isCharging) {
        m_isCharging = false;
        m_isShocking = true;
        doElectricShock();
    } else if (isPlayerInDangerZone()) {
        m_isCharging = true;
        m_isShocking = false;
        startCharge();
    } else {
        killPatrol();
        return;
    }
    // Reached by every stage that stands still; animate reads the direction and would otherwise
    // show walking.
    direction = Vec2::zero();
}

void Frankenstein::startCharge() { playThen(m_animator, "shock-prep", "charge"); }

// Looked up on first use and then kept. Null when there is no audio manager, in which case the
// next call tries again.
AudioSource* Frankenstein::shockSource() {
    if (!m_audioSource)
        if (AudioManager* l_audio = AudioManager::Instance(engine())) m_audioSource = l_audio->loopSource(m_audioSourceKey);
    return m_audioSource;
}

void Frankenstein::startHum() {
    if (AudioSource* l_source = shockSource()) {
        l_source->play();
        m_humming = true;
    }
}

void Frankenstein::stopHum() {
    if (!m_humming) return;
    m_humming = false;
    if (m_audioSource) m_audioSource->stop();
}

void Frankenstein::doElectricShock() {
    AudioManager* l_audio = AudioManager::Instance(engine());
    if (l_audio && l_audio->isPlayingSound()) startHum();
    if (m_animator) m_animator->Play("shock");
    createElectricEffect();
    // The reach is tested again at the moment of the shock, so a hunter who left during the charge
    // is not hit.
    if (isPlayerInDangerZone())
        if (Player* l_hunter = m_controller->player()) l_hunter->hit();
}

void Frankenstein::stopElectricShock() {
    m_isCoolDown = true;
    m_isCharging = false;
    AudioManager* l_audio = AudioManager::Instance(engine());
    if (l_audio && l_audio->isPlayingSound()) stopHum();
    playThen(m_animator, "transition-idle", "idle");
    destroyElectricEffect();
}

void Frankenstein::createElectricEffect() {
    // One effect at a time: a second would outlive the shock that made it.
    destroyElectricEffect();
    m_currentEffect = engine().resources().instantiate(engine(), m_electricEffect, &object());
    if (!m_currentEffect) {
        Log::warning(format("{0}: no electric effect template \"{1}\"", name(), m_electricEffect));
        return;
    }
    m_currentEffect->setLocalRotation(0.0f);
    m_currentEffect->setLocalScale({1.0f, 1.0f, 1.0f});
    m_currentEffect->setLocalPosition({0.0f, 0.5f, 0.0f});
}

void Frankenstein::destroyElectricEffect() {
    if (!m_currentEffect) return;
    m_currentEffect->destroy();
    m_currentEffect = nullptr;
}

void Frankenstein::checkCollision(bool /*p_init*/) {
    // While charging or shocking, the monster reacts to neither water nor stakes here.
    if (!active || m_isCharging || m_isShocking) return;
    if (isInWater()) {
        death();
        return;
    }
    if (isPlayerInDangerZone()) {
        m_isCharging = true;
        m_isShocking = false;
        startCharge();
        return;
    }
    // Taken before the first stake is handled, because a hit may knock the body back and head()
    // would then give a different cell.
    Vec2 l_head = head();
    takeStakeAt(position);
    takeStakeAt(l_head);
}

bool Frankenstein::takeStakeAt(Vec2 p_cell) {
    Entity* l_stake = m_map->getEntity(MapController::PLAYER_MISSILE_LAYER, p_cell);
    if (!l_stake) return false;
    l_stake->death();
    // Set before hit, which uses it as the knock-back direction: a stake facing right pushes the
    // monster right.
    m_hitSide = l_stake->looking;
    playDistanceSound("Stake/Hit", 1.0f, 1);
    playDistanceSound("frankHit", 1.0f, 2);
    hit();
    return true;
}

void Frankenstein::step(Vec2 p_direction) {
    Vec2 l_destination = position + p_direction;
    // A stake in either cell about to be entered takes the place of the step. The second cell is
    // not examined if the first held one, so one step breaks one stake at most.
    if (takeStakeAt(l_destination) || takeStakeAt(l_destination + Vec2::up())) return;
    moveBody(p_direction);
}

void Frankenstein::hit() {
    m_stunCount = 0;
    if (m_flashWhiteEffect) m_flashWhiteEffect->flash();
    // Stun and flash apply even against an obstacle; only the knock-back needs room.
    if (!m_map->canMove(*this, m_hitSide)) return;
    moveBody(m_hitSide);
    // The map cells have already changed; the tween only lets the sprite catch up.
    tweens::move(object(), Vec3(m_targetPoint, 0.0f), KNOCK_BACK_SECONDS).setEase(Ease::OutBack);
}

void Frankenstein::setKilledPlayer() {
    Player* l_hunter = m_controller->player();
    if (!l_hunter) return;
    looking = killedPlayer = l_hunter->position.x > position.x ? Vec2::right() : Vec2::left();
}

void Frankenstein::death() {
    removeHead();
    Character::death();
    stopHum();
    if (m_animator) m_animator->Play("death");
    playSound("frank/fall-into-water");
    playSound("frank/death");
    createElectricEffect();
    Vec3 l_local = object().localPosition();
    object().setLocalPosition({l_local.x - 0.5f, l_local.y, l_local.z});
    // Measured after the sideways shift above, so the sprite sinks straight down from there.
    tweens::move(object(), object().worldPosition() + Vec3(0.0f, -1.0f, 0.0f), SINK_SECONDS);
    // The callback captures the controller rather than the monster, so it does not depend on the
    // monster still existing when the timer runs out.
    GameController* l_controller = m_controller;
    l_controller->levelEndsSoon();
    m_levelComplete = l_controller->stepTimers().after(StepTimers::stepsFor(LEVEL_COMPLETE_DELAY, GameController::FRAME_TIME),
                                                       [l_controller] { l_controller->levelComplete(); });
}

void Frankenstein::animate() {
    // Walking shows between idles only, so the shock cycle's own animations are never cut short.
    if (!active || !m_animator) return;
    const std::string& l_current = m_animator->currentAnimationName();
    bool l_walking = m_stateController->current() == GameStateDefinition::ENEMY_MOVE &&
                     (direction == Vec2::right() || direction == Vec2::left());
    if (l_walking && l_current == "idle") m_animator->Play("walk");
    else if (!l_walking && l_current == "walk") m_animator->Play("idle");
}

Meta Frankenstein::getMeta() {
    Meta l_meta = Character::getMeta();
    l_meta.values.set(MetaKey::COUNT, m_stunCount);
    // One bit per stage: charging 1, shocking 2, cool-down 4. applyMeta reads the same bits, so
    // both must change together.
    l_meta.values.set(MetaKey::SHOCK, (m_isCharging ? 1 : 0) | (m_isShocking ? 2 : 0) | (m_isCoolDown ? 4 : 0));
    return l_meta;
}

void Frankenstein::applyMeta(const Meta& p_meta) {
    Character::applyMeta(p_meta);
    if (active) addHead();
    // The game's undo leaves the stun and the shock cycle as they are; an exact one puts them back.
    if (!m_map->exactUndo()) return;
    // A snapshot lacking these values falls back to not stunned and no stage.
    m_stunCount = p_meta.get<int>(MetaKey::COUNT, STUN_TIME);
    const int l_shock = p_meta.get<int>(MetaKey::SHOCK, 0);
    m_isCharging = (l_shock & 1) != 0;
    m_isShocking = (l_shock & 2) != 0;
    m_isCoolDown = (l_shock & 4) != 0;
    if (!m_isShocking) destroyElectricEffect();
}

void Frankenstein::onRevive() {
    // Taken back from its death: no sinking, no sparks, and the level goes on.
    engine().tweens().killOwner(&object());
    // Both calls are needed: the first stops the pending level completion, the second withdraws
    // the notice death gave with levelEndsSoon.
    m_controller->stepTimers().cancel(m_levelComplete);
    m_controller->levelEndCancelled();
    destroyElectricEffect();
    // death shifted and sank the sprite without changing the cell to match, so it is put back on
    // its cell.
    object().setWorldPosition(Vec3(position, 0.0f));
    if (m_animator) m_animator->Play("idle");
}

} // namespace cv
