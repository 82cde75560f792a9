#pragma once

#include "core/Math.h"
#include "core/SceneObject.h"

namespace cv {

class SpriteAnimation;
class SpriteRenderer;

// Menu clouds: drift 12 texture pixels a second to the left, in real frame time. The picture steps
// by whole texture pixels, as pixel art moves, so the screen changes 12 times a second, not every frame.
class CloudGUI final : public Component {
public:
    static constexpr float PIXELS_PER_FRAME = 12.0f;
    void frameUpdate() override;

private:
    bool m_started = false;
    float m_pixelSize = 0.0f;
    // Texture pixels drifted so far, with the fraction not yet shown.
    double m_drift = 0.0;
    SpriteRenderer* m_renderer = nullptr;
};

// A 0.1 s all-white flash of a sprite, for monsters that shrug off a hit.
class FlashWhiteEffect final : public Component {
public:
    void configure(const nlohmann::json& p_settings) override;
    void flash();
    void setRenderer(SpriteRenderer* p_renderer) { m_renderer = p_renderer; }

private:
    SpriteRenderer* m_renderer = nullptr;
};

// A pulsing alpha, endlessly: fromAlphaValue -> toAlphaValue -> fromAlphaValue.
class Glow final : public Component {
public:
    static constexpr float FRAME_TIME = 0.04f;
    float totalFrames = 16.0f;
    float midFrame = 9.0f;
    float toAlphaValue = 0.5f;
    float fromAlphaValue = 1.0f;
    void configure(const nlohmann::json& p_settings) override;
    void frameUpdate() override;

private:
    bool m_started = false;
};

// Menu lightning: every 24 seconds the sky flashes white and black twice and the bolt strikes.
class LighteningGUI final : public Component {
public:
    static constexpr float STRIKE_DELAY = 24.0f;
    void frameUpdate() override;
    void strike();
    float delay() const { return m_delay; }

private:
    bool m_started = false;
    float m_delay = STRIKE_DELAY;
    SpriteAnimation* m_animator = nullptr;
};

// Hangs the moon where the level's sky is open: in the highest block of open cells wide enough
// for its disc and halo, so it never shows through a shaft or a corridor; hidden when there is none.
class Moon final : public Component {
public:
    void frameUpdate() override;
    void onEnable() override { m_started = false; }

private:
    static constexpr int MOON_CELLS = 3;
    bool m_started = false;
};

// A scrolling rain texture.
class Rain final : public Component {
public:
    Vec2 m_speed{0.0f, -1.0f};
    void configure(const nlohmann::json& p_settings) override;
    void frameUpdate() override;
    void onDisable() override;
    Vec2 offset() const { return m_offset; }

private:
    bool m_started = false;
    Vec2 m_offset;
    SpriteRenderer* m_renderer = nullptr;
};

// Fits about a number of tiles across the screen (on screens up to an aspect of 2.1; on wider ones
// the height they would have there), in whole multiples of the art pixel.
class CameraSizeFitter final : public Component {
public:
    static constexpr float MAX_ASPECT = 2.1f;
    int m_tiles = 16;
    void configure(const nlohmann::json& p_settings) override;
    // At creation, and again whenever the screen size changes.
    void fit();
    void frameUpdate() override;

private:
    bool m_fitted = false;
    int m_lastWidth = 0;
    int m_lastHeight = 0;
};

} // namespace cv
