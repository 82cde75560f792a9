/*
 * Shows a tutorial bubble and its caption while the hunter stands in a region around the sign.
 * setup picks the tutorial from the sign's cell, and checkCollision then switches the bubble on or
 * off by the hunter's position. The bubble object's active flag is the shared state: frameUpdate
 * refreshes the caption only while it is set. If the level has no hunter yet at initialization,
 * frameUpdate retries the first check until there is one.
 */
#include "entities/Sign.h"

#include "animation/SpriteAnimation.h"
#include "core/JsonRead.h"
#include "core/Log.h"
#include "core/Engine.h"
#include "entities/Bonus.h"
#include "entities/Player.h"
#include "game/GameController.h"
#include "map/MapController.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace cv {

namespace {
struct Tutorial {
    Vec2 signPosition;
    const char* animation;
};
// The tutorial levels put their signs at these cells; tutorial n is entry n − 1.
constexpr std::array<Tutorial, 5> TUTORIALS = {{
    {{9, 6}, "tut1"},
    {{14, 13}, "turn-based"},
    {{19, 13}, "tut2"},
    {{32, 6}, "tut3"},
    {{4, 7}, "quicksand"},
}};
constexpr Vec3 TUT1_BUBBLE{0, 2, 0};
constexpr Vec3 TURN_BASED_BUBBLE{0, 2.5f, 0};
constexpr Vec3 TURN_BASED_BUBBLE_HIDDEN{-0.6f, 2, 0};
constexpr Vec3 QUICKSAND_BUBBLE{4, 2, 0};
} // namespace

void Sign::configure(const nlohmann::json& p_settings) {
    Entity::configure(p_settings);
    std::string l_path = json::stringOr(p_settings, "m_tutorialAnimator", "");
    if (l_path.empty()) return;
    SceneObject* l_bubble = object().find(l_path);
    m_tutorialAnimator = l_bubble ? l_bubble->getComponent<SpriteAnimation>() : nullptr;
    if (!m_tutorialAnimator) Log::warning(format("{0}: no tutorial bubble \"{1}\"", object().name(), l_path));
}

void Sign::initialize(GameController& p_controller, int /*p_layer*/) {
    Entity::initialize(p_controller, MapController::PHYSICS_LAYER);
    id = PhysicsLayer::BONUS;
    // Must be off before the first check, because checkCollision takes an active bubble as already
    // set up and returns.
    if (SceneObject* l_bubble = bubble()) l_bubble->setActive(false);
    setup();
    initTutorial();
}

// Stores a number counted from 1, with 0 for a sign whose cell is not in the table; such a sign
// never opens its bubble. A sign at (4, 7) matches entry 4 and becomes tutorial 5.
void Sign::setup() {
    m_tutorial = 0;
    for (size_t l_i = 0; l_i < TUTORIALS.size(); ++l_i)
        if (TUTORIALS[l_i].signPosition == position) m_tutorial = static_cast<int>(l_i) + 1;
    if (m_tutorial == 5)
        if (SceneObject* l_bubble = bubble()) l_bubble->setLocalPosition(QUICKSAND_BUBBLE);
}

void Sign::initTutorial() {
    m_waitingForHunter = m_controller->player() == nullptr;
    if (!m_waitingForHunter) checkCollision(false);
}

void Sign::frameUpdate() {
    if (m_waitingForHunter) initTutorial();
    // Every frame: the player may change from keys to a pad, and the camera moves.
    if (bubbleShown()) showCaption();
}

std::string Sign::captionFor(int p_tutorial, InputDevice p_device) {
    const bool l_keys = p_device == InputDevice::Keyboard, l_pad = p_device == InputDevice::Gamepad;
    switch (p_tutorial) {
    case 1: return l_keys ? "ARROWS OR WASD TO MOVE" : l_pad ? "D-PAD OR STICK TO MOVE" : "SWIPE TO MOVE";
    case 2: return "THEY MOVE WHEN YOU DO";
    case 3: return l_keys ? "SPACE TO THROW A STAKE" : l_pad ? "A TO THROW A STAKE" : "TAP TO THROW A STAKE";
    case 4: return l_keys ? "BACKSPACE OR Z TAKES BACK A MOVE" : l_pad ? "X TAKES BACK A MOVE" : "UNDO TAKES BACK A MOVE";
    case 5: return l_keys ? "PRESS UP TO CLIMB OUT" : l_pad ? "PUSH UP TO CLIMB OUT" : "SWIPE UP TO CLIMB OUT";
    default: return {};
    }
}

void Sign::showCaption() {
    SceneObject* l_bubble = bubble();
    if (!l_bubble) return;
    // The caption is anchored to the middle of the bubble's top edge, in world space.
    Vec3 l_top = l_bubble->worldPosition() + Vec3(0, BUBBLE_HALF_SIZE.y, 0);
    m_controller->showSignCaption(this, captionFor(m_tutorial, engine().input().lastDevice), l_top);
}

