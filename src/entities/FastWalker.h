#pragma once

#include "entities/Character.h"

#include <vector>

namespace cv {

// The werewolf: two patrol steps per enemy turn, trailed by fading after-images.
class FastWalker : public Character {
public:
    std::vector<SceneObject*> m_ghosts;  // "m_ghosts": child paths
    Vec2 previousPosition;
    Vec2 previousLooking;
    int steps = 0;

    void configure(const nlohmann::json& p_settings) override;
    void initialize(GameController& p_controller, int p_layer) override;
    void checkCollision(bool p_init) override;
    void death() override;
    void move() override;
    void animate() override;
    void render() override;
    void planMove() override;
    void applyMeta(const Meta& p_meta) override;

    TurnList turnList() const override { return TurnList::Enemy; }

    void setupGhosts();

private:
    void updateTrail();
};

} // namespace cv
