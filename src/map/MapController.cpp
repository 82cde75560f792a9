/*
 * Builds a level's entities from its decoded grid, answers what stands where and who may move, and
 * takes the map back one undo point at a time. Within a level, entities sit in m_entities in the
 * order they were made, and facts, undo points, the live list and set-aside records name them by
 * index there, so that list only grows or is cut at its end. A change to the live entities or
 * their terrain must raise m_liveVersion, or cached lists go stale. initialize comes first, since
 * it sets the controller and sizes the layers.
 */
#include "map/MapController.h"

#include "core/Engine.h"
#include "core/Format.h"
#include "core/Log.h"
#include "core/SpriteRenderer.h"
#include "entities/Entity.h"
#include "entities/Missile.h"
#include "entities/Player.h"
#include "game/GameController.h"
#include "levels/TileId.h"
#include "map/UndoGhostPool.h"

#include <algorithm>
#include <cmath>

namespace cv {

namespace {

std::string withoutClone(std::string p_name) {
    const std::string l_clone = "(Clone)";
    for (size_t l_at = p_name.find(l_clone); l_at != std::string::npos; l_at = p_name.find(l_clone))
        p_name.erase(l_at, l_clone.size());
    return p_name;
}

// What std::lround gives (checked against it for every float below the bound), without the library
// call that every cell lookup of the turn logic used to pay.
int roundToCell(float p_v) {
    // Written with a negation so that NaN, which fails each comparison, also takes this way out;
    // casting it to int would be undefined.
    if (!(std::fabs(p_v) < 1.0e9f)) return static_cast<int>(std::lround(p_v));
    // The rest is looked at instead of adding 0.5 and cutting off, because 0.49999997 + 0.5 rounds
    // to 1 in float. Halves go away from zero: 2.5 gives 3, -2.5 gives -3, and -0.4 gives 0.
    int l_whole = static_cast<int>(p_v);
    float l_rest = p_v - static_cast<float>(l_whole); // exact
    if (l_rest >= 0.5f) return l_whole + 1;
    if (l_rest <= -0.5f) return l_whole - 1;
    return l_whole;
}

} // namespace

MapController::Cell MapController::cellOf(Vec2 p_position) { return {roundToCell(p_position.x), roundToCell(p_position.y)}; }

LayerCells* MapController::cells(int p_layer) {
    if (p_layer < 0 || p_layer >= static_cast<int>(m_map.size())) return nullptr;
    return &m_map[static_cast<size_t>(p_layer)];
}

const LayerCells* MapController::cells(int p_layer) const {
    if (p_layer < 0 || p_layer >= static_cast<int>(m_map.size())) return nullptr;
    return &m_map[static_cast<size_t>(p_layer)];
}

// Forgets the old level before the new one is decoded, so a false answer leaves empty lists and
// layers behind, not the old entities. On success the layers are sized before createLevel, which
// enters entities into them.
bool MapController::initialize(GameController& p_controller, std::string* p_error) {
    // Repeats are counted per level.
    Log::summariseRepeats();
    m_controller = &p_controller;
    m_backups.clear();
    m_cellsPoints.clear();
    m_spareCells.clear();
    m_undoFullWarned = false;
    m_retired.clear();
    m_live.clear();
    m_liveFor = 0;
    // Raised, not set back to zero: watched() compares versions, and a number it has seen before
    // would let it answer with the old level's indexes.
    ++m_liveVersion;
    m_undoPointsDropped = 0;
    // m_stepped still holds pointers into the old level; this makes the next refreshStepped drop
    // them.
    m_steppedStale = true;
    playerEntities.clear();
    enemyEntities.clear();
    m_enemiesToAdd.clear();
    m_playersToAdd.clear();
    m_entities.clear();
    m_facts.clear();
    m_changedTerrain.clear();
    secondMove.clear();
    for (auto& l_layer : m_map) l_layer.clear();
    Level l_level;
    if (!l_level.decode(p_controller.levelJson(), p_error)) return false;
    m_level = std::move(l_level);
    for (auto& l_layer : m_map) l_layer.reset(m_level.width, m_level.height);
    m_controller->playerWalkPhase = m_level.playerWalkPhase;
    m_controller->enemyWalkPhase = m_level.enemyWalkPhase;
    if (!m_undoGhosts) m_undoGhosts = &object().addComponent<UndoGhostPool>();
    createLevel(m_level);
    return true;
}

// ---- queries -------------------------------------------------------------------------------

bool MapController::inBounds(Vec2 p_position) const {
    // The limits are open so that positions between cells count as well. Grid rows lie at y =
    // height down to 1, and y = 0 is one more row beneath them: a level 10 wide and 8 high takes
    // in the cells x 0 to 9 and y 0 to 8.
    return p_position.x > -1 && p_position.x < m_level.width && p_position.y > -1 &&
           p_position.y < m_level.height + 1;
}

bool MapController::hasEntity(int p_layer, Vec2 p_position) const { return getEntity(p_layer, p_position) != nullptr; }

Entity* MapController::getEntity(int p_layer, Vec2 p_position) const {
    const LayerCells* l_cells = cells(p_layer);
    if (!l_cells) return nullptr;
    return l_cells->at(cellOf(p_position));
}

bool MapController::isEntity(int p_layer, Vec2 p_position, int p_id) const {
    Entity* l_entity = getEntity(p_layer, p_position);
    return l_entity && (l_entity->id & p_id) != 0;
}

bool MapController::containsObject(int p_layer, Vec2 p_position, int p_objectIds) const {
    return isEntity(p_layer, p_position, p_objectIds);
}

Entity* MapController::getEnemyEntity(Vec2 p_position) const {
    // Goes through the turn list and not a layer, so it finds enemies of different layers,
    // fireballs among them, and those that hold no cell. The bound is on the squared distance, so
    // 1e-10 means within 1e-5 of the position; the first in turn order wins.
    for (Entity* l_entity : enemyEntities)
        if ((l_entity->position - p_position).sqrMagnitude() < 1e-10f) return l_entity;
    return nullptr;
}

bool MapController::grounded(Vec2 p_position, bool p_canClimb, bool p_checkForEntities) const {
    // Support is looked for in the cell below, but a ladder counts in the entity's own cell, and
    // only for one that can climb.
    Vec2 l_below = p_position + Vec2::down();
    if (isEntity(PHYSICS_LAYER, l_below, STANDABLE_MASK)) return true;
    if (p_checkForEntities && hasEntity(ENTITY_LAYER, l_below)) return true;
    return p_canClimb && isEntity(PHYSICS_LAYER, p_position, PhysicsLayer::LADDER);
}

// Nothing falls on below the map: whatever got there is taken off at the next collision pass.
bool MapController::canFall(Vec2 p_position, bool p_canClimb, bool p_checkForEntities) const {
    return inBounds(p_position) && !grounded(p_position, p_canClimb, p_checkForEntities);
}

bool MapController::canDeathDive(Vec2 p_position) const { return inBounds(p_position) && !grounded(p_position, false, true); }

bool MapController::canMove(Entity& p_entity, Vec2 p_direction) const {
    Vec2 l_from = p_entity.position;
    Vec2 l_to = l_from + p_direction;
    // This answer has a side effect: a sunken entity spends its step up on being raised, and
    // asking changes it. It comes before the bounds and wall checks, which therefore do not stop
    // it.
    if (p_entity.sinkLevel() > 0 && p_direction == Vec2::up()) {
        p_entity.raiseFromSink();
        return true;
    }
    if (!inBounds(l_to)) return false;
    if (p_direction == Vec2::up()) {
        if (isEntity(PHYSICS_LAYER, l_to, PhysicsLayer::WALL) || hasEntity(ENTITY_LAYER, l_to)) return false;
        // One that does not fall rises freely; the others need a ladder in their cell or something
        // to stand on where they start.
        if (!p_entity.falls) return true;
        return grounded(l_from, true, true);
    }
    if (p_direction == Vec2::right() || p_direction == Vec2::left()) {
        if (isEntity(PHYSICS_LAYER, l_to, PhysicsLayer::WALL) || hasEntity(ENTITY_LAYER, l_to)) return false;
        bool l_doorAhead = isEntity(PHYSICS_LAYER, l_to, PhysicsLayer::DOOR_CLOSED);
        if (l_doorAhead && p_entity.patrolling) return false;
        // A door cannot swing open into whatever stands right behind it.
        Vec2 l_behindDoor = l_from + p_direction * 2.0f;
        // For a step right from x = 3 the door is at 4 and the cell behind it at 5. Only players
        // and crates are held back by this, and a cell beyond the bounds does not block.
        if (l_doorAhead && (p_entity.id & (EntityLayer::PLAYER | EntityLayer::CRATE)) != 0 && inBounds(l_behindDoor) &&
            hasEntity(ENTITY_LAYER, l_behindDoor))
            return false;
        return true;
    }
    if (p_direction == Vec2::down())
        return !isEntity(PHYSICS_LAYER, l_to, FLOOR_MASK) && !hasEntity(ENTITY_LAYER, l_to);
    return false;
}

// ---- mutations ------------------------------------------------------------------------------

void MapController::addEntity(int p_layer, Entity& p_entity) {
    LayerCells* l_cells = cells(p_layer);
    if (!l_cells) {
        Log::warning(format("trying to put {0} into layer {1}, which does not exist.", p_entity.name(), p_layer));
        return;
    }
    Cell l_cell = cellOf(p_entity.position);
    // The entity already in a cell keeps it. The newcomer is then in no cell of the layer, and
    // only the warning tells of it.
    if (!l_cells->insert(l_cell, &p_entity))
        Log::warning(format("trying to put {0} into {1} but {2} already exists there.", p_entity.name(),
                            p_entity.position, l_cells->at(l_cell)->name()));
}

void MapController::addEntity(int p_layer, Entity& p_entity, Vec2 p_position) {
    if (LayerCells* l_cells = cells(p_layer)) l_cells->insert(cellOf(p_position), &p_entity);
}

void MapController::removeEntity(int p_layer, Entity& p_entity) {
    LayerCells* l_cells = cells(p_layer);
    // The cell is emptied whoever holds it; p_entity only supplies the position and the name for
    // the warning. So this must be called while the position is still that of the cell to free.
    if (!l_cells || !l_cells->erase(cellOf(p_entity.position)))
        Log::warning(format("trying to remove {0} from {1} but nothing is there.", p_entity.name(), p_entity.position));
}

void MapController::removeEntity(int p_layer, Entity& /*p_entity*/, Vec2 p_position) {
    if (LayerCells* l_cells = cells(p_layer)) l_cells->erase(cellOf(p_position));
}

void MapController::move(int p_layer, Entity& p_entity, Vec2 p_direction) {
    teleport(p_layer, p_entity, p_entity.position + p_direction);
}

void MapController::teleport(int p_layer, Entity& p_entity, Vec2 p_teleportPos) {
    LayerCells* l_cells = cells(p_layer);
    if (!l_cells) return;
    // Erased before the insert, so a move within one cell finds it free. p_entity.position must
    // still be the old one here and is not changed; the target has to be empty, since a taken cell
    // keeps its holder and the moved entity would be in none.
    l_cells->erase(cellOf(p_entity.position));
    l_cells->insert(cellOf(p_teleportPos), &p_entity);
}

// ---- construction ---------------------------------------------------------------------------

SceneObject& MapController::layerObject(const std::string& p_name) {
    if (SceneObject* l_existing = object().find(p_name)) return *l_existing;
    return object().createChild(p_name);
}

void MapController::createLevel(const Level& p_level) {
    m_controller->setCameraBoundries(p_level);
    for (size_t i = 0; i < Level::LAYER_NAMES.size(); ++i) {
        SceneObject& l_layerObject = object().createChild(std::string(Level::LAYER_NAMES[i]));
        if (i >= p_level.level.size()) continue;
        const LayerGrid& l_grid = p_level.level[i];
        for (int r = 0; r < p_level.height && r < static_cast<int>(l_grid.size()); ++r) {
            const auto& l_row = l_grid[static_cast<size_t>(r)];
            for (int c = 0; c < p_level.width && c < static_cast<int>(l_row.size()); ++c) {
                // The grid counts rows from the top and the map counts y from the bottom: with
                // height 10, row 0 lies at y = 10 and row 9 at y = 1. Layer 0 of the file is
                // scenery and becomes map layer -1.
                Entity* l_entity = createEntity(l_row[static_cast<size_t>(c)], c, p_level.height - r,
                                                static_cast<int>(i) - 1, l_layerObject, nullptr);
                if (!l_entity) continue;
                // Entered at once, so later objects (a dropping gate) see the cells already built.
                if (l_entity->entersMapAtConstruction()) addEntity(l_entity->layer, *l_entity);
                m_entities.push_back(l_entity);
                joinTurnList(*l_entity);
                if (auto* l_player = dynamic_cast<Player*>(l_entity)) m_controller->setPlayer(*l_player);
            }
        }
    }
    // Paths and connections find their entities by cell, so they wait until each layer is built.
    applyPaths(p_level);
    applyConnections(p_level);
    configureTiledSprites();
    warnUnknownTemplates();
    if (!m_controller->player()) Log::warning("The level has no hunter (no PlayerMC on its entity layer)");
}

void MapController::warnUnknownTemplates() {
    for (const auto& [l_path, l_use] : m_unknownTemplates) {
        std::string l_more = l_use.count > 1 ? format(" and {0} more cells", l_use.count - 1) : "";
        Log::warning(format("No template {0} for the cell at ({1}, {2}){3}; they stay empty", l_path, l_use.cell.first,
                            l_use.cell.second, l_more));
    }
    m_unknownTemplates.clear();
}

void MapController::joinTurnList(Entity& p_entity) {
    switch (p_entity.turnList()) {
    case TurnList::Player: playerEntities.push_back(&p_entity); break;
    case TurnList::Enemy: enemyEntities.push_back(&p_entity); break;
    case TurnList::None: break;
    }
}

Entity* MapController::createEntity(const std::string& p_id, int p_x, int p_y, int p_layer, SceneObject& p_parent,
                                    const Meta* p_meta) {
    if (p_layer == 4 || p_id == "-") return nullptr;
    const TileId l_tile = TileId::parse(p_id);
    const std::string& l_name = l_tile.templateName;
    const int l_turns = l_tile.quarterTurns;

    // Scenery is layer -1, so the names are offset by one; the cast turns anything lower into a
    // huge index that the next check refuses.
    size_t l_folder = static_cast<size_t>(p_layer + 1);
    if (l_folder >= Level::LAYER_NAMES.size()) return nullptr;
    std::string l_path = format("Prefabs/{0}/{1}", std::string(Level::LAYER_NAMES[l_folder]), l_name);
    SceneObject* l_object = engine().resources().instantiate(engine(), l_path, &p_parent);
    // The empty id of two separators in a row names nothing, as "-" does.
    if (!l_object && !l_name.empty())
        ++m_unknownTemplates.try_emplace(l_path, UnknownTemplate{{p_x, p_y}, 0}).first->second.count;
    if (!l_object) return nullptr;
    l_object->setLocalPosition({static_cast<float>(p_x), static_cast<float>(p_y), 0.0f});
    l_object->setLocalScale({l_tile.flipped ? -1.0f : 1.0f, 1.0f, 1.0f});
    // Each marker takes 90 degrees off the template's own rotation: two turn it by -180.
    if (l_turns > 0) l_object->setLocalRotation(l_object->localRotation() - 90.0f * l_turns);

    Entity* l_entity = l_object->getComponent<Entity>();
    if (!l_entity) {
        placeScenery(*l_object, l_name);
        return nullptr;
    }
    if (p_layer < 0) {
        // Scenery has no map layer to hold an entity.
        Log::warning(format("Background {0} is an entity; it is left out of the level", l_name));
        l_object->destroy();
        return nullptr;
    }
    l_object->setName(withoutClone(l_object->name()) + format("[{0},{1}]", p_x, p_y));
    l_entity->initialize(*m_controller, p_layer);
    l_entity->applyTileMarkers(l_tile.doorState, l_turns);
    if (p_meta) l_entity->applyMeta(*p_meta);
    return l_entity;
}

void MapController::placeScenery(SceneObject& p_object, const std::string& p_name) {
    p_object.setName(p_name);
    if (p_object.childCount() == 0) {
        Log::warning(format("Background {0} does not have a child renderer", p_name));
        return;
    }
    SceneObject& l_child = p_object.child(0);
    int l_w = 1;
    int l_h = 1;
    if (auto* l_renderer = l_child.getComponent<SpriteRenderer>()) {
        if (const SpriteInfo* l_sprite = engine().resources().atlas().find(l_renderer->sprite)) {
            l_w = static_cast<int>(std::floor(l_sprite->w / static_cast<float>(GameController::PIXELS_PER_UNIT)));
            l_h = static_cast<int>(std::floor(l_sprite->h / static_cast<float>(GameController::PIXELS_PER_UNIT)));
        }
    }
    // A sprite of several tiles hangs right and down from its anchor cell.
    Vec3 l_local = l_child.localPosition();
    // A sprite 3 tiles wide and 2 high gets the offset (1, -0.5); one tile gets none, and the
    // depth is kept.
    l_child.setLocalPosition({(l_w - 1) * 0.5f, (1 - l_h) * 0.5f, l_local.z});
}

void MapController::applyPaths(const Level& p_level) {
    for (const NodePath& l_path : p_level.paths) {
        Entity* l_entity = getEntity(ENTITY_LAYER, l_path.target);
        if (!l_entity) {
            Log::warning(format("No Path Character at {0}", l_path.target));
            continue;
        }
        l_entity->setPathPoints(l_path.points);
    }
}

void MapController::applyConnections(const Level& p_level) {
    for (const Connection& l_connection : p_level.connections) {
        Entity* l_source = getEntity(PHYSICS_LAYER, l_connection.source);
        Entity* l_switch = getEntity(PHYSICS_LAYER, l_connection.target);
        // Both ends must be there to be linked, but the switch leaves its cell even when the
        // source is missing.
        if (l_source && l_switch) l_source->linkSwitch(l_connection.target, *l_switch);
        // A switch is no obstacle; it stays listed and keeps animating.
        if (l_switch) removeEntity(l_switch->layer, *l_switch);
    }
}

void MapController::configureTiledSprites() {
    for (Entity* l_entity : m_entities) l_entity->configureSprite();
}

Entity* MapController::spawn(const std::string& p_template, Vec2 p_position, float p_scaleX) {
    SceneObject& l_parent = layerObject(std::string(Level::LAYER_NAMES[2]));
    SceneObject* l_object = engine().resources().instantiate(engine(), p_template, &l_parent);
    if (!l_object) {
        Log::warning(format("Template {0} is missing", p_template));
        return nullptr;
    }
    Entity* l_entity = l_object->getComponent<Entity>();
    if (!l_entity) {
        Log::warning(format("Template {0} has no entity", p_template));
        l_object->destroy();
        return nullptr;
    }
    l_object->setLocalPosition({p_position, 0.0f});
    l_object->setLocalScale({p_scaleX, 1.0f, 1.0f});
    l_object->setName(withoutClone(l_object->name()) + format("[{0},{1}]", p_position.x, p_position.y));
    // The entity is set up but is in no cell and no list yet; entering it is left to the caller.
    l_entity->initialize(*m_controller, ENTITY_LAYER);
    return l_entity;
}

Entity* MapController::createWalker(Vec2 p_position, float p_scaleX) {
    Entity* l_walker = spawn("Prefabs/entity/WalkerMC", p_position, p_scaleX);
    if (!l_walker) return nullptr;
    addEntity(ENTITY_LAYER, *l_walker);
    // It waits here until entityCollisionCheck has gone through its list, so a walker made during
    // that pass is not checked in it. m_entities takes it at once, so the next undo point counts
    // it.
    m_enemiesToAdd.push_back(l_walker);
    m_entities.push_back(l_walker);
    return l_walker;
}

Entity* MapController::createHolyWater(Vec2 p_position, float p_scaleX) {
    Entity* l_water = spawn("Prefabs/entity/HolyWaterMC", p_position, p_scaleX);
    if (!l_water) return nullptr;
    m_playersToAdd.push_back(l_water);
    m_entities.push_back(l_water);
    return l_water;
}

Missile* MapController::makeMissile(const std::string& p_template, const std::string& p_name, Vec2 p_position) {
    SceneObject* l_object = engine().resources().instantiate(engine(), p_template, &object());
    if (!l_object) {
        Log::warning(format("Template {0} is missing", p_template));
        return nullptr;
    }
    auto* l_missile = l_object->getComponent<Missile>();
    if (!l_missile) {
        Log::warning(format("Template {0} has no missile", p_template));
        l_object->destroy();
        return nullptr;
    }
    l_object->setLocalPosition({p_position, 0.0f});
    l_object->setName(p_name);
    return l_missile;
}

void MapController::showThrowEffect() {
    // A picture only: the whoosh plays out and goes, and no rule looks at it.
    if (!m_controller->presentation()) return;
    Player* l_hunter = m_controller->player();
    if (!l_hunter || !grounded(l_hunter->position, false, true) ||
        isEntity(PHYSICS_LAYER, l_hunter->position, PhysicsLayer::LADDER))
        return;
    SceneObject* l_effect = engine().resources().instantiate(engine(), m_stakeThrowEffectTemplate, &object());
    if (!l_effect) return;
    SceneObject& l_anchor = l_hunter->effectTarget ? *l_hunter->effectTarget : l_hunter->object();
    l_effect->setWorldPosition(l_anchor.worldPosition());
    engine().tweens().delayedCall(STAKE_THROW_EFFECT_SECONDS, [l_effect] { l_effect->destroy(); }, false, l_effect);
}

Entity* MapController::createMissile(int p_id, Vec2 p_position, Vec2 p_looking, int p_team) {
    if (p_id != 1) return nullptr;
    Missile* l_missile = nullptr;
    if (p_team == Entity::ENEMY) {
        l_missile = makeMissile(m_fireballTemplate, "Fireball", p_position);
        if (!l_missile) return nullptr;
        l_missile->team = Entity::ENEMY;
        l_missile->initialize(*m_controller, ENEMY_MISSILE_LAYER);
        l_missile->looking = l_missile->direction = p_looking;
        l_missile->id = 1;
        l_missile->applyLooking();
        // Should the cell be taken, the missile is still made: it is in the turn list and
        // m_entities but in no cell. It joins its turn list directly, so one made while
        // entityCollisionCheck walks that list is reached in the same pass.
        addEntity(ENEMY_MISSILE_LAYER, *l_missile, p_position);
        enemyEntities.push_back(l_missile);
    } else if (p_team == Entity::PLAYER) {
        showThrowEffect();
        l_missile = makeMissile(m_stakeTemplate, "Stake", p_position);
        if (!l_missile) return nullptr;
        l_missile->team = Entity::PLAYER;
        l_missile->initialize(*m_controller, PLAYER_MISSILE_LAYER);
        l_missile->id = 1;
        l_missile->looking = l_missile->direction = p_looking;
        l_missile->applyLooking();
        addEntity(PLAYER_MISSILE_LAYER, *l_missile, p_position);
        playerEntities.push_back(l_missile);
        m_controller->shake(p_looking * 5.0f, p_position);
    } else {
        return nullptr;
    }
    m_entities.push_back(l_missile);
    return l_missile;
}

// ---- undo -----------------------------------------------------------------------------------

bool MapController::unchangedSince(std::size_t p_index, const Meta& p_recorded) const {
    // A missile that has hit something and left the map (it comes back only by undo) is as the
    // newest point recorded it.
    const Entity* l_entity = m_entities[p_index];
    // The record must show it gone as well: a missile recorded in flight and gone now answers
    // false, so that the change counts.
    return l_entity->missile && !l_entity->active && !p_recorded.active && p_recorded.layer != PHYSICS_LAYER &&
           l_entity->layer != PHYSICS_LAYER;
}

const std::vector<std::uint32_t>& MapController::live() {
    // Entities made since the last call are added by index, which keeps m_live ascending. Those
    // set aside are not picked up again, since m_liveFor has passed them; the version rises only
    // when something is new.
    if (m_liveFor < m_entities.size()) ++m_liveVersion;
    for (; m_liveFor < m_entities.size(); ++m_liveFor) m_live.push_back(static_cast<std::uint32_t>(m_liveFor));
    return m_live;
}

const MapController::EntityFacts& MapController::workOutFacts(std::uint32_t p_index) {
    if (m_facts.size() < m_entities.size()) m_facts.resize(m_entities.size());
    EntityFacts& l_facts = m_facts[p_index];
    const Entity& l_entity = *m_entities[p_index];
    l_facts.still = l_entity.still();
    l_facts.terrain.index = p_index;
    l_facts.terrain.layer = l_entity.layer;
    const LayerCells* l_cells = l_entity.active ? cells(l_entity.layer) : nullptr;
    // Three answers: NOT_TERRAIN for an entity that undo must record, a table index for unchanged
    // terrain in a cell, and -1 for unchanged terrain that is inactive, has no layer or lies
    // beyond the table. The -1 sends undo down its slow way.
    l_facts.terrain.slot = !l_entity.unchangedTerrain() ? NOT_TERRAIN
                           : l_cells                     ? l_cells->slotIndex(cellOf(l_entity.position))
                                                         : -1;
    return l_facts;
}

void MapController::noteTerrainChanged(const Entity& p_entity) {
    ++m_liveVersion;
    if (!p_entity.isFixedTerrain()) return;
    // Rare: found by looking.
    auto l_at = std::find(m_entities.begin(), m_entities.end(), &p_entity);
    // When the entity is not found, l_index equals the list's size and neither check below lets it
    // through: m_facts holds no more entries than there are entities.
    const size_t l_index = static_cast<size_t>(l_at - m_entities.begin());
    // From here on it counts as watched, so undo points record it instead of taking its state for
    // granted.
    if (l_index < m_facts.size()) m_facts[l_index].terrain.slot = NOT_TERRAIN;
    if (l_index < m_entities.size())
        m_changedTerrain.push_back({static_cast<std::uint32_t>(l_index),
                                    (p_entity.active ? 1u : 0u) | (p_entity.erased ? 2u : 0u)});
}

const std::vector<std::uint32_t>& MapController::watched() {
    const std::vector<std::uint32_t>& l_live = live();
    if (m_watchedVersion == m_liveVersion) return m_watched;
    m_watched.clear();
    m_terrainCells.clear();
    // Splits the live entities into two lists, both ascending by index, which undo relies on to
    // weave them together again.
    for (std::uint32_t i : l_live) {
        const TerrainCell& l_terrain = facts(i).terrain;
        if (l_terrain.slot == NOT_TERRAIN) m_watched.push_back(i);
        else m_terrainCells.push_back(l_terrain);
    }
    m_watchedVersion = m_liveVersion;
    return m_watched;
}

void MapController::createUndoPoint() {
    LevelBackup l_level;
    l_level.playerWalkPhase = m_controller->playerWalkPhase;
    l_level.enemyWalkPhase = m_controller->enemyWalkPhase;
    l_level.turnFrames = m_controller->turnFrames;
    int l_dropped = m_backups.push(
        l_level, m_entities.size(), watched(), [this](size_t i) { return m_entities[i]->getMeta(); },
        [this](size_t i, const Meta& p_recorded) { return unchangedSince(i, p_recorded); });
    m_undoPointsDropped += static_cast<size_t>(l_dropped);
    // Depths count dropped points too, so they stay put when the history loses its oldest. With 50
    // points kept and 3 dropped the newest has depth 53, and cells taken at depths 1 to 3 belong
    // to points that are gone.
    const size_t l_oldest = m_undoPointsDropped;
    while (!m_cellsPoints.empty() && m_cellsPoints.front().depth <= l_oldest) m_cellsPoints.pop_front();
    if (m_exactUndo) recordCells();
    if (l_dropped > 0 && !m_undoFullWarned) {
        Log::warning(format("The undo history is full; the oldest {0} moves can no longer be undone.", l_dropped));
        m_undoFullWarned = true;
    }
    retireSpent();
}

// After a point is taken, so the point holds each one as it was set aside.
void MapController::retireSpent() {
    const size_t l_depth = m_backups.size() + m_undoPointsDropped;
    const size_t l_before = m_retired.size();
    // Terrain nothing has changed is neither spent nor read.
    for (std::uint32_t i : watched()) {
        Entity& l_entity = *m_entities[i];
        if (l_entity.active) continue;
        SceneObject* l_parent = l_entity.object().parent();
        // What holds a cell stays: undo fills the cells again from the entities it restores.
        if (!l_entity.spent() || !l_parent || l_entity.object().destroyScheduled() ||
            getEntity(l_entity.layer, l_entity.position) == &l_entity)
            continue;
        if (!l_entity.showsNothing() && !drawnAgainByTwin(l_entity)) continue;
        Retired l_retired;
        l_retired.index = i;
        l_retired.depth = l_depth;
        l_retired.parent = l_parent;
        // Its place among the siblings and in each turn list is noted before it is taken out, so
        // that undo can put it back there.
        l_retired.childIndex = l_parent->childIndex(l_entity.object());
        auto l_lists = turnLists();
        for (size_t l = 0; l < l_lists.size(); ++l) {
            auto l_at = std::find(l_lists[l]->begin(), l_lists[l]->end(), &l_entity);
            if (l_at == l_lists[l]->end()) continue;
            // Positions are those at the moment of removal: from A B C, first B leaves at 1, then
            // C at 1. Brought back last first, C goes in at 1 and B at 1, which gives A B C again.
            l_retired.listIndex[l] = l_at - l_lists[l]->begin();
            l_lists[l]->erase(l_at);
        }
        l_retired.object = l_entity.object().detach();
        m_retired.push_back(std::move(l_retired));
    }
    if (m_retired.size() == l_before) return;
    // Both in ascending order: one pass keeps the rest.
    auto l_next = m_retired.begin() + static_cast<std::ptrdiff_t>(l_before);
    // m_live is thinned out only now, because drawnAgainByTwin walks it during the loop above. The
    // raised version makes watched() leave the set-aside ones out as well.
    ++m_liveVersion;
    std::erase_if(m_live, [&](std::uint32_t p_index) {
        if (l_next == m_retired.end() || l_next->index != p_index) return false;
        ++l_next;
        return true;
    });
    m_steppedStale = true;
}

bool MapController::samePicture(const SpriteRenderer& p_a, const SpriteRenderer& p_b) const {
    if (p_a.sprite == p_b.sprite) return true;
    // Two names may cut the same rectangle out of the sheet.
    const SpriteInfo* l_a = engine().resources().atlas().find(p_a.sprite);
    const SpriteInfo* l_b = engine().resources().atlas().find(p_b.sprite);
    return l_a && l_b && l_a->sheet == l_b->sheet && l_a->x == l_b->x && l_a->y == l_b->y && l_a->w == l_b->w &&
           l_a->h == l_b->h && l_a->pivotX == l_b->pivotX && l_a->pivotY == l_b->pivotY;
}

// Asks whether another inactive entity in the same place would leave the screen unchanged if this
// one went. Picture, colour, sorting order, flips and world transform have to match exactly. Needs
// p_entity to have a renderer.
bool MapController::drawnAgainByTwin(const Entity& p_entity) const {
    const SpriteRenderer& l_mine = *p_entity.renderer();
    const SceneObject& l_at = l_mine.object();
    // Twins set aside earlier in the same pass are still in m_live but have lost their parent.
    // Without that test two alike could each vouch for the other, and both would vanish.
    for (std::uint32_t i : m_live) {
        const Entity& l_other = *m_entities[i];
        // One set aside a moment ago is no longer drawn.
        if (&l_other == &p_entity || l_other.active || l_other.position != p_entity.position ||
            !l_other.object().parent())
            continue;
        const SpriteRenderer* l_theirs = l_other.renderer();
        if (!l_theirs || !l_theirs->isVisible() || !samePicture(*l_theirs, l_mine) ||
            l_theirs->color != l_mine.color || l_theirs->sortingOrder != l_mine.sortingOrder ||
            l_theirs->flipX != l_mine.flipX || l_theirs->flipY != l_mine.flipY)
            continue;
        const SceneObject& l_there = l_theirs->object();
        if (l_there.worldPosition() == l_at.worldPosition() && l_there.worldRotation() == l_at.worldRotation() &&
            l_there.worldScale() == l_at.worldScale())
            return true;
    }
    return false;
}

// After a point is undone: what was set aside since it was taken comes back, the last first.
void MapController::bringBackRetired() {
    // Called with the point already popped: after undoing the point of depth 5 this is 4, and what
    // was set aside at 5 comes back, while what went at 4 stays away.
    const size_t l_depth = m_backups.size() + m_undoPointsDropped;
    bool l_any = false;
    while (!m_retired.empty() && m_retired.back().depth > l_depth) {
        Retired& l_retired = m_retired.back();
        Entity* l_entity = m_entities[l_retired.index];
        l_retired.parent->adoptChild(std::move(l_retired.object), l_retired.childIndex);
        auto l_lists = turnLists();
        // A list it was not in has a negative index and is skipped; the clamp keeps the insert
        // within a list that has become shorter.
        for (size_t l = 0; l < l_lists.size(); ++l)
            if (l_retired.listIndex[l] >= 0)
                l_lists[l]->insert(l_lists[l]->begin() + std::min<std::ptrdiff_t>(l_retired.listIndex[l],
                                                                                   static_cast<std::ptrdiff_t>(l_lists[l]->size())),
                                   l_entity);
        m_live.insert(std::lower_bound(m_live.begin(), m_live.end(), l_retired.index), l_retired.index);
        ++m_liveVersion;
        m_retired.pop_back();
        l_any = true;
    }
    if (l_any) m_steppedStale = true;
}

void MapController::recordCells() {
    CellsPoint l_point;
    l_point.depth = m_backups.size() + m_undoPointsDropped;
    if (!m_spareCells.empty()) {
        l_point.cells = std::move(m_spareCells.back());
        m_spareCells.pop_back();
    }
    for (size_t l_layer = 0; l_layer < m_map.size(); ++l_layer) l_point.cells[l_layer] = m_map[l_layer];
    l_point.sinkLevels = std::move(m_sinkBeforePoint);
    m_sinkBeforePoint.clear();
    m_cellsPoints.push_back(std::move(l_point));
}

void MapController::noteSinkBeforeUndoPoint(Entity& p_entity, int p_level) {
    // Only while the hunter's move is checked, which takes its undo point next.
    if (m_exactUndo && m_controller->stateController().current() == GameStateDefinition::IDLE)
        m_sinkBeforePoint.emplace_back(&p_entity, p_level);
}

// Before the newest point is popped: its cells, when it was taken in exact undo.
bool MapController::restoreCells() {
    // A point taken without exact undo has no cells of its own; then the cells that undo filled
    // from the entities stand.
    if (m_cellsPoints.empty() || m_cellsPoints.back().depth != m_backups.size() + m_undoPointsDropped) return false;
    std::swap(m_map, m_cellsPoints.back().cells);
    m_spareCells.push_back(std::move(m_cellsPoints.back().cells));
    for (const auto& [l_entity, l_level] : m_cellsPoints.back().sinkLevels) l_entity->restoreSinkLevel(l_level);
    m_cellsPoints.pop_back();
    return true;
}

void MapController::undo() {
    if (m_backups.empty()) return;
    // Emptied first, because each restored entity enters its own cell and a cell still held would
    // refuse it.
    for (auto& l_layer : m_map) l_layer.clear();
    const LevelBackup& l_backup = m_backups.top();
    m_controller->playerWalkPhase = l_backup.playerWalkPhase;
    m_controller->enemyWalkPhase = l_backup.enemyWalkPhase;
    m_controller->turnFrames = l_backup.turnFrames;
    // A count below zero or above the present list is brought into range; entities from this index
    // on were made after the point.
    size_t l_total = std::min(static_cast<size_t>(std::max(l_backup.totalEntities, 0)), m_entities.size());
    // What is set aside is as this point recorded it. The live entities in order: those the
    // point holds, and between them the unchanged terrain, which only fills its cell again.
    const std::vector<std::uint32_t>& l_watched = watched();
    const bool l_shown = m_controller->presentation();
    size_t l_terrain = 0;
    // l_terrain keeps its place between calls, so terrain and watched entities come back in one
    // ascending order: terrain 0, 1, 4 and watched 2, 3, 5 go 0, 1, 2, 3, 4, 5. The order matters
    // where two want one cell, as the first in keeps it.
    auto l_restoreTerrainBefore = [&](size_t p_end) {
        for (; l_terrain < m_terrainCells.size() && m_terrainCells[l_terrain].index < p_end; ++l_terrain) {
            const TerrainCell& l_cell = m_terrainCells[l_terrain];
            Entity& l_entity = *m_entities[l_cell.index];
            // The slow way warns of a taken cell and shows the undo ghost.
            if (l_shown || l_cell.slot < 0 ||
                !m_map[static_cast<size_t>(l_cell.layer)].insertAt(l_cell.slot, &l_entity))
                l_entity.restoreUnchangedTerrain();
        }
    };
    for (std::uint32_t i : l_watched) {
        if (i >= l_total) break;
        l_restoreTerrainBefore(i);
        m_entities[i]->applyMeta(m_backups.topMeta(i));
    }
    l_restoreTerrainBefore(l_total);
    if (l_total < m_entities.size()) {
        // Made after the point: they leave every list and fade out.
        std::vector<Entity*> l_sorted(m_entities.begin() + static_cast<std::ptrdiff_t>(l_total), m_entities.end());
        std::sort(l_sorted.begin(), l_sorted.end());
        auto l_made = [&l_sorted](Entity* p_entity) {
            return std::binary_search(l_sorted.begin(), l_sorted.end(), p_entity);
        };
        for (auto* l_list : {&playerEntities, &enemyEntities, &m_playersToAdd, &m_enemiesToAdd, &secondMove})
            std::erase_if(*l_list, l_made);
        // Newest first, and only after they have left the lists. With 40 entities at the point and
        // 43 now, indexes 42, 41 and 40 go.
        for (size_t i = m_entities.size(); i-- > l_total;) m_entities[i]->removeUnknownEntity();
        m_entities.resize(l_total);
        // The next entity made takes over a freed index, so m_facts, m_live and m_liveFor are cut
        // back with the list; otherwise it would inherit another's facts or never become live.
        if (m_facts.size() > l_total) m_facts.resize(l_total);
        while (!m_live.empty() && m_live.back() >= l_total) m_live.pop_back();
        ++m_liveVersion;
        m_liveFor = std::min(m_liveFor, l_total);
        m_steppedStale = true;
    }
    // In exact undo the recorded cells replace those filled above. The pop between the two calls
    // matters: the first needs the depth with this point, the second the depth without it.
    restoreCells();
    m_backups.pop();
    bringBackRetired();
}

// ---- turn passes ----------------------------------------------------------------------------

void MapController::refreshStepped() {
    if (!m_steppedStale && m_steppedFor == m_entities.size()) return;
    m_stepped.clear();
    for (std::uint32_t i : live())
        if (!facts(i).still) m_stepped.push_back(m_entities[i]);
    m_steppedFor = m_entities.size();
    m_steppedStale = false;
}

void MapController::update() {
    refreshStepped();
    const size_t l_known = m_steppedFor;
    // When an update leads to an undo or a new level, m_steppedStale is set and the pass ends,
    // since the pointers left in m_stepped may no longer be valid. The entities not yet reached
    // wait for the next pass.
    for (size_t i = 0; i < m_stepped.size() && !m_steppedStale; ++i) m_stepped[i]->update();
    // Entities made during the pass are updated in it, as at the end of the whole list.
    for (size_t i = l_known; i < m_entities.size() && !m_steppedStale; ++i)
        if (!m_entities[i]->still()) m_entities[i]->update();
}

void MapController::entityCollisionCheck(std::vector<Entity*>& p_entities, bool p_init) {
    // Goes by index and reads the size anew each time, because a check may add a missile to this
    // very list, which would invalidate iterators.
    for (size_t i = 0; i < p_entities.size(); ++i)
        if (p_entities[i]->active) p_entities[i]->checkCollision(p_init);
    // Added after the loop, so newcomers are first checked in the next pass over their list.
    enemyEntities.insert(enemyEntities.end(), m_enemiesToAdd.begin(), m_enemiesToAdd.end());
    playerEntities.insert(playerEntities.end(), m_playersToAdd.begin(), m_playersToAdd.end());
    m_enemiesToAdd.clear();
    m_playersToAdd.clear();
    takeOffFallenOutOfMap();
}

// Still terrain never falls, so only the stepped entities are looked at.
void MapController::takeOffFallenOutOfMap() {
    refreshStepped();
    for (size_t i = 0; i < m_stepped.size(); ++i) {
        Entity* l_entity = m_stepped[i];
        // An entity at y = 0 is still in bounds and may fall on; at -1 canFall holds it, and it is
        // taken off here.
        if (l_entity->active && l_entity->falls && l_entity->position.y < 0.0f) l_entity->fellOutOfMap();
    }
}

} // namespace cv
