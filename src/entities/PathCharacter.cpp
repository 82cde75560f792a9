/*
 * Moves a monster around a fixed cycle of tiles and draws markers along it. setNodes() turns the
 * drawn points into the cycle m_path and places the markers, and findPathDirection() then picks a
 * one-tile step toward the point at m_index. The index is the only route state kept in snapshots,
 * so the route itself has to be set up before applyMeta() can check the index against it. Markers
 * are hidden on death and follow the active flag after a restore.
 */
#include "entities/PathCharacter.h"

#include "core/Engine.h"
#include "core/Format.h"
#include "core/JsonRead.h"
#include "core/Log.h"
#include "core/SpriteRenderer.h"
#include "entities/Player.h"
#include "game/GameController.h"
#include "map/MapController.h"

namespace cv {

namespace {

float signOf(float p_value) { return p_value > 0.0f ? 1.0f : (p_value < 0.0f ? -1.0f : 0.0f); }

} // namespace

void PathCharacter::configure(const nlohmann::json& p_settings) {
    Character::configure(p_settings);
    m_nodeTemplate = json::stringOr(p_settings, "m_nodeTemplate", m_nodeTemplate);
}

void PathCharacter::initialize(GameController& p_controller, int p_layer) {
    Character::initialize(p_controller, p_layer);
    m_startNode = position;
}

void PathCharacter::setNodes(const std::vector<Vec2>& p_path) {
    // Markers are made from the points as drawn, before the way back is added, so the return leg
    // does not lay a second set.
    createNodes(p_path);
    m_path.clear();
    const size_t l_count = p_path.size();
    if (l_count > 2 && p_path.front() != p_path.back()) {
        // An open route: there and back again.
        m_path = p_path;
        // Points A, B, C become A, B, C, B. The loop stops at index 1 because the wrap from the
        // last entry to the first already leads back to A.
        for (size_t i = l_count - 2; i >= 1; --i) m_path.push_back(p_path[i]);
    } else {
        m_path = p_path;
        // A closed route repeats its first point at the end.
        if (l_count > 2) m_path.pop_back();
    }
    m_index = 0;
    if (m_path.size() < 2)
        Log::warning(format("{0} has a route of {1} points; it keeps to its place", name(),
                            static_cast<int>(m_path.size())));
}

void PathCharacter::createNodes(const std::vector<Vec2>& p_path) {
    for (size_t i = 1; i < p_path.size(); ++i) {
        Vec2 l_from = p_path[i - 1];
        const Vec2 l_to = p_path[i];
        if (l_from == l_to) continue;
        createNode(l_from);
        // Diagonal where both differences remain, so every tile of the segment gets a marker.
        while (l_from != l_to) {
            l_from += Vec2(signOf(l_to.x - l_from.x), signOf(l_to.y - l_from.y));
            createNode(l_from);
        }
    }
}

void PathCharacter::createNode(Vec2 p_position) {
    SceneObject* l_node = engine().resources().instantiate(engine(), m_nodeTemplate, object().parent());
    if (!l_node) {
        Log::warning(format("{0}: no route marker template \"{1}\"", name(), m_nodeTemplate));
        return;
    }
    l_node->setWorldPosition(Vec3(p_position, 0.0f));
    if (auto l_sprite = l_node->getComponentInChildren<SpriteRenderer>())
        l_sprite->sortingOrder = (m_renderer ? m_renderer->sortingOrder : SORTING_ORDER) - 1;
    m_nodes.push_back(l_node);
}

void PathCharacter::findPathDirection() {
    if (m_path.empty()) return;
    // The index moves on only when the monster stands exactly on its target, and wraps to 0 after
    // the last point. Until then the same target is kept, however many turns it takes.
    if (position == m_path[static_cast<size_t>(m_index)]) m_index = (m_index + 1) % static_cast<int>(m_path.size());
    const Vec2 l_target = m_path[static_cast<size_t>(m_index)];
    // Up before sideways, sideways before down: a diagonal target above is climbed to first.
    if (l_target.y > position.y) {
        direction = Vec2::up();
    } else if (l_target.x > position.x) {
        direction = looking = Vec2::right();
    } else if (l_target.y < position.y) {
        direction = Vec2::down();
    } else if (l_target.x < position.x) {
        direction = looking = Vec2::left();
    }
}

void PathCharacter::faceRoute() {
    if (m_path.size() < 2) return;
    // A second point straight above or below is not to the right, so the monster faces left.
    looking = m_path[1].x > position.x ? Vec2::right() : Vec2::left();
}

Player* PathCharacter::hunterAt(Vec2 p_cell) const {
    // Only the hunter himself: quicksand carries the same id bit on this layer.
    Entity* l_occupant = m_map->getEntity(layer, p_cell);
    Player* l_hunter = m_controller->player();
    if (!l_occupant || l_occupant != l_hunter || (l_occupant->id & EntityLayer::PLAYER) == 0) return nullptr;
    return l_hunter;
}

void PathCharacter::death() {
    Character::death();
    showNodes(false);
}

void PathCharacter::showNodes(bool p_visible) {
    for (SceneObject* l_node : m_nodes) l_node->setActive(p_visible);
}

Meta PathCharacter::getMeta() {
    Meta l_meta = Character::getMeta();
    l_meta.values.set(MetaKey::INDEX, m_index);
    return l_meta;
}

void PathCharacter::applyMeta(const Meta& p_meta) {
    Character::applyMeta(p_meta);
    m_index = p_meta.get<int>(MetaKey::INDEX, 0);
    // A restored index may not fit the present route, and findPathDirection() uses it unchecked.
    // With an empty route the index is left alone, since that method returns early.
    if (!m_path.empty() && (m_index < 0 || m_index >= static_cast<int>(m_path.size()))) {
        Log::warning(format("{0}: route index {1} is off its route; it starts over", name(), m_index));
        m_index = 0;
    }
    showNodes(active);
}

} // namespace cv
