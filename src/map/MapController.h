#pragma once

#include "core/Math.h"
#include "core/SceneObject.h"
#include "levels/Level.h"
#include "map/Bits.h"
#include "map/LayerCells.h"
#include "map/Meta.h"
#include "map/UndoHistory.h"

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace cv {

class Entity;
class GameController;
class Missile;
class SpriteRenderer;
class UndoGhostPool;

// The grid of one level: four layers of cells, each holding at most one entity, the entity lists
// that drive a turn, level construction, and the undo snapshots.
class MapController final : public Component {
public:
    static constexpr int PHYSICS_LAYER = 0;
    static constexpr int ENTITY_LAYER = 1;
    static constexpr int PLAYER_MISSILE_LAYER = 2;
    static constexpr int ENEMY_MISSILE_LAYER = 3;
    static constexpr int STANDABLE_MASK = PhysicsLayer::WALL | PhysicsLayer::LADDER | PhysicsLayer::TRAP_DOOR_CLOSED |
                                          PhysicsLayer::LEDGE; // 547
    static constexpr int FLOOR_MASK = PhysicsLayer::WALL | PhysicsLayer::TRAP_DOOR_CLOSED | PhysicsLayer::LEDGE; // 545

    using Cell = LayerCells::Cell;

    // Decodes the controller's level text and builds the level. False (with p_error filled) when
    // the text cannot be decoded; nothing is built then.
    bool initialize(GameController& p_controller, std::string* p_error = nullptr);

    // Queries.
    bool inBounds(Vec2 p_position) const;
    bool hasEntity(int p_layer, Vec2 p_position) const;
    Entity* getEntity(int p_layer, Vec2 p_position) const;
    bool isEntity(int p_layer, Vec2 p_position, int p_id) const;
    bool containsObject(int p_layer, Vec2 p_position, int p_objectIds) const;
    Entity* getEnemyEntity(Vec2 p_position) const;
    bool grounded(Vec2 p_position, bool p_canClimb, bool p_checkForEntities) const;
    bool canFall(Vec2 p_position, bool p_canClimb, bool p_checkForEntities) const;
    bool canDeathDive(Vec2 p_position) const;
    bool canMove(Entity& p_entity, Vec2 p_direction) const;

    // Mutations. They never overwrite an occupied cell.
    void addEntity(int p_layer, Entity& p_entity);
    void addEntity(int p_layer, Entity& p_entity, Vec2 p_position);
    void removeEntity(int p_layer, Entity& p_entity);
    void removeEntity(int p_layer, Entity& p_entity, Vec2 p_position);
    void move(int p_layer, Entity& p_entity, Vec2 p_direction);
    void teleport(int p_layer, Entity& p_entity, Vec2 p_teleportPos);

    // Construction and objects made during play.
    Entity* createEntity(const std::string& p_id, int p_x, int p_y, int p_layer, SceneObject& p_parent, const Meta* p_meta);
    Entity* createWalker(Vec2 p_position, float p_scaleX);
    Entity* createHolyWater(Vec2 p_position, float p_scaleX);
    Entity* createMissile(int p_id, Vec2 p_position, Vec2 p_looking, int p_team);

    // Undo.
    void createUndoPoint();
    void undo();
    int getUndoCount() const { return static_cast<int>(m_backups.size()); }
    const UndoHistory& undoHistory() const { return m_backups; }
    void setUndoByteLimit(std::size_t p_bytes) { m_backups.setByteLimit(p_bytes); }
    // Spent entities set aside until an undo goes back to before they were spent.
    int retiredCount() const { return static_cast<int>(m_retired.size()); }
    UndoGhostPool& undoGhosts() const { return *m_undoGhosts; }
    // Whether entity p_index is still as the newest point recorded it, without reading it.
    bool unchangedSince(std::size_t p_index, const Meta& p_recorded) const;
    // An entity is changed by play for the first time (an erase): terrain nothing had changed
    // is read by undo points again.
    void noteTerrainChanged(const Entity& p_entity);
    // Fixed terrain changed by play at some time, in the order of the first changes, with the
    // flags it had until then (active 1, erased 2): the rest is still as it was built.
    struct ChangedTerrain {
        std::uint32_t index = 0;
        std::uint32_t unchangedFlags = 0;
    };
    const std::vector<ChangedTerrain>& changedTerrain() const { return m_changedTerrain; }
    // Undo as a search needs it: every cell as it was when the point was taken, and what the
    // game's own undo leaves as it is (a skeleton's lost head) put back too, so a state reached by
    // undo plays on as the same state reached by its moves alone. Points taken before it was
    // turned on undo as the game's.
    void setExactUndo(bool p_on) { m_exactUndo = p_on; }
    bool exactUndo() const { return m_exactUndo; }
    // The hunter's move out of the sand lifts him as it is checked, before its undo point is
    // taken: an exact undo puts him back as deep as he stood.
    void noteSinkBeforeUndoPoint(Entity& p_entity, int p_level);

    // The per-step update and the collision pass.
    void update();
    // Ends with takeOffFallenOutOfMap.
    void entityCollisionCheck(std::vector<Entity*>& p_entities, bool p_init);
    // Whatever fell below the bottom row dies (the hunter) or leaves the level (anything else).
    void takeOffFallenOutOfMap();

    const Level& level() const { return m_level; }
    int width() const { return m_level.width; }
    int height() const { return m_level.height; }
    const LayerCells& layerCells(int p_layer) const { return m_map[p_layer]; }
    GameController& controller() const { return *m_controller; }

    std::vector<Entity*> m_entities;
    std::vector<Entity*> playerEntities;
    std::vector<Entity*> enemyEntities;
    std::vector<Entity*> m_playersToAdd;
    std::vector<Entity*> m_enemiesToAdd;
    std::vector<Entity*> secondMove;

    // Templates the map makes during play (resource paths; set in the scene).
    std::string m_stakeTemplate = "Prefabs/playerMissile/StakeMC";
    std::string m_fireballTemplate = "Prefabs/enemyMissile/FireballMC";
    std::string m_stakeThrowEffectTemplate = "Prefabs/effects/StakeThrowMC";
    static constexpr float STAKE_THROW_EFFECT_SECONDS = 0.46662003f;

private:
    static Cell cellOf(Vec2 p_position);
    LayerCells* cells(int p_layer);
    const LayerCells* cells(int p_layer) const;
    void createLevel(const Level& p_level);
    void placeScenery(SceneObject& p_object, const std::string& p_name);
    Entity* spawn(const std::string& p_template, Vec2 p_position, float p_scaleX);
    Missile* makeMissile(const std::string& p_template, const std::string& p_name, Vec2 p_position);
    void showThrowEffect();
    void applyPaths(const Level& p_level);
    void applyConnections(const Level& p_level);
    void configureTiledSprites();
    // One warning per template name the level uses but the content lacks.
    void warnUnknownTemplates();
    void joinTurnList(Entity& p_entity);
    void refreshStepped();
    SceneObject& layerObject(const std::string& p_name);

    GameController* m_controller = nullptr;
    Level m_level;
    std::array<LayerCells, 4> m_map;
    UndoHistory m_backups;
    UndoGhostPool* m_undoGhosts = nullptr;
    bool m_undoFullWarned = false;
    struct UnknownTemplate {
        Cell cell;
        int count = 0;
    };
    // By resource path, in name order so the warnings come out the same every time.
    std::map<std::string, UnknownTemplate> m_unknownTemplates;
    // An entity set aside once spent: out of the turn lists, the step update, later undo points
    // and the scene walk, with what it takes to put it back exactly where it was.
    struct Retired {
        std::uint32_t index = 0;
        // Undo points taken when it was set aside, dropped ones counted.
        std::size_t depth = 0;
        std::unique_ptr<SceneObject> object;
        SceneObject* parent = nullptr;
        size_t childIndex = 0;
        std::array<std::ptrdiff_t, 2> listIndex{-1, -1};
    };
    // The indices of the entities not set aside, ascending.
    const std::vector<std::uint32_t>& live();
    // Those of them an undo point reads: all but terrain nothing has changed.
    const std::vector<std::uint32_t>& watched();
    void retireSpent();
    // Another entity still in the scene, as still as this one, shows the same sprite in the same
    // place and order: this one adds nothing to the picture.
    bool drawnAgainByTwin(const Entity& p_entity) const;
    bool samePicture(const SpriteRenderer& p_a, const SpriteRenderer& p_b) const;
    void bringBackRetired();
    std::array<std::vector<Entity*>*, 2> turnLists() { return {&playerEntities, &enemyEntities}; }

    // The cells of an undo point taken in exact undo, and its depth (dropped points counted):
    // the layers' tables themselves, copied in and swapped back, with no allocation once the
    // search has been as deep before (the tables of points undone are kept for the next).
    struct CellsPoint {
        std::size_t depth = 0;
        std::array<LayerCells, 4> cells;
        std::vector<std::pair<Entity*, int>> sinkLevels;
    };
    void recordCells();
    bool restoreCells();

    bool m_exactUndo = false;
    std::deque<CellsPoint> m_cellsPoints;
    std::vector<std::array<LayerCells, 4>> m_spareCells;
    std::vector<std::pair<Entity*, int>> m_sinkBeforePoint;
    std::vector<Retired> m_retired;
    std::vector<std::uint32_t> m_live;
    size_t m_liveFor = 0;
    // Bumped whenever m_live changes or terrain is changed by play, so m_watched is made again.
    std::uint64_t m_liveVersion = 0;
    std::vector<std::uint32_t> m_watched;
    std::uint64_t m_watchedVersion = ~std::uint64_t{0};
    // The rest of the live entities, unchanged terrain, with the cell each fills again at every
    // undo (slot -1: not a plain cell of the table); made with m_watched.
    struct TerrainCell {
        std::uint32_t index = 0;
        std::int32_t layer = 0;
        std::int32_t slot = -1;
    };
    std::vector<TerrainCell> m_terrainCells;
    // What the walks over the live entities ask of each, by entity index, worked out once, so
    // they need not visit terrain at all. Kinds never change; terrain nothing has changed never
    // leaves its cell, and the first change makes it NOT_TERRAIN for good.
    static constexpr std::int32_t UNKNOWN_SLOT = -3;
    static constexpr std::int32_t NOT_TERRAIN = -2;
    struct EntityFacts {
        TerrainCell terrain{0, 0, UNKNOWN_SLOT};
        bool still = false;
    };
    const EntityFacts& facts(std::uint32_t p_index) {
        if (p_index < m_facts.size() && m_facts[p_index].terrain.slot != UNKNOWN_SLOT) return m_facts[p_index];
        return workOutFacts(p_index);
    }
    const EntityFacts& workOutFacts(std::uint32_t p_index);
    std::vector<EntityFacts> m_facts;
    std::vector<ChangedTerrain> m_changedTerrain;
    std::size_t m_undoPointsDropped = 0;
    // The entities the step update visits (all but the still ones), rebuilt whenever the entity
    // list may have changed.
    std::vector<Entity*> m_stepped;
    size_t m_steppedFor = 0;
    bool m_steppedStale = true;
};

} // namespace cv
