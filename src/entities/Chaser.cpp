/*
 * Ends the level when the monster touches holy water. checkCollision() runs the missile test and
 * then the water test, and death() takes him off the map, shows the finish effect and completes
 * the level.
 */
#include "entities/Chaser.h"

#include "animation/SpriteAnimation.h"
#include "core/Engine.h"
#include "core/Format.h"
#include "core/JsonRead.h"
#include "core/Log.h"
#include "core/SpriteRenderer.h"
#include "game/GameController.h"

namespace cv {

void Chaser::configure(const nlohmann::json& p_settings) {
    Pursuer::configure(p_settings);
    m_deathEffectTemplate = json::stringOr(p_settings, "m_deathEffectTemplate", m_deathEffectTemplate);
}

void Chaser::initialize(GameController& p_controller, int p_layer) {
    Pursuer::initialize(p_controller, p_layer);
    if (m_animator) m_animator->Play("idle");
    setRenderOrder(3);
}

void Chaser::checkCollision(bool /*p_init*/) {
    Character::checkCollision(false);
    // The missile test may already have killed him; without the active check a second death()
    // would repeat the effect and complete the level again.
    if (active && inHolyWater()) death();
}

void Chaser::death() {
    Character::death();
    playFinishAnimation();
    m_controller->levelComplete();
}

void Chaser::playFinishAnimation() {
    playSound("Dracula/Death");
    playSound("Dracula/DeathAmbient");
    playSound("Dracula/Rumble");
    SceneObject* l_effect = engine().resources().instantiate(engine(), m_deathEffectTemplate, object().parent());
    if (l_effect)
        l_effect->setWorldPosition({position.x + DEATH_EFFECT_OFFSET_X, position.y + DEATH_EFFECT_OFFSET_Y, 0.0f});
    else
        Log::warning(format("{0}: no death effect template \"{1}\"", name(), m_deathEffectTemplate));
    // His own sprite is hidden even when the effect template is missing.
    if (m_renderer) m_renderer->setEnabled(false);
}

} // namespace cv
