#pragma once

#include "entities/Pursuer.h"

#include <string>

namespace cv {

// The vampire lord: only holy water destroys him, and that completes the level at once.
class Chaser : public Pursuer {
public:
    // Where the death effect appears, from the monster's tile.
    static constexpr float DEATH_EFFECT_OFFSET_X = 0.218f;
    static constexpr float DEATH_EFFECT_OFFSET_Y = -0.748f;

    std::string m_deathEffectTemplate = "Prefabs/effects/ChaserDeathMC";

    void configure(const nlohmann::json& p_settings) override;
    void initialize(GameController& p_controller, int p_layer) override;
    void checkCollision(bool p_init) override;
    void death() override;

    void playFinishAnimation();
};

} // namespace cv
