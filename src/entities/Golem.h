#pragma once

#include "entities/Character.h"

namespace cv {

// Stakes break on the golem, and it moves only while the hunter's back is turned to it.
class Golem : public Character {
public:
    void initialize(GameController& p_controller, int p_layer) override;
    void animate() override;
    void planMove() override;

    TurnList turnList() const override { return TurnList::Enemy; }

    bool watched() const;
};

} // namespace cv
