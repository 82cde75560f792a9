#pragma once

#include "entities/Entity.h"

namespace cv {

// A crate the hunter pushes; it falls, carries what stands on it and stops missiles. A swap
// statue is a crate that trades places with the hunter when a stake hits it.
class Crate : public Entity {
public:
    bool m_isSwapStatue = false;  // "m_isSwapStatue"

    void configure(const nlohmann::json& p_settings) override;
    void initialize(GameController& p_controller, int p_layer) override;
    void checkCollision(bool p_init) override;
    void planMove() override;

    TurnList turnList() const override { return TurnList::Player; }

    void activateSwapStatue();

private:
    void finishSwap();
};

} // namespace cv
