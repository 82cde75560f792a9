/*
 * Chooses the sprite of a wall tile from its surroundings. configureSprite compares tileId with
 * the tiles above and below on the same layer; a tile with its family on both sides goes on to
 * middleSprite, which picks the interior face, a hashed variant or the plain middle. Both read the
 * map, so the neighbours must be placed before they run.
 */
#include "entities/TiledWall.h"

#include "core/JsonRead.h"
#include "core/SpriteRenderer.h"
#include "map/MapController.h"

#include <cstdint>

namespace cv {

void TiledWall::configure(const nlohmann::json& p_settings) {
    Entity::configure(p_settings);
    tileId = json::stringOr(p_settings, "tileId", tileId);
    m_topSprite = json::stringOr(p_settings, "m_topSprite", m_topSprite);
    m_middleSprite = json::stringOr(p_settings, "m_middleSprite", m_middleSprite);
    m_bottomSprite = json::stringOr(p_settings, "m_bottomSprite", m_bottomSprite);
    if (p_settings.contains("m_middleSprites")) m_middleSprites = json::stringsOr(p_settings, "m_middleSprites");
    m_interiorSprite = json::stringOr(p_settings, "m_interiorSprite", m_interiorSprite);
}

void TiledWall::initialize(GameController& p_controller, int p_layer) {
    Entity::initialize(p_controller, p_layer);
    id = PhysicsLayer::WALL;
}

void TiledWall::configureSprite() {
    if (!m_renderer) return;
    // An entity that is not a TiledWall casts to null and counts as no neighbour. A Ladder does
    // count, being a subclass.
    auto l_tiled = [this](Vec2 p_cell) { return dynamic_cast<TiledWall*>(m_map->getEntity(layer, p_cell)); };
    const TiledWall* l_up = l_tiled(position + Vec2::up());
    const TiledWall* l_down = l_tiled(position + Vec2::down());
    bool l_upSame = l_up && l_up->tileId == tileId;
    bool l_downSame = l_down && l_down->tileId == tileId;

    // Stays null, keeping the renderer's present sprite, when there are tiled neighbours but none
    // of this family. With another family above and its own below, the tile gets the top sprite.
    const std::string* l_sprite = nullptr;
    if (l_up && l_down) {
        if (l_upSame && l_downSame) l_sprite = &middleSprite();
        else if (l_downSame) l_sprite = &m_topSprite;
        else if (l_upSame) l_sprite = &m_bottomSprite;
    } else if (l_up) {
        if (l_upSame) l_sprite = &m_bottomSprite;
    } else if (l_down) {
        if (l_downSame) l_sprite = &m_topSprite;
    } else {
        l_sprite = &m_bottomSprite;
    }
    if (l_sprite) m_renderer->sprite = *l_sprite;
}

const std::string& TiledWall::middleSprite() const {
    bool l_buried = !m_interiorSprite.empty();
    for (int l_dx = -1; l_dx <= 1 && l_buried; ++l_dx)
        for (int l_dy = -1; l_dy <= 1 && l_buried; ++l_dy) {
            Vec2 l_cell = position + Vec2(static_cast<float>(l_dx), static_cast<float>(l_dy));
            // Cells outside the map count as wall, so a tile on the border can be buried too.
            l_buried = !m_map->inBounds(l_cell) || m_map->isEntity(layer, l_cell, PhysicsLayer::WALL);
        }
    if (l_buried) return m_interiorSprite;
    if (m_middleSprites.empty()) return m_middleSprite;
    // A fixed hash of the cell, so the same level always shows the same wall.
    auto l_x = static_cast<uint32_t>(static_cast<int32_t>(position.x));
    auto l_y = static_cast<uint32_t>(static_cast<int32_t>(position.y));
    // Unsigned overflow wraps by definition, so the result is repeatable. Cell (0, 0) hashes to 0
    // and takes the first variant.
    uint32_t l_h = l_x * 374761393u + l_y * 668265263u;
    l_h = (l_h ^ (l_h >> 13)) * 1274126177u;
    l_h ^= l_h >> 16;
    const std::string& l_pick = m_middleSprites[l_h % m_middleSprites.size()];
    return l_pick.empty() ? m_middleSprite : l_pick;
}

void Ladder::initialize(GameController& p_controller, int p_layer) {
    TiledWall::initialize(p_controller, p_layer);
    // Must follow TiledWall::initialize, which sets WALL.
    id = PhysicsLayer::LADDER;
}

} // namespace cv
