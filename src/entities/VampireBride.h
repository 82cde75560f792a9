#pragma once

#include "core/Tween.h"
#include "entities/Pursuer.h"

namespace cv {

class FlashWhiteEffect;

// A vampire bride: only holy water destroys her, and the third destroyed completes the level. She
// seizes a hunter who stands on her head unless he holds on to a ladder there.
class VampireBride : public Pursuer {
public:
    // Bride deaths that complete a level, however many brides it holds.
    static constexpr int TOTAL_BRIDES = 3;
    static constexpr float LEVEL_COMPLETE_DELAY = 2.0f;
    static constexpr float SECONDS_PER_FALLEN_TILE = 0.1f;

    FlashWhiteEffect* m_flashWhiteEffect = nullptr;

    void configure(const nlohmann::json& p_settings) override;
    void initialize(GameController& p_controller, int p_layer) override;
    void checkCollision(bool p_init) override;
    void death() override;
    void applyMeta(const Meta& p_meta) override;

    void playFinishAnimation();
    // Empty tiles straight below her, down to the first one that holds anything.
    int getFloorDistance() const;

private:
    TweenHandle m_fall;
    // The step timer of the level end her death started, or 0.
    int m_levelComplete = 0;
};

} // namespace cv
