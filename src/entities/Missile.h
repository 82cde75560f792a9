#pragma once

#include "entities/Entity.h"

namespace cv {

// A stake (team PLAYER, player-missile layer) or a fireball (team ENEMY, enemy-missile layer).
// Flies one tile per turn along `looking`; a stake that reaches a plain wall becomes a peg.
class Missile : public Entity {
public:
    void initialize(GameController& p_controller, int p_layer) override;
    void checkCollision(bool p_init) override;
    void death() override;
    void planMove() override;
    Meta getMeta() override;
    void applyMeta(const Meta& p_meta) override;
    // Broken, or pinned where a peg already is, its clip played out.
    bool spent() const override;
    bool showsNothing() const override;

    // Turns the sprite to the flight direction (stake art points right, fireball art left).
    virtual void applyLooking();
    // Sticks a stake into the wall ahead: it leaves its layer and becomes a climbable peg.
    void pin();

    bool isStake() const { return team == PLAYER; }

private:
    // False when the stake arrives from a side the reflector cannot turn.
    bool reflect(Entity& p_reflector);
    void becomePeg();
    void setMaskInteraction(bool p_outsideMasks);
};

} // namespace cv
