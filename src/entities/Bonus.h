#pragma once

#include "entities/Entity.h"

namespace cv {

// The level's hidden cross. It is in no map layer until the first undo, so it never blocks.
class Bonus : public Entity {
public:
    void initialize(GameController& p_controller, int p_layer) override;
    void checkCollision(bool p_init) override;
    void planMove() override {}
    void applyMeta(const Meta& p_meta) override;

    TurnList turnList() const override { return TurnList::Player; }
    bool entersMapAtConstruction() const override { return false; }

    void collect();
};

} // namespace cv
