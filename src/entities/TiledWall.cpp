#include "entities/TiledWall.h"

#include "core/JsonRead.h"
#include "core/SpriteRenderer.h"
#include "map/MapController.h"

namespace cv {

void TiledWall::configure(const nlohmann::json& p_settings) {
    Entity::configure(p_settings);
    tileId = json::stringOr(p_settings, "tileId", tileId);
    m_topSprite = json::stringOr(p_settings, "m_topSprite", m_topSprite);
    m_middleSprite = json::stringOr(p_settings, "m_middleSprite", m_middleSprite);
    m_bottomSprite = json::stringOr(p_settings, "m_bottomSprite", m_bottomSprite);
}

void TiledWall::initialize(GameController& p_controller, int p_layer) {
    Entity::initialize(p_controller, p_layer);
    id = PhysicsLayer::WALL;
}

void TiledWall::configureSprite() {
    if (!m_renderer) return;
    auto l_tiled = [this](Vec2 p_cell) { return dynamic_cast<TiledWall*>(m_map->getEntity(layer, p_cell)); };
    const TiledWall* l_up = l_tiled(position + Vec2::up());
    const TiledWall* l_down = l_tiled(position + Vec2::down());
    bool l_upSame = l_up && l_up->tileId == tileId;
    bool l_downSame = l_down && l_down->tileId == tileId;

    const std::string* l_sprite = nullptr;
    if (l_up && l_down) {
        if (l_upSame && l_downSame) l_sprite = &m_middleSprite;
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

void Ladder::initialize(GameController& p_controller, int p_layer) {
    TiledWall::initialize(p_controller, p_layer);
    id = PhysicsLayer::LADDER;
}

} // namespace cv
