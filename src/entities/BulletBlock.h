#pragma once

#include "entities/Entity.h"

#include <string>
#include <vector>

namespace cv {

// A skull block that spits a fireball every m_shootDelay enemy turns. Its cell also holds a
// plain wall (m_wall) in the physics layer.
class BulletBlock : public Entity {
public:
    const float EPSILON = FLOAT_EPSILON;

    Entity* m_wall = nullptr;          // "m_wall": a child path
    std::string m_animSuffix = "U_D";
    int m_shootDelay = 3;              // "m_shootDelay"
    int m_count = 3;                   // "m_count"; the template's shoot delay unless given
    bool m_fired = false;

    void configure(const nlohmann::json& p_settings) override;
    void initialize(GameController& p_controller, int p_layer) override;
    void render() override;
    void planMove() override;
    Meta getMeta() override;
    void applyMeta(const Meta& p_meta) override;

    TurnList turnList() const override { return TurnList::Enemy; }
    void applyTileMarkers(Vec2 p_doorState, int p_quarterTurns) override;
    void setPathPoints(const std::vector<Vec2>& p_points) override { setPath(*this, p_points); }

    void setDirection(int p_direction);
    // The firing period drawn as a straight path of that many tiles.
    static void setPath(BulletBlock& p_block, const std::vector<Vec2>& p_points);

private:
    void playCountdown(int p_count);
    void enterWall();
};

} // namespace cv
