#pragma once

#include "entities/TrapDoorSwitch.h"

namespace cv {

class SpriteRenderer;

// A gate of wall cells below its own cell: it rises one tile per turn while open and drops one
// tile per turn while closed, crushing creatures caught under its head.
class Portcullis : public SwitchedEntity {
public:
    static constexpr float PORTCULLIS_HEAD_LENGTH = 1.15625f;
    static constexpr float PORTCULLIS_BODY_LENGTH = 1.0f;

    int m_length = 0;
    SpriteRenderer* m_portcullis = nullptr;  // "m_portcullis": a child path

    void configure(const nlohmann::json& p_settings) override;
    void initialize(GameController& p_controller, int p_layer) override;
    void checkCollision(bool p_init) override;
    void render() override;
    void planMove() override;
    Meta getMeta() override;
    void applyMeta(const Meta& p_meta) override;
    // Called once the whole level is built.
    void configureSprite() override;

    bool dropGate();
    void checkCollisionWithPlayer() override;
    void checkCollisionWithStake() override;

    // The lowest cell the gate fills.
    Vec2 head() const;
};

} // namespace cv
