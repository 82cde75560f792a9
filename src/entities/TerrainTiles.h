#pragma once

#include "entities/Entity.h"

namespace cv {

// Fixed tiles whose whole behaviour is the bits they put in their cell.

// Stood on from the cell above; blocks only a downward step into it.
class Ledge : public Entity {
public:
    void initialize(GameController& p_controller, int p_layer) override;
    bool isFixedTerrain() const override { return true; }
    bool still() const override { return true; }
};

// A wall that breaks stakes instead of holding them.
class NoStakeWall : public Entity {
public:
    void initialize(GameController& p_controller, int p_layer) override;
    bool isFixedTerrain() const override { return true; }
    bool still() const override { return true; }
};

// A wooden wall that fire can catch.
class WoodEntity : public Entity {
public:
    void initialize(GameController& p_controller, int p_layer) override;
    bool still() const override { return true; }
};

// Kills the hunter when his move ends on them.
class Spikes : public Entity {
public:
    void initialize(GameController& p_controller, int p_layer) override;
    bool isFixedTerrain() const override { return true; }
    bool still() const override { return true; }
};

// Felt only by Frankenstein's monster.
class Water : public Entity {
public:
    static constexpr int SORTING_ORDER = 500;
    void initialize(GameController& p_controller, int p_layer) override;
    bool isFixedTerrain() const override { return true; }
    bool still() const override { return true; }
};

// Blocks nothing; sets stakes passing through it alight.
class FireTile : public Entity {
public:
    void initialize(GameController& p_controller, int p_layer) override;
};

// Starts "idle" five frames later in odd columns, so neighbouring tiles do not move in step.
void playPhaseShiftedIdle(SpriteAnimation* p_animator, Vec2 p_position);

} // namespace cv
