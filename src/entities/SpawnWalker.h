#pragma once

#include "entities/Entity.h"

namespace cv {

// A crypt hatch that opens under the hunter and lets out a vampire once its cell is clear.
class SpawnWalker : public Entity {
public:
    bool m_spawning = false;

    void initialize(GameController& p_controller, int p_layer) override;
    void checkCollision(bool p_init) override;
    Meta getMeta() override;
    void applyMeta(const Meta& p_meta) override;

    TurnList turnList() const override { return TurnList::Enemy; }
};

} // namespace cv
