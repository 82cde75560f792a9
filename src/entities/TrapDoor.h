#pragma once

#include "entities/TrapDoorSwitch.h"

namespace cv {

// A floor hatch: a floor while closed, a hole while open.
class TrapDoor : public SwitchedEntity {
public:
    void initialize(GameController& p_controller, int p_layer) override;
    Meta getMeta() override;
    void applyMeta(const Meta& p_meta) override;

    void checkCollisionWithPlayer() override;
    void checkCollisionWithStake() override;

private:
    void setOpen(bool p_open);
};

} // namespace cv
