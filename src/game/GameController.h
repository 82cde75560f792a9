#pragma once

#include "core/Math.h"
#include "core/SceneObject.h"
#include "game/GameStateController.h"
#include "game/StepTimers.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace cv {

struct Camera;
class CameraFollower;
class Cloud;
class GameHost;
class IGameHud;
class MapController;
class Player;
class SpriteRenderer;
struct Level;
struct PlayerData;

// Runs the game logic on a clock of 0.04 s steps, however long the display frames are.
class FixedStepClock {
public:
    // Frame times and the step are decimal fractions that floats hold only nearly; a deficit this
    // small is rounding, not time owed (0.1 s then 0.02 s makes exactly three steps).
    static constexpr double ROUNDING_SLACK = 1e-6;

    FixedStepClock(float p_step, std::function<void(float)> p_onStep)
        : m_step(p_step), m_onStep(std::move(p_onStep)) {}
    // Runs as many steps as the frame covers; there is no cap.
    void advance(float p_frameTime);
    double timer() const { return m_timer; }

private:
    float m_step;
    std::function<void(float)> m_onStep;
    // Kept in double so that long frames do not pile up rounding.
    double m_timer = 0.0;
};

// The per-level controller: owns the map and the state machine, reads input every frame, runs the
// logic clock, handles undo and revive, shakes and bounds the camera, picks the background and
// keeps the kill and step counters of the progress record.
class GameController final : public Component {
public:
    static constexpr int FINISH_DELAY = 60;
    static constexpr int INTRO_DELAY = 45;
    static constexpr int DEATH_DELAY = 45;
    static constexpr int TURN_DELAY = 3;
    static constexpr float FRAME_TIME = 0.04f;
    static constexpr int PIXELS_PER_UNIT = 32;
    static constexpr float PIXEL_SIZE = 0.03125f;
    static constexpr float PIXELS_PER_TURN = 1.0f / 3.0f;
    static constexpr float UNDO_GHOST_FADE_DURATION = 0.6f;
    static constexpr int HEAD_WALKER_TOTAL_STEPS = 50;
    static constexpr int VAMPIRE_KILL_TOTAL = 100;
    static constexpr int MUMMY_KILL_TOTAL = 200;
    static constexpr float EPSILON = FLOAT_EPSILON;
    // A shake is felt only this many tiles around the hunter.
    static constexpr float SHAKE_RANGE = 16.0f;
    static constexpr float UNDO_INPUT_BLOCK_SECONDS = 0.12f;
    // Background sets by catalogue index: Victorian up to 7, lab to 11, pyramid to 15, Egypt after.
    static constexpr int LAST_VICTORIAN_LEVEL = 7;
    static constexpr int LAST_LAB_LEVEL = 11;
    static constexpr int LAST_PYRAMID_LEVEL = 15;

    GameController();
    ~GameController() override;

    // Builds the level from the host's current level text. False (p_error filled) when the text
    // cannot be decoded; the controller then stays inert.
    bool initialize(GameHost& p_host, std::string* p_error = nullptr);
    void frameUpdate() override;
    void logicUpdate(float p_delta);

    void levelComplete();
    // A monster's death that ends the level a moment later (after its animation or a delay) says
    // so, and takes it back when undo revives it: until then the level is not at rest.
    void levelEndsSoon() { m_levelEndPending = true; }
    void levelEndCancelled() { m_levelEndPending = false; }
    bool levelEndPending() const { return m_levelEndPending; }
    // Rule delays counted in logic steps (a level end after a death, say).
    StepTimers& stepTimers() { return m_stepTimers; }
    void death();
    void undo(bool p_revive);
    void revive();
    void togglePause();
    bool isPaused() const { return m_paused; }
    void setPlayer(Player& p_player);
    void setCameraBoundries(const Level& p_level);
    void shake(Vec2 p_direction, Vec2 p_source);
    void updateShakes();
    void updateCamera();
    void openPrompt();
    void closePrompt();
    void setHud(IGameHud* p_hud) { m_gameHud = p_hud; }
    void animateCrossToHud(Vec2 p_position);
    void showSignCaption(const void* p_sign, const std::string& p_text, Vec3 p_world);
    void hideSignCaption(const void* p_sign);
    void removeCrossFromContainer();
    void addVampireKill();
    void removeVampireKill();
    void addMummyKill();
    void removeMummyKill();
    void addWalkOnHeadCount();

