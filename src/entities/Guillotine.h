#pragma once

#include "core/Tween.h"
#include "entities/Character.h"

namespace cv {

class SpriteRenderer;

// A frame over a shaft whose blade travels one tile per turn down to the floor and back up. The
// blade's cell is solid; whatever stands where the blade moves is cut down, and a rising blade
// carries the hunter standing on it.
class Guillotine : public Character {
public:
    static constexpr float BLADE_MOVE_SECONDS = 0.1f;

    SceneObject* m_blade = nullptr;     // "m_blade": a child path
    SpriteRenderer* m_middle = nullptr; // "m_middle": a child path, drawn tiled
    SceneObject* m_bottom = nullptr;    // "m_bottom": a child path
    Vec2 m_groundPosition;
    int m_floorDistance = 0;
    Vec2 m_bladePosition;
    TweenHandle m_bladeMoveTween;
    Vec2 m_bladeDirection = Vec2::down();
    bool m_moves = false;

    void configure(const nlohmann::json& p_settings) override;
    void initialize(GameController& p_controller, int p_layer) override;
    void checkCollision(bool p_init) override;
    void move() override;
    void planMove() override;
    Meta getMeta() override;
    void applyMeta(const Meta& p_meta) override;

    TurnList turnList() const override { return TurnList::Player; }

    void setupGuillotineBackground();
    // Free cells straight below, over what the map holds while the level is being built.
    int getFloorDistance() const;

private:
    void completeBladeMove();
    bool holdsBladeCell() const;
    // Carries the hunter up with the blade; false when something above him holds him down.
    bool liftHunter(Entity& p_hunter);
};

} // namespace cv
