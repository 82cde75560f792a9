#pragma once

#include "entities/PathCharacter.h"

namespace cv {

// The bat: flies its route through open air, waits while the way is blocked, dies to a stake.
class Flyer : public PathCharacter {
public:
    void initialize(GameController& p_controller, int p_layer) override;
    void death() override;
    void animate() override;
    void planMove() override;
    void setNodes(const std::vector<Vec2>& p_path) override;
};

} // namespace cv