    using Action = std::function<void()>;
    // Returns a ticket for removal; actions run in the order added.
    int addLevelCompleteAction(Action p_action);
    void removeLevelCompleteAction(int p_ticket);
    int addLevelFailureAction(Action p_action);
    void removeLevelFailureAction(int p_ticket);
    void onLevelComplete();
    void onLevelFailure();

    // Scene content the front end may provide; all optional.
    void setCloud(Cloud* p_cloud) { m_cloud = p_cloud; }
    struct Backgrounds {
        SceneObject* victorian = nullptr;
        SceneObject* victorianCameraAttachment = nullptr;
        SpriteRenderer* victorianParallax = nullptr;
        Cloud* victorianClouds = nullptr;
        SceneObject* lab = nullptr;
        SpriteRenderer* labTiledRenderer = nullptr;
        SceneObject* egypt = nullptr;
        SpriteRenderer* egyptTiledRenderer = nullptr;
        SceneObject* pyramid = nullptr;
        SceneObject* pyramidCameraAttachment = nullptr;
        SpriteRenderer* pyramidParallax = nullptr;
        Cloud* pyramidClouds = nullptr;
    };
    void setBackgrounds(const Backgrounds& p_backgrounds) { m_backgrounds = p_backgrounds; }
    void setupBackground();

    GameHost& appController() const { return *m_controller; }
    GameStateController& stateController() { return m_stateController; }
    MapController& map() const { return *m_map; }
    Player* player() const { return m_player; }
    int inputDirection() const { return m_inputDirection; }
    // The input a step that can start a turn acts on; a kept key press is used up by it.
    int takeInput();
    // A direction or throw key pressed while the level could not take it, kept one move deep.
    int queuedInput() const { return m_queuedInput; }
    Cloud* cloud() const { return m_cloud; }
    const std::string& levelJson() const { return m_levelJson; }
    CameraFollower& cameraFollower() const { return *m_camera; }
    Camera& cam() const;
    PlayerData& playerData() const;
    bool levelCompleted() const { return m_levelComplete; }
    // This attempt has collected the level's cross (and no undo took it back).
    bool crossTaken() const { return m_crossTaken; }
    bool undoing() const { return m_undoing; }
    // The moves that made the level as it stands, one letter (L R U D T) for each undo point.
    void noteMove(char p_letter);
    std::string movesSoFar() const;
    // Off while a level is searched rather than watched: undo leaves no ghosts and fades nothing
    // in. The rules play exactly as with it on.
    void setPresentation(bool p_on) { m_presentation = p_on; }
    bool presentation() const { return m_presentation; }

    // Public state the states and entities read and write, as named in the game's rules.
    bool m_stopInput = false;
    Vec2 shakeOffset;
    Vec2 shakeDirection;
    int turnCount = 0;
    int turnFrames = 0;
    bool m_holdingFireAction = false;
    // The shared walk phases of the hunter's and the monsters' animations (0 or 1), kept per
    // level so that levels run side by side do not step on each other.
    int playerWalkPhase = 0;
    int enemyWalkPhase = 0;
    // Brides staked in this level; all of them end it.
    int bridesDestroyed = 0;

private:
    void checkInput();
    void keepKeyPress();

    GameHost* m_controller = nullptr;
    GameStateController m_stateController;
    MapController* m_map = nullptr;
    Cloud* m_cloud = nullptr;
    Backgrounds m_backgrounds;
    std::string m_levelJson;
    CameraFollower* m_camera = nullptr;
    Player* m_player = nullptr;
    int m_inputDirection = 0;
    int m_queuedInput = 0;
    bool m_inputFromQueue = false;
    bool m_shookLastFrame = false;
    bool m_paused = false;
    bool m_undoing = false;
    bool m_presentation = true;
    std::string m_moves;
    GameStateDefinition m_lastState = GameStateDefinition::INTRO;
    bool m_levelComplete = false;
    bool m_levelEndPending = false;
    StepTimers m_stepTimers;
    IGameHud* m_gameHud = nullptr;
    bool m_lockedCross = false;
    bool m_crossTaken = false;
    std::unique_ptr<FixedStepClock> m_logicUpdate;
    std::vector<std::pair<int, Action>> m_levelCompleteAction;
    std::vector<std::pair<int, Action>> m_levelFailureAction;
    int m_nextTicket = 1;
};

} // namespace cv
