/*
 * Ends the level when the hunter stands in the doorway. configure looks up the light and particle
 * children, initialize hides them, and checkCollision shows them again through playFinishAnimation
 * before it reports the level complete. Each of those children is optional, so every use checks
 * for a missing one.
 */
#include "entities/Exit.h"

#include "animation/SpriteAnimation.h"
#include "core/JsonRead.h"
#include "core/Log.h"
#include "core/SpriteRenderer.h"
#include "entities/Player.h"
#include "game/GameController.h"

namespace cv {

namespace {
// An empty path gives null without a word, since the setting was left out; a path that matches no
// child also gives null, but logs a warning. Callers need only test the result.
SceneObject* findChild(SceneObject& p_root, const std::string& p_path) {
    if (p_path.empty()) return nullptr;
    SceneObject* l_child = p_root.find(p_path);
    if (!l_child) Log::warning(format("{0}: no child \"{1}\"", p_root.name(), p_path));
    return l_child;
}
} // namespace

void Exit::configure(const nlohmann::json& p_settings) {
    Entity::configure(p_settings);
    if (SceneObject* l_light = findChild(object(), json::stringOr(p_settings, "m_alterLight", "")))
        m_alterLight = l_light->getComponent<SpriteRenderer>();
    m_lightParticles = findChild(object(), json::stringOr(p_settings, "m_lightParticles", ""));
    // Emptied first, so configuring again does not list a flame twice.
    m_flameParticles.clear();
    for (const std::string& l_path : json::stringsOr(p_settings, "m_flameParticles"))
        if (SceneObject* l_flame = findChild(object(), l_path))
            if (auto* l_animation = l_flame->getComponent<SpriteAnimation>()) m_flameParticles.push_back(l_animation);
}

void Exit::initialize(GameController& p_controller, int p_layer) {
    Entity::initialize(p_controller, p_layer);
    id = PhysicsLayer::EXIT;
    team = Entity::PLAYER;
    indestructible = true;
    if (m_renderer) m_renderer->sortingOrder = SORTING_ORDER;
    if (m_alterLight) {
        m_alterLight->sortingOrder = LIGHT_SORTING_ORDER;
        m_alterLight->setEnabled(false);
    }
    if (m_lightParticles) m_lightParticles->setActive(false);
    for (SpriteAnimation* l_flame : m_flameParticles) l_flame->object().setActive(false);
}

void Exit::checkCollision(bool /*p_init*/) {
    Player* l_hunter = m_controller->player();
    if (!l_hunter) return;
    // The doorway is two cells wide: its own and the one to its right.
    if (l_hunter->position == position || l_hunter->position == position + Vec2::right()) {
        playFinishAnimation();
        m_controller->levelComplete();
    }
}

void Exit::playFinishAnimation() {
    if (m_alterLight) m_alterLight->setEnabled(true);
    if (m_lightParticles) m_lightParticles->setActive(true);
    for (SpriteAnimation* l_flame : m_flameParticles) {
        // Flames draw one order above the door, 107 when the door has 106. If either renderer is
        // missing, the flame is still shown, at the order it already had.
        if (auto* l_renderer = l_flame->object().getComponent<SpriteRenderer>(); l_renderer && m_renderer)
            l_renderer->sortingOrder = m_renderer->sortingOrder + 1;
        l_flame->object().setActive(true);
    }
}

} // namespace cv
