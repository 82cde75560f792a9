#pragma once

#include "entities/PathCharacter.h"

namespace cv {

// The ghost: drifts along its route through walls and everything else. It holds no map cell, so
// nothing blocks it and no stake finds it; sharing the hunter's tile kills him.
class Ghost : public PathCharacter {
public:
    void initialize(GameController& p_controller, int p_layer) override;
    void checkCollision(bool p_init) override;
    void update() override;
    void animate() override;
    void planMove() override;
    void step(Vec2 p_direction) override;
    void applyMeta(const Meta& p_meta) override;
    void setNodes(const std::vector<Vec2>& p_path) override;

private:
    void leaveMap();
};

} // namespace cv
