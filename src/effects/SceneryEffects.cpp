/*
 * Drives scenery that animates itself: drifting clouds, a white flash, a pulsing glow, lightning,
 * the moon's placement, rain and the camera's fit to the screen. Most components do their setup in
 * the first frameUpdate(), guarded by a started flag, because they look up renderers, the map or
 * the camera then. configure() runs before that and keeps a field's present value when its key is
 * absent. The flash is the exception: it waits for a call to flash().
 */
#include "effects/SceneryEffects.h"

#include "animation/SpriteAnimation.h"
#include "audio/AudioManager.h"
#include "core/CameraFollower.h"
#include "core/Engine.h"
#include "core/JsonRead.h"
#include "core/SpriteRenderer.h"
#include "core/Tweens.h"
#include "map/MapController.h"

#include <cmath>
#include <optional>

namespace cv {

namespace {
// The remainder takes the sign of the dividend.
float remainder1(float p_value) { return std::fmod(p_value, 1.0f); }
} // namespace

void CloudGUI::frameUpdate() {
    if (!m_started) {
        m_started = true;
        m_renderer = object().getComponentInChildren<SpriteRenderer>();
        m_pixelSize = m_renderer ? engine().resources().atlas().texturePixel(m_renderer->sprite) : 0.0f;
        if (m_renderer) m_renderer->textureOffset = {0, 0};
    }
    if (!m_renderer) return;
    // The rate is per second, as it is multiplied by the frame time. After 0.1 s the drift is
    // -1.2, and ceil shows -1; the fraction stays in m_drift, so slow steps are not lost to
    // rounding.
    m_drift -= PIXELS_PER_FRAME * engine().clock().deltaTime();
    m_renderer->textureOffset.x = m_pixelSize * static_cast<float>(std::ceil(m_drift));
}

// Without a path the search starts at this object. A path that finds nothing leaves m_renderer as
// it was.
void FlashWhiteEffect::configure(const nlohmann::json& p_settings) {
    Component::configure(p_settings);
    std::string l_path = json::stringOr(p_settings, "m_renderer", "");
    SceneObject* l_target = l_path.empty() ? &object() : object().find(l_path);
    if (l_target) m_renderer = l_target->getComponentInChildren<SpriteRenderer>();
}

void FlashWhiteEffect::flash() {
    if (!m_renderer) return;
    m_renderer->material = SpriteMaterial::White;
    // The restore keeps its own copy of the pointer, so a setRenderer() call in between cannot
    // send it to another sprite. The call is owned by the sprite's object and is killed with it.
    SpriteRenderer* l_renderer = m_renderer;
    // Each flash restores on its own clock, so two quick flashes end with the first restore.
    engine().tweens().delayedCall(0.1f, [l_renderer] { l_renderer->material = SpriteMaterial::Normal; }, false,
                                  &m_renderer->object());
}

void Glow::configure(const nlohmann::json& p_settings) {
    Component::configure(p_settings);
    totalFrames = json::floatOr(p_settings, "totalFrames", totalFrames);
    midFrame = json::floatOr(p_settings, "midFrame", midFrame);
    toAlphaValue = json::floatOr(p_settings, "toAlphaValue", toAlphaValue);
    fromAlphaValue = json::floatOr(p_settings, "fromAlphaValue", fromAlphaValue);
}

// Builds the endless sequence once, so later changes to the public fields have no effect on it.
// With the defaults alpha falls for 9 * 0.04 = 0.36 s and rises for 7 * 0.04 = 0.28 s. Both ends
// of the loop have the same alpha, so the restart does not jump.
void Glow::frameUpdate() {
    if (m_started) return;
    m_started = true;
    auto* l_renderer = object().getComponentInChildren<SpriteRenderer>();
    if (!l_renderer) return;
    l_renderer->color = {1, 1, 1, fromAlphaValue};
    TweenHandle l_seq = engine().tweens().sequence(&object());
    l_seq.append(tweens::fade(*l_renderer, toAlphaValue, midFrame * FRAME_TIME));
    l_seq.append(tweens::fade(*l_renderer, fromAlphaValue, (totalFrames - midFrame) * FRAME_TIME));
    l_seq.setLoops(-1);
}

void LighteningGUI::frameUpdate() {
    if (!m_started) {
        m_started = true;
        m_delay = STRIKE_DELAY;
        m_animator = object().getComponentInChildren<SpriteAnimation>();
        float l_size = engine().camera().orthographicSize;
        // Placed once, from the camera size of the first frame. A size of 5 and a y scale of 1
        // give y = 6.5625.
        object().setLocalPosition({0, (l_size + 1.5625f) * object().localScale().y, 10});
    }
    m_delay -= static_cast<float>(engine().clock().deltaTime());
    if (m_delay <= 0.0f) strike();
}

// Can also be called directly; it then restarts the countdown, since the delay is set back to its
// full length here.
void LighteningGUI::strike() {
    if (AudioManager* l_audio = AudioManager::Instance(engine())) l_audio->play("Gameplay/LighteningStrike");
    Camera* l_cam = &engine().camera();
    auto l_get = [l_cam] { return l_cam->backgroundColor; };
    auto l_set = [l_cam](Color p_c) { l_cam->backgroundColor = p_c; };
    TweenHandle l_seq = engine().tweens().sequence(&object());
    // Four steps of 0.04 s, 0.16 s in all. Each reads the background colour when it starts, so it
    // continues from the step before.
    for (Color l_c : {Color::white(), Color::black(), Color::white(), Color::black()}) {
        l_seq.append(tweens::colorValue(engine().tweens(), &object(), l_get, l_set, l_c, 0.04f).setEase(Ease::Flash));
    }
    if (m_animator) m_animator->Play("STRIKE");
    m_delay = STRIKE_DELAY;
}

// Tries again each frame until a map with a width exists, and only then marks itself started.
// onEnable() clears the flag, so enabling the object again repeats the search.
void Moon::frameUpdate() {
    if (m_started) return;
    MapController* l_map = engine().findComponent<MapController>();
    if (!l_map || l_map->width() <= 0) return;
    m_started = true;
    // Rows run from 1 at the bottom up to the level's height.
    auto l_open = [l_map](int p_x, int p_y) {
        return p_x >= 0 && p_x < l_map->width() && p_y >= 1 && p_y <= l_map->height() &&
               !l_map->isEntity(MapController::PHYSICS_LAYER, Vec2(static_cast<float>(p_x), static_cast<float>(p_y)),
                                PhysicsLayer::WALL);
    };
    // The block of p_size x p_size open cells whose top is highest, the one nearest the middle of its
    // row; its top row and its centre.
    struct Spot {
        int top;
        Vec2 centre;
    };
    // Scans the top row downward and stops at the first row that offers a block, so height beats
    // closeness to the middle. Returns nothing when no block of that size fits.
    auto l_find = [&l_open, l_map](int p_size) -> std::optional<Spot> {
        auto l_clear = [&l_open, p_size](int p_x, int p_top) {
            for (int l_dx = 0; l_dx < p_size; ++l_dx)
                for (int l_dy = 0; l_dy < p_size; ++l_dy)
                    if (!l_open(p_x + l_dx, p_top - l_dy)) return false;
            return true;
        };
        // The left column of a centred block. Width 10 and size 3 give 3.5; columns 3 and 4 are
        // then equally near, and the strict comparison keeps 3.
        const float l_middle = (l_map->width() - p_size) * 0.5f;
        for (int l_top = l_map->height(); l_top - p_size + 1 >= 1; --l_top) {
            std::optional<int> l_best;
            for (int l_x = 0; l_x + p_size <= l_map->width(); ++l_x)
                if (l_clear(l_x, l_top) && (!l_best || std::fabs(l_x - l_middle) < std::fabs(*l_best - l_middle)))
                    l_best = l_x;
            // Distance from a corner cell's centre to the block's centre. Size 3 with left column
            // 4 and top row 9 gives the centre (5, 8).
            float l_half = (p_size - 1) * 0.5f;
            if (l_best) return Spot{l_top, {static_cast<float>(*l_best) + l_half, static_cast<float>(l_top) - l_half}};
        }
        return std::nullopt;
    };
    // Two cells hold the disc and its halo; three give it room, when they are as high up.
    std::optional<Spot> l_at = l_find(MOON_CELLS - 1);
    // If the best two-cell block tops out at row 9 and the best three-cell one at row 7, the moon
    // stays at row 9.
    if (std::optional<Spot> l_roomy = l_find(MOON_CELLS); l_roomy && l_at && l_roomy->top == l_at->top) l_at = l_roomy;
    if (SpriteRenderer* l_renderer = object().getComponent<SpriteRenderer>()) l_renderer->setEnabled(l_at.has_value());
    if (l_at) object().setWorldPosition({l_at->centre.x, l_at->centre.y, object().worldPosition().z});
}

void Rain::configure(const nlohmann::json& p_settings) {
    Component::configure(p_settings);
    m_speed = json::vec2Or(p_settings, "m_speed", m_speed);
}

void Rain::frameUpdate() {
    if (!m_started) {
        m_started = true;
        m_renderer = object().getComponentInChildren<SpriteRenderer>();
        if (m_renderer) m_renderer->textureOffset = {0, 0};
    }
    float l_dt = static_cast<float>(engine().clock().deltaTime());
    m_offset += m_speed * l_dt;
    // m_offset grows without wrapping; the sprite gets only its fraction, so -1.25 becomes -0.25.
    if (m_renderer) m_renderer->textureOffset = {remainder1(m_offset.x), remainder1(m_offset.y)};
}

// Resets the shown offset only. m_offset is kept, so the scroll resumes from there on the next
// update.
void Rain::onDisable() {
    if (m_renderer) m_renderer->textureOffset = {0, 0};
}

void CameraSizeFitter::configure(const nlohmann::json& p_settings) {
    Component::configure(p_settings);
    m_tiles = json::intOr(p_settings, "m_tiles", m_tiles);
}

// Notes the pixel size first, as frameUpdate() compares against it. A fit with no art height keeps
// the old camera size. The follower comes last because its screen size should reflect the new
// orthographic size.
void CameraSizeFitter::fit() {
    Camera& l_camera = engine().camera();
    m_lastWidth = l_camera.pixelWidth;
    m_lastHeight = l_camera.pixelHeight;
    WholeScale l_scale = WholeScale::fit(l_camera.pixelWidth, l_camera.pixelHeight, static_cast<float>(m_tiles), MAX_ASPECT);
    if (l_scale.artHeight > 0) l_camera.orthographicSize = l_scale.orthographicSize();
    if (auto* l_follower = engine().findComponent<CameraFollower>()) l_follower->calculateScreenSize();
}

void CameraSizeFitter::frameUpdate() {
    const Camera& l_camera = engine().camera();
    // m_fitted forces the first fit whatever the stored sizes are.
    if (!m_fitted || l_camera.pixelWidth != m_lastWidth || l_camera.pixelHeight != m_lastHeight) {
        m_fitted = true;
        fit();
    }
}

} // namespace cv