// Tries a fixed list of shifts from the bubble's current place and takes the first that leaves the
// cross uncovered. If none does, or there is no active cross, the bubble stays put.
void Sign::keepClearOfCross(SceneObject& p_bubble) {
    const Bonus* l_cross = nullptr;
    // With several active bonuses, the last one in the list counts.
    for (const Entity* l_e : m_map->m_entities)
        if (auto l_b = dynamic_cast<const Bonus*>(l_e); l_b && l_b->active) l_cross = l_b;
    if (!l_cross) return;
    const Vec3 l_at = p_bubble.worldPosition();
    size_t l_letters = 0;
    // Sized for the longest wording, so changing the input device later cannot make the words
    // reach the cross. Tutorial 1 has at most 22 letters: (22 * 0.28125 + 0.5) / 2 gives a half
    // width of about 3.34 tiles.
    for (InputDevice l_device : {InputDevice::Touch, InputDevice::Keyboard, InputDevice::Gamepad})
        l_letters = std::max(l_letters, captionFor(m_tutorial, l_device).size());
    const float l_captionHalf = (static_cast<float>(l_letters) * CAPTION_TILES_PER_LETTER + CAPTION_EDGE_TILES) * 0.5f;
    auto l_covers = [&](Vec3 p_centre) {
        // The bubble, its words above it (whichever input they speak of), and the cross's whole cell.
        Vec2 l_c = l_cross->position;
        float l_top = p_centre.y + BUBBLE_HALF_SIZE.y;
        bool l_onBubble = std::fabs(l_c.x - p_centre.x) < BUBBLE_HALF_SIZE.x + 0.5f &&
                          l_c.y > p_centre.y - BUBBLE_HALF_SIZE.y - 0.5f && l_c.y < l_top + 0.5f;
        bool l_onWords = std::fabs(l_c.x - p_centre.x) < l_captionHalf + 0.5f && l_c.y > l_top - 0.5f &&
                         l_c.y < l_top + CAPTION_ROOM + 0.5f;
        return l_onBubble || l_onWords;
    };
    // Order is preference. A cross at the bubble's centre is still covered after moving up by 1,
    // but 4 tiles left clears it. The 5.5 shifts serve long captions: 32 letters plus half a cell
    // reach 5.25 tiles sideways.
    constexpr std::array<Vec2, 8> SHIFTS = {{{0, 0}, {0, 1}, {-4, 0}, {4, 0}, {-5.5f, 0}, {5.5f, 0}, {0, 2}, {0, 3}}};
    for (Vec2 l_shift : SHIFTS) {
        Vec3 l_try = l_at + Vec3(l_shift.x, l_shift.y, 0);
        if (l_covers(l_try)) continue;
        p_bubble.setWorldPosition(l_try);
        return;
    }
}

// Bounds are relative to the sign, some strict and some inclusive. For tutorial 2 at (14, 13),
// whole-tile positions in columns 11 to 15 and rows 13 to 14 count.
bool Sign::hunterInRegion(Vec2 p_hunter) const {
    float l_px = p_hunter.x, l_py = p_hunter.y, l_sx = position.x, l_sy = position.y;
    switch (m_tutorial) {
    case 1: return l_sx - 4 < l_px && l_px < l_sx + 4 && l_py <= l_sy + 1;
    case 2: return l_sx - 4 < l_px && l_px < l_sx + 2 && l_sy <= l_py && l_py <= l_sy + 1;
    case 3: return l_sx - 4 < l_px && l_px < l_sx + 4 && l_sy <= l_py && l_py <= l_sy + 1;
    case 4: return l_sx - 2 <= l_px && l_px <= l_sx + 3 && l_py <= l_sy + 5;
    case 5: return l_sx - 3 <= l_px && l_px <= l_sx + 6 && l_py <= l_sy + 2;
    default: return false;
    }
}

void Sign::checkCollision(bool /*p_init*/) {
    if (m_tutorial < 1 || m_tutorial > static_cast<int>(TUTORIALS.size())) return;
    Player* l_hunter = m_controller->player();
    SceneObject* l_bubble = bubble();
    if (!l_hunter || !l_bubble) return;
    if (hunterInRegion(l_hunter->position)) {
        // Already showing: returning here keeps the animation from restarting at each check.
        if (l_bubble->activeSelf()) return;
        // Put back before keepClearOfCross, which measures its shifts from where the bubble is now
        // and may have moved it last time.
        if (m_tutorial == 1) l_bubble->setLocalPosition(TUT1_BUBBLE);
        if (m_tutorial == 2) l_bubble->setLocalPosition(TURN_BASED_BUBBLE);
        if (m_tutorial == 5) l_bubble->setLocalPosition(QUICKSAND_BUBBLE);
        keepClearOfCross(*l_bubble);
        l_bubble->setActive(true);
        // The animator cannot be null here, since bubble() takes its object from it.
        m_tutorialAnimator->Play(TUTORIALS[m_tutorial - 1].animation);
        showCaption();
    } else {
        if (l_bubble->activeSelf()) m_controller->hideSignCaption(this);
        l_bubble->setActive(false);
        if (m_tutorial == 2) l_bubble->setLocalPosition(TURN_BASED_BUBBLE_HIDDEN);
    }
}

void Sign::applyMeta(const Meta& p_meta) {
    Entity::applyMeta(p_meta);
    // The sign holds its cell only from construction to the first undo.
    m_map->removeEntity(layer, *this);
}

bool Sign::bubbleShown() const {
    SceneObject* l_bubble = bubble();
    return l_bubble && l_bubble->activeSelf();
}

SceneObject* Sign::bubble() const { return m_tutorialAnimator ? &m_tutorialAnimator->object() : nullptr; }

} // namespace cv
