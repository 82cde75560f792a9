#pragma once

#include "entities/Entity.h"

namespace cv {

// A door two cells tall (its own and the one below), pushed open and shut by the hunter and crates.
class Door : public Entity {
public:
    Vec2 m_open;  // zero closed, left or right: the way it stands open

    void initialize(GameController& p_controller, int p_layer) override;
    Meta getMeta() override;
    void applyMeta(const Meta& p_meta) override;
    void applyTileMarkers(Vec2 p_doorState, int p_quarterTurns) override;

    void setDoor(Vec2 p_open, bool p_init);
    void push(Vec2 p_push);
};

} // namespace cv
