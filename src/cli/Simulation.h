#pragma once

#include "audio/RecordingAudioOutput.h"
#include "cli/HeadlessHost.h"
#include "core/Log.h"
#include "game/GameStateDefinition.h"
#include "map/MapController.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace cv {

class ComponentRegistry;
class Engine;
class Entity;
class GameController;
class Player;

// A level run headless, frame by frame, steered by letters: L R U D swipe, T taps, Z undoes,
// V revives. The harness of the entity tests and of the `sim` command.
class Simulation {
public:
    // Seconds per display frame: exactly one logic step.
    static constexpr double FRAME_SECONDS = 0.04;
    // Frames a letter may wait for the level to be ready for input.
    static constexpr int SETTLE_CAP = 5000;

    explicit Simulation(std::filesystem::path p_contentDir);
    ~Simulation();
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    // Search mode, for later loads: the same rules with the presentation off (no undo ghosts or
    // fade-ins, no sound played or recorded), for runs nobody watches or listens to.
    void setSearchMode(bool p_on) { m_searchMode = p_on; }
    bool searchMode() const { return m_searchMode; }
    // Logic steps in each frame (1 to 6, as the solver runs them); one is the game's own pace.
    void setStepsPerFrame(int p_steps) { m_stepsPerFrame = std::clamp(p_steps, 1, 6); }

    // Component types besides the game's, registered by every later load (test doubles).
    void setExtraComponents(std::function<void(ComponentRegistry&)> p_register) { m_extraComponents = std::move(p_register); }

    // Builds a fresh engine and scene for the level. False (p_error filled) when the level text
    // cannot be decoded.
    bool load(const std::string& p_levelText, const std::string& p_levelName, std::string* p_error = nullptr,
              int p_levelIndex = 0);

    void frame();
    void frames(int p_count);
    // Ready for the next input: idle, not reloading, not undoing, input not stopped (a move also
    // waits for a level end on its way).
    bool settled() const;
    // Presents one letter for one logic step. False for a letter that means nothing.
    bool press(char p_letter);
    // A monster's death will end the level in a moment; the hunter takes no input meanwhile.
    bool levelEndPending() const;
    // Each letter waits for the level to settle first (a move through a level end on its way,
    // which may end the run); afterwards the run goes on until it settles
    // with no level end to come, or the level ends. False when a wait hit the frame cap.
    bool runScript(const std::string& p_script);
    // As runScript, but stops as soon as the level takes input again after the last letter, as a
    // player who goes on at once would find it.
    bool runScriptUntilReady(const std::string& p_script);
    // Runs frames until settled or the level ended; false when the cap was hit.
    bool runUntilSettled();

    bool loaded() const { return m_controller != nullptr; }
    const std::string& levelName() const { return m_levelName; }
    Engine& engine() const { return *m_engine; }
    GameController& controller() const { return *m_controller; }
    MapController& map() const { return *m_map; }
    Player* hunter() const;
    HeadlessHost& host() const { return *m_host; }
    RecordingAudioOutput& audioOutput() { return m_audioOutput; }

    GameStateDefinition state() const;
    bool paused() const;
    int turnFrames() const;
    int undoPoints() const;
    // The level-complete callback has fired.
    bool completed() const { return m_completed; }
    // The level-failure callback has fired since the last revive.
    bool failed() const { return m_failed; }
    int failures() const { return m_failures; }
    int playerWalkPhase() const;
    int enemyWalkPhase() const;
    const PlayerData& record() const { return m_host->playerData(); }
    const std::vector<Entity*>& entities() const { return m_map->m_entities; }
    const LayerCells& cells(int p_layer) const { return m_map->layerCells(p_layer); }
    // Every sound key asked for, in order.
    const std::vector<std::string>& sounds() const { return m_sounds; }
    void clearSounds() { m_sounds.clear(); }
    const std::vector<std::string>& warnings() const { return m_log.warnings(); }
    const LogCapture& log() const { return m_log; }
    long framesRun() const { return m_framesRun; }
    bool capHit() const { return m_capHit; }
    // Which waits hit the cap, e.g. "letter 3 (R)".
    const std::vector<std::string>& capReports() const { return m_capReports; }

private:
    bool levelOver() const { return m_completed || m_failed; }
    void onLevelEnd(bool p_completed);
    bool waitUntilSettled(const std::string& p_what, bool p_throughLevelEnd = false);
    bool playLetters(const std::string& p_script);

    std::filesystem::path m_contentDir;
    std::function<void(ComponentRegistry&)> m_extraComponents;
    bool m_searchMode = false;
    int m_stepsPerFrame = 1;
    LogCapture m_log;
    RecordingAudioOutput m_audioOutput;
    std::unique_ptr<HeadlessHost> m_host;
    // Last, so the scene goes before the output and the host it uses.
    std::unique_ptr<Engine> m_engine;
    GameController* m_controller = nullptr;
    MapController* m_map = nullptr;
    std::string m_levelName;
    std::vector<std::string> m_sounds;
    bool m_completed = false;
    bool m_failed = false;
    int m_failures = 0;
    long m_framesRun = 0;
    bool m_capHit = false;
    std::vector<std::string> m_capReports;
};

} // namespace cv
