/*
 * Keeps a cloud band stretched over the map's width, held at a fixed height above the camera and
 * scrolled by the turn counter. initialize() caches the collaborators the other methods need;
 * before it they return without effect. undo() copies the band as it looks at that moment, so it
 * must run before move() applies the restored counter.
 */
#include "effects/Cloud.h"

#include "core/Engine.h"
#include "core/SpriteRenderer.h"
#include "core/Tweens.h"
#include "game/GameController.h"
#include "map/MapController.h"

namespace cv {

void Cloud::initialize(GameController& p_controller) {
    m_controller = &p_controller;
    m_map = &p_controller.map();
    m_cam = &p_controller.cam();
    m_renderer = object().getComponentInChildren<SpriteRenderer>();
    m_pixelSize = m_renderer ? engine().resources().atlas().texturePixel(m_renderer->sprite) : 0.0f;
    if (m_renderer) m_renderer->textureOffset = {0, 0};
    calculateSize();
}

void Cloud::calculateSize() {
    if (!m_renderer || !m_map) return;
    // Two extra units leave one on each side. For width 10 the band is 12 wide and centred on x =
    // 4.5, reaching from -1.5 to 10.5.
    m_renderer->size = {static_cast<float>(m_map->width() + 2), m_renderer->size.y};
}

void Cloud::updatePosition() {
    if (!m_map || !m_cam) return;
    object().setWorldPosition({m_map->width() * 0.5f - 0.5f, m_cam->position.y + 2.5f, 0});
}

void Cloud::move() {
    if (!m_controller || !m_renderer) return;
    updatePosition();
    // Computed from the counter rather than accumulated, so a counter set back brings the earlier
    // picture back exactly. Turn 3 gives -6 texture pixels.
    m_renderer->textureOffset = {m_pixelSize * -2.0f * static_cast<float>(m_controller->turnFrames), 0};
}

void Cloud::undo() {
    if (!m_renderer || !object().activeInHierarchy()) return;
    // The old picture fades out over the restored one.
    SceneObject& l_ghost = object().parent() ? object().parent()->createChild("undo_" + object().name())
                                             : engine().createRoot("undo_" + object().name());
    const SceneObject& l_source = m_renderer->object();
    l_ghost.setWorldPosition(l_source.worldPosition());
    l_ghost.setLocalScale(l_source.localScale());
    auto& l_copy = l_ghost.addComponent<SpriteRenderer>();
    l_copy.sprite = m_renderer->sprite;
    l_copy.drawMode = m_renderer->drawMode;
    l_copy.size = m_renderer->size;
    l_copy.material = m_renderer->material;
    l_copy.textureOffset = m_renderer->textureOffset;
    l_copy.color = m_renderer->color;
    // One order higher, so the ghost covers the live band while it fades.
    l_copy.sortingOrder = m_renderer->sortingOrder + 1;
    SceneObject* l_ghostPtr = &l_ghost;
    tweens::fade(l_copy, 0.0f, GameController::UNDO_GHOST_FADE_DURATION).onComplete([l_ghostPtr] { l_ghostPtr->destroy(); });
}

} // namespace cv
