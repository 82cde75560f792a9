#pragma once

#include "entities/Entity.h"

namespace cv {

// Swallows the hunter one level per turn he ends standing on it.
class Quicksand : public Entity {
public:
    // Drawn over whatever sinks into it.
    static constexpr int SORTING_ORDER = 10000;

    void initialize(GameController& p_controller, int p_layer) override;
    void checkCollision(bool p_init) override;
    void update() override;

    TurnList turnList() const override { return TurnList::Player; }
};

} // namespace cv
