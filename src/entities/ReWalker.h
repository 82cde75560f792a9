#pragma once

#include "entities/Character.h"

namespace cv {

// The zombie: never stays dead. It leaves the map when killed and rises where it fell.
class ReWalker : public Character {
public:
    static constexpr int DEAD_DELAY = 3;

    int m_deadCount = 0;
    bool m_animateDeath = false;

    void initialize(GameController& p_controller, int p_layer) override;
    void checkCollision(bool p_init) override;
    void death() override;
    void move() override;
    void animate() override;
    void planMove() override;
    Meta getMeta() override;
    void applyMeta(const Meta& p_meta) override;
    void onRevive() override;

    TurnList turnList() const override { return TurnList::Enemy; }
};

} // namespace cv
