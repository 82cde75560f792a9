#pragma once

#include "core/Math.h"
#include "core/SceneObject.h"
#include "map/Bits.h"
#include "map/Meta.h"

#include <string>
#include <vector>

namespace cv {

class GameController;
class GameStateController;
class MapController;
class SpriteAnimation;
class SpriteRenderer;

// Which turn list construction puts an entity in.
enum class TurnList { None, Player, Enemy };

// Base of every object on the map: a grid cell, a layer, the id bits that say what it is, and the
// operations the game states call in a fixed order each turn.
class Entity : public Component {
public:
    static constexpr int MAX_SINK_LEVEL = 3;
    static constexpr int PLAYER = 1;
    static constexpr int ENEMY = 2;

    int id = 1;
    Vec2 position;
    int layer = 0;
    Vec2 direction;
    Vec2 looking;
    bool active = true;
    bool falling = false;
    bool falls = false;
    bool pushed = false;
    bool patrolling = false;
    int team = 0;
    bool doubleMove = false;
    bool indestructible = false;
    bool missile = false;
    Vec2 killedPlayer;
    bool erased = false;
    int material = EntityMaterial::NONE;
    bool m_keepRenderOrder = false;

    void configure(const nlohmann::json& p_settings) override;

    virtual void initialize(GameController& p_controller, int p_layer);
    virtual void checkCollision(bool p_init);
    virtual void checkFireCollision(Vec2 p_position);
    virtual void death();
    virtual void update();
    virtual void move();
    virtual void animate();
    virtual void render();
    virtual void killedPlayerOffset();
    virtual void setKilledPlayer();
    virtual void planMove();
    virtual void raiseFromSink();
    // An exact undo's own restore (see MapController::setExactUndo).
    void restoreSinkLevel(int p_level);
    virtual void step(Vec2 p_direction);
    virtual void sink();
    virtual bool fallCheck(bool p_checkForEntities);
    virtual Meta getMeta();
    virtual void applyMeta(const Meta& p_meta);
    virtual void onRevive();
    virtual void removeUnknownEntity();
    virtual void erase();
    // Fell below the bottom row of the map: taken off the level (undo brings it back), reported.
    virtual void fellOutOfMap();
    virtual SpriteAnimation* getAnimator();

    // Construction hooks: each class answers for itself instead of the builder testing classes.
    virtual TurnList turnList() const { return TurnList::None; }
    // False for objects that construction keeps out of their layer (the cross).
    virtual bool entersMapAtConstruction() const { return true; }
    // The door state and quarter-turn count read from the tile id's markers.
    virtual void applyTileMarkers(Vec2 /*p_doorState*/, int /*p_quarterTurns*/) {}
    // A route of the level file whose target is this entity's cell.
    virtual void setPathPoints(const std::vector<Vec2>& /*p_points*/) {}
    // A connection whose switch cell holds p_switch.
    virtual void linkSwitch(Vec2 /*p_switchPosition*/, Entity& /*p_switch*/) {}
    // Tiled walls pick their sprite once every entity exists.
    virtual void configureSprite() {}
    // Terrain that nothing but an erase ever changes: undo points need not read it again.
    virtual bool isFixedTerrain() const { return false; }
    bool unchangedTerrain() const { return !m_changedByPlay && isFixedTerrain(); }
    bool changedByPlay() const { return m_changedByPlay; }
    // What undo does to unchanged terrain: its ghost, and its cell again.
    void restoreUnchangedTerrain();
    // Terrain whose step update does nothing and whose scene object only undo ever places: the
    // map leaves it out of the step update, and undo leaves it where it stands.
    virtual bool still() const { return false; }
    // Gone for good unless an undo brings it back. The map takes such an entity out of the turn,
    // later undo points and the scene until that undo, once it adds nothing to the picture.
    virtual bool spent() const { return erased && !active; }
    virtual bool showsNothing() const;

    SpriteAnimation* animator() const { return m_animator; }
    SpriteRenderer* renderer() const { return m_renderer; }
    int sinkLevel() const { return m_sinkLevel; }
    bool isOnFire() const { return m_isOnFire; }
    void setOnFire(bool p_onFire) { m_isOnFire = p_onFire; }
    Vec2 targetPoint() const { return m_targetPoint; }
    float rotation() const;
    void setRotation(float p_degrees);
    bool flipX() const;
    void setFlipX(bool p_flip);
    Vec2 getPosition() const;
    const std::string& name() const { return object().name(); }
    GameController* controller() const { return m_controller; }
    MapController* map() const { return m_map; }

protected:
    virtual void applySink();
    virtual void checkForDoor();
    void setRenderOrder(int p_offset);
    // A sound by distance, heard at the hunter's position (silent when there is no hunter).
    void playDistanceSound(const std::string& p_key, float p_volumeScale = 1.0f, int p_slot = 0) const;
    void playSound(const std::string& p_key, int p_slot = 0) const;
    // Only the living hunter may hold on to a ladder while falling is tested.
    bool isActiveHunter() const;

    GameController* m_controller = nullptr;
    GameStateController* m_stateController = nullptr;
    MapController* m_map = nullptr;
    SpriteAnimation* m_animator = nullptr;
    SpriteRenderer* m_renderer = nullptr;
    Vec2 m_targetPoint;
    bool m_isOnFire = false;
    int m_sinkLevel = 0;
    float m_originY = 0.0f;
    bool m_changedByPlay = false;

private:
    // A fading copy of the sprite where it stood before an undo.
    void leaveUndoGhost();
};

} // namespace cv
