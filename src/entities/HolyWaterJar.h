#pragma once

#include "entities/TrapDoorSwitch.h"

namespace cv {

// A jar that pours holy water when its switch is worked.
class HolyWaterJar : public SwitchedEntity {
public:
    void initialize(GameController& p_controller, int p_layer) override;
    Meta getMeta() override;
    void applyMeta(const Meta& p_meta) override;

    void checkCollisionWithPlayer() override;
    void checkCollisionWithStake() override;
};

} // namespace cv
