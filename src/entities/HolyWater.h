#pragma once

#include "entities/Entity.h"

namespace cv {

// A drop of holy water poured by a jar: falls one tile per turn and never holds a map cell.
class HolyWater : public Entity {
public:
    void initialize(GameController& p_controller, int p_layer) override;
    void checkCollision(bool p_init) override;
    void death() override;
    void planMove() override;
    void applyMeta(const Meta& p_meta) override;
};

} // namespace cv
