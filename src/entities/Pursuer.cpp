/*
 * Steers a monster toward the hunter by the shortest open way. On each planned move fillPathMap()
 * floods a grid of step counts outward from the hunter, and getDirFromNodes() then steps to the
 * neighbour with the lowest count. The grid is sized from the map in initialize() and shared by
 * both, with PATH_WALL marking cells that are blocked or not reached. If the hunter is the next
 * cell, he is hit in place of a move; if no neighbour was reached, the monster waits.
 */
#include "entities/Pursuer.h"

#include "core/Format.h"
#include "core/Log.h"
#include "entities/HolyWater.h"
#include "entities/Player.h"
#include "game/GameController.h"
#include "map/MapController.h"

#include <algorithm>
#include <cmath>

namespace cv {

void Pursuer::initialize(GameController& p_controller, int p_layer) {
    Character::initialize(p_controller, p_layer);
    id = EntityLayer::CHASER;
    team = ENEMY;
    patrolling = true;
    indestructible = true;
    m_reverseFlip = true;
    looking = object().localScale().x == 1.0f ? Vec2::right() : Vec2::left();
    m_width = std::max(0, m_map->width());
    m_height = std::max(0, m_map->height());
    m_nodes.assign(static_cast<size_t>(m_width) * static_cast<size_t>(m_height), PATH_WALL);
    // A cell is queued at most once, when it loses its PATH_WALL mark, so this capacity is enough
    // for a whole flood.
    m_queue.reserve(m_nodes.size());
}

int Pursuer::node(int p_x, int p_y) const {
    // Cells outside the grid read as walls, which lets callers ask about neighbours at the edge.
    if (p_x < 0 || p_x >= m_width || p_y < 0 || p_y >= m_height) return PATH_WALL;
    return m_nodes[static_cast<size_t>(p_y * m_width + p_x)];
}

void Pursuer::fillPathMap(Vec2 p_origin, const MapController& p_map) {
    std::fill(m_nodes.begin(), m_nodes.end(), PATH_WALL);
    m_queue.clear();
    const int l_x = static_cast<int>(std::lround(p_origin.x));
    const int l_y = static_cast<int>(std::lround(p_origin.y));
    if (l_x < 0 || l_x >= m_width || l_y < 0 || l_y >= m_height) {
        // The map's top row has no cell here: with no origin the monster waits for him to come down.
        Log::warning(format("{0} finds no route: the hunter at {1} is outside its distance grid", name(), p_origin));
        return;
    }
    // The origin is set directly and not through enter(), which refuses occupied cells and would
    // turn down the hunter's own.
    m_nodes[static_cast<size_t>(l_y * m_width + l_x)] = 0;
    m_queue.emplace_back(l_x, l_y);
    size_t l_head = 0;
    int l_depth = 0;
    while (l_head < m_queue.size()) {
        ++l_depth;
        // l_end is fixed before the pass, so cells added during it wait for the next one. The
        // hunter's neighbours thus get 1, their new neighbours 2, and so on.
        for (const size_t l_end = m_queue.size(); l_head < l_end; ++l_head) {
            const auto [l_px, l_py] = m_queue[l_head];
            if (l_py > 0) enter(l_px, l_py - 1, TILE_BLOCK, l_depth, p_map);
            if (l_px < m_width - 1) enter(l_px + 1, l_py, TILE_BLOCK, l_depth, p_map);
            // Entered from below only if the monster could later leave it downward again.
            if (l_py < m_height - 1) enter(l_px, l_py + 1, TILE_BLOCK | DOWN_TILE_BLOCK, l_depth, p_map);
            if (l_px > 0) enter(l_px - 1, l_py, TILE_BLOCK, l_depth, p_map);
        }
    }
}

void Pursuer::enter(int p_x, int p_y, int p_blocking, int p_depth, const MapController& p_map) {
    int& l_cell = m_nodes[static_cast<size_t>(p_y * m_width + p_x)];
    // The flood spreads ring by ring, so the first count a cell gets is its smallest and later
    // arrivals are ignored.
    if (l_cell != PATH_WALL) return;
    const Vec2 l_tile{static_cast<float>(p_x), static_cast<float>(p_y)};
    if (p_map.isEntity(MapController::PHYSICS_LAYER, l_tile, p_blocking)) return;
    // Whatever stands on the entity layer blocks the way, so routes lead around other creatures
    // and crates.
    if (p_map.hasEntity(MapController::ENTITY_LAYER, l_tile)) return;
    l_cell = p_depth;
    m_queue.emplace_back(p_x, p_y);
}

void Pursuer::getDirFromNodes() {
    const int l_x = static_cast<int>(std::lround(position.x));
    const int l_y = static_cast<int>(std::lround(position.y));
    direction = Vec2::zero();
    // Counts must stay below PATH_WALL, or the left, down and up tests would fail after a blocked
    // right side. With right 4, left 4 and down 3, right is taken first, left does not beat it,
    // and down wins.
    int l_best = PATH_WALL;
    // Strict comparisons: on equal distances right wins over left, left over down, down over up.
    if (l_x < m_width - 1) {
        l_best = node(l_x + 1, l_y);
        if (l_best != PATH_WALL) direction = looking = Vec2::right();
    }
    if (l_x > 0) {
        const int l_value = node(l_x - 1, l_y);
        if (l_value != PATH_WALL && l_value < l_best) {
            direction = looking = Vec2::left();
            l_best = l_value;
        }
    }
    if (l_y > 0) {
        const int l_value = node(l_x, l_y - 1);
        if (l_value != PATH_WALL && l_value < l_best) {
            direction = Vec2::down();
            l_best = l_value;
        }
    }
    if (l_y < m_height - 1) {
        const int l_value = node(l_x, l_y + 1);
        if (l_value != PATH_WALL && l_value < l_best) direction = Vec2::up();
    }
}

void Pursuer::planMove() {
    Player* l_hunter = m_controller->player();
    if (!l_hunter) {
        direction = Vec2::zero();
        return;
    }
    fillPathMap(l_hunter->position, *m_map);
    getDirFromNodes();
    if (direction.isZero()) return;
    // The hunter's cell is tested before the base move is planned, so the monster strikes from
    // where it stands. The kill is noted on the monster before hit() runs.
    if (m_map->isEntity(MapController::ENTITY_LAYER, position + direction, EntityLayer::PLAYER)) {
        setKilledPlayer();
        l_hunter->hit();
        return;
    }
    Entity::planMove();
}

bool Pursuer::inHolyWater() const {
    // Holy water is searched for in the player's entity list by exact position, and only active
    // pieces count.
    for (const Entity* l_entity : m_map->playerEntities)
        if (l_entity->active && l_entity->position == position && dynamic_cast<const HolyWater*>(l_entity)) return true;
    return false;
}

} // namespace cv
