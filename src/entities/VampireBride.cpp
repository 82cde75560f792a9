/*
 * Handles a bride's death, the level end it may start, and the way back from both. Deaths add to
 * bridesDestroyed in the controller, shared by all brides; on reaching TOTAL_BRIDES a step timer
 * is started that calls levelComplete. When applyMeta brings a bride back, it stops her fall,
 * lowers the count and cancels her timer if it is still pending.
 */
#include "entities/VampireBride.h"

#include "animation/SpriteAnimation.h"
#include "core/Engine.h"
#include "core/Format.h"
#include "core/JsonRead.h"
#include "core/Log.h"
#include "core/Tweens.h"
#include "effects/SceneryEffects.h"
#include "entities/Player.h"
#include "game/GameController.h"
#include "map/MapController.h"

namespace cv {


void VampireBride::configure(const nlohmann::json& p_settings) {
    Pursuer::configure(p_settings);
    const std::string l_path = json::stringOr(p_settings, "m_flashWhiteEffect", "");
    SceneObject* l_holder = l_path.empty() ? &object() : object().find(l_path);
    m_flashWhiteEffect = l_holder ? l_holder->getComponent<FlashWhiteEffect>() : nullptr;
    if (!m_flashWhiteEffect) Log::warning(format("{0}: no white flash at \"{1}\"", object().name(), l_path));
}

void VampireBride::initialize(GameController& p_controller, int p_layer) {
    Pursuer::initialize(p_controller, p_layer);
    // Zeroes the shared count, so brides have to be initialized before the first of them dies.
    m_controller->bridesDestroyed = 0;
    if (m_animator) m_animator->Play("idle2");
    setRenderOrder(0);
}

void VampireBride::checkCollision(bool p_init) {
    Character::checkCollision(p_init);
    // active is read again after each stage, because the base check or the holy water may have put
    // her out of play, and then she must not seize anyone.
    if (active && inHolyWater()) death();
    if (!active) return;
    const Vec2 l_above = position + Vec2::up();
    Player* l_hunter = m_controller->player();
    if (l_hunter && l_hunter->active && m_map->getEntity(MapController::ENTITY_LAYER, l_above) == l_hunter &&
        !m_map->containsObject(MapController::PHYSICS_LAYER, l_above, PhysicsLayer::LADDER))
        l_hunter->death();
}

void VampireBride::death() {
    Character::death();
    playFinishAnimation();
    if (++m_controller->bridesDestroyed >= TOTAL_BRIDES) {
        GameController* l_controller = m_controller;
        l_controller->levelEndsSoon();
        m_levelComplete = l_controller->stepTimers().after(
            StepTimers::stepsFor(LEVEL_COMPLETE_DELAY, GameController::FRAME_TIME), [l_controller] { l_controller->levelComplete(); });
    }
}

void VampireBride::playFinishAnimation() {
    const int l_distance = getFloorDistance();
    const Vec3 l_floor{position.x, position.y - static_cast<float>(l_distance), 0.0f};
    // The duration grows with the distance, so the speed is constant: three tiles take 0.3
    // seconds.
    m_fall = tweens::move(object(), l_floor, static_cast<float>(l_distance) * SECONDS_PER_FALLEN_TILE);
    m_fall.setEase(Ease::Linear).onComplete([this] {
        playSound("brideDeath");
        if (m_animator) m_animator->Play("death");
    });
}

int VampireBride::getFloorDistance() const {
    int l_distance = 0;
    // From y = 5 with the first filled cell at y = 2, the cells at 4 and 3 are counted and the
    // break at 2 skips the increment, giving 2. With nothing below, the walk ends at y = 0.
    for (Vec2 l_tile = position; l_tile.y > 0; ++l_distance) {
        l_tile += Vec2::down();
        if (m_map->hasEntity(MapController::PHYSICS_LAYER, l_tile) || m_map->hasEntity(MapController::ENTITY_LAYER, l_tile))
            break;
    }
    return l_distance;
}

void VampireBride::applyMeta(const Meta& p_meta) {
    // Read before the base call can change active. Without it, restoring a bride who never died
    // would lower the count as well.
    const bool l_wasActive = active;
    Character::applyMeta(p_meta);
    if (active) {
        // Back from the dead: her fall and her death must not play on over the restored bride.
        m_fall.kill();
        if (m_animator) m_animator->Play("idle2");
        if (!l_wasActive) {
            --m_controller->bridesDestroyed;
            if (m_controller->stepTimers().pending(m_levelComplete)) {
                m_controller->stepTimers().cancel(m_levelComplete);
                m_controller->levelEndCancelled();
                Log::warning(format("{0} is back before her death completed the level; the completion is off", name()));
            }
        }
    }
    Log::log(format("Brides Destroyed: {0}", m_controller->bridesDestroyed));
}

} // namespace cv
