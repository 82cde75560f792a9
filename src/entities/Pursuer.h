#pragma once

#include "entities/Character.h"

#include <utility>
#include <vector>

namespace cv {

// A flyer that hunts the hunter along the shortest open route instead of patrolling: every turn
// it floods the level from his tile with step distances and takes the neighbouring tile nearest
// to him. It never falls and shrugs off stakes.
class Pursuer : public Character {
public:
    static constexpr int PATH_WALL = 2147483647;
    static constexpr int TILE_BLOCK = PhysicsLayer::WALL | PhysicsLayer::DOOR_CLOSED;                // 5
    static constexpr int DOWN_TILE_BLOCK = PhysicsLayer::TRAP_DOOR_CLOSED | PhysicsLayer::LEDGE;     // 544

    void initialize(GameController& p_controller, int p_layer) override;
    void planMove() override;

    TurnList turnList() const override { return TurnList::Enemy; }

    // Fills the distance grid from p_origin; every tile stays PATH_WALL when p_origin lies off it.
    void fillPathMap(Vec2 p_origin, const MapController& p_map);
    void getDirFromNodes();
    // The distance of a tile; PATH_WALL off the grid.
    int node(int p_x, int p_y) const;

protected:
    // Holy water on this tile that the monster flew into. A splashed drop is spent and harms nothing.
    bool inHolyWater() const;

private:
    void enter(int p_x, int p_y, int p_blocking, int p_depth, const MapController& p_map);

    // Row by row from map row 0; the map's top row lies above it.
    std::vector<int> m_nodes;
    int m_width = 0;
    int m_height = 0;
    // Kept between turns so the fill allocates nothing.
    std::vector<std::pair<int, int>> m_queue;
};

} // namespace cv
