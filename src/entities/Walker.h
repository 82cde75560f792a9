#pragma once

#include "entities/Character.h"

namespace cv {

// The vampire: the plain patrolling walker. Its deaths count toward the vampire-kill counter.
class Walker : public Character {
public:
    void initialize(GameController& p_controller, int p_layer) override;
    void death() override;
    void render() override;
    void planMove() override;
    void onRevive() override;

    TurnList turnList() const override { return TurnList::Enemy; }

protected:
    // Shared by the walking monsters: right when the object's x scale is exactly 1.
    void initWalking(int p_id);

private:
    // The animations shown every step, looked up once.
    struct Looks {
        int deathDive = -1;
        int walk = -1;
        int idle = -1;
        int fall = -1;
    };
    Looks m_looks;
};

} // namespace cv
