/*
 * Drives an enemy that walks or stands depending on which way the player faces. watched() works
 * this out afresh from the player's position and looking on each call; planMove() uses it to
 * choose between patrolling and at most falling, and animate() uses it to pick the clip. No
 * watched state is stored, so nothing has to be kept in step.
 */
#include "entities/Golem.h"

#include "animation/SpriteAnimation.h"
#include "entities/Player.h"
#include "game/GameController.h"
#include "map/MapController.h"

namespace cv {

namespace {

void playUnlessPlaying(SpriteAnimation* p_animator, const std::string& p_name) {
    if (p_animator && p_animator->currentAnimationName() != p_name) p_animator->Play(p_name);
}

} // namespace

void Golem::initialize(GameController& p_controller, int p_layer) {
    Character::initialize(p_controller, p_layer);
    id = EntityLayer::GOLEM;
    team = ENEMY;
    falls = true;
    patrolling = true;
    indestructible = true;
    m_reverseFlip = true;
    looking = object().localScale().x == 1.0f ? Vec2::right() : Vec2::left();
    setRenderOrder(4);
}

// Columns alone count, not rows: a hunter at x 3 looking left has his back to a golem at x 5. In
// the golem's own column, looking left or right both count as turned away. With no hunter the
// golem is unwatched and patrols.
bool Golem::watched() const {
    const Player* l_hunter = m_controller->player();
    if (!l_hunter) return false;
    const bool l_backTurned = (l_hunter->position.x <= position.x && l_hunter->looking == Vec2::left()) ||
                              (l_hunter->position.x >= position.x && l_hunter->looking == Vec2::right());
    return !l_backTurned;
}

void Golem::planMove() {
    if (!watched()) {
        killPatrol();
        return;
    }
    // Watched, it only falls.
    if (fallCheck(true))
        Entity::planMove();
    else
        direction = Vec2::zero();
}

void Golem::animate() {
    const bool l_watched = watched();
    if (m_stateController->current() == GameStateDefinition::ENEMY_MOVE) {
        // A golem watched during the enemy move keeps whatever clip it had.
        if (!l_watched) playUnlessPlaying(m_animator, "walk");
    } else {
        playUnlessPlaying(m_animator, l_watched ? "blink" : "idle");
    }
}

} // namespace cv
