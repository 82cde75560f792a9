#pragma once

#include "entities/Character.h"

namespace cv {

class FlashWhiteEffect;

// A patrolling walker that ordinary stakes break on; only a burning missile kills it.
class Mummy : public Character {
public:
    void initialize(GameController& p_controller, int p_layer) override;
    void checkCollision(bool p_init) override;
    void death() override;
    void render() override;
    void planMove() override;
    void onRevive() override;
    void hit() override;

    TurnList turnList() const override { return TurnList::Enemy; }

    FlashWhiteEffect* m_flashWhiteEffect = nullptr;
    bool m_canDie = false;
};

} // namespace cv
