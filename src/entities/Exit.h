#pragma once

#include "entities/Entity.h"

#include <vector>

namespace cv {

class SpriteRenderer;

// The way out: the hunter ends the level by standing in its cell or the one to its right.
class Exit : public Entity {
public:
    static constexpr int SORTING_ORDER = 106;
    static constexpr int LIGHT_SORTING_ORDER = 105;

    SpriteRenderer* m_alterLight = nullptr;
    SceneObject* m_lightParticles = nullptr;
    std::vector<SpriteAnimation*> m_flameParticles;

    // "m_alterLight", "m_lightParticles", "m_flameParticles": child paths below the exit.
    void configure(const nlohmann::json& p_settings) override;
    void initialize(GameController& p_controller, int p_layer) override;
    void checkCollision(bool p_init) override;

    TurnList turnList() const override { return TurnList::Player; }

    void playFinishAnimation();
};

} // namespace cv
