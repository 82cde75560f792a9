/*
 * Runs one level without a window: it builds an engine and scene, feeds in letters as input and
 * steps frame by frame until the level can take the next. load has to succeed before letters do
 * anything, since press and the state queries fall back to a default while m_controller or m_map
 * is null. Scripts alternate waitUntilSettled and press, and both advance the game through frame.
 * The controller's callbacks arrive in onLevelEnd, whose flags end the waits.
 */
#include "cli/Simulation.h"

#include "app/ComponentTypes.h"
#include "audio/AudioManager.h"
#include "core/CameraFollower.h"
#include "core/Engine.h"
#include "core/Format.h"
#include "entities/Character.h"
#include "entities/Player.h"
#include "game/GameController.h"
#include "game/InputController.h"
#include "game/SwipeDirection.h"

namespace cv {

Simulation::Simulation(std::filesystem::path p_contentDir) : m_contentDir(std::move(p_contentDir)) {}

Simulation::~Simulation() {
    // The scene first: its components reach into the host and the audio output while they go.
    m_controller = nullptr;
    m_map = nullptr;
    m_engine.reset();
}

bool Simulation::load(const std::string& p_levelText, const std::string& p_levelName, std::string* p_error,
                      int p_levelIndex) {
    // The old scene goes before its log and audio output are cleared and before m_host is
    // replaced, in the destructor's order.
    m_controller = nullptr;
    m_map = nullptr;
    m_engine.reset();
    // The last level's repeats belong to its own log.
    Log::summariseRepeats();
    m_log.clear();
    m_sounds.clear();
    m_audioOutput.clear();
    m_completed = m_failed = m_capHit = false;
    m_failures = 0;
    m_framesRun = 0;
    m_capReports.clear();
    m_levelName = p_levelName;
    m_host = std::make_unique<HeadlessHost>(p_levelText, p_levelIndex);

    m_engine = std::make_unique<Engine>(m_contentDir);
    Engine& l_engine = *m_engine;
    registerGameComponents(l_engine.resources().components());
    if (m_extraComponents) m_extraComponents(l_engine.resources().components());

    SceneObject& l_audioRoot = l_engine.createRoot("Audio");
    auto& l_audio = l_audioRoot.addComponent<AudioManager>();
    l_audio.setOutput(m_audioOutput);
    l_audio.loadTable(l_engine.resources());
    if (m_searchMode) l_audio.setPlaySound(false);
    else l_audio.setKeyObserver([this](const std::string& p_key) { m_sounds.push_back(p_key); });

    SceneObject& l_game = l_engine.createRoot("Game");
    auto& l_controller = l_game.addComponent<GameController>();
    l_game.addComponent<InputController>();
    l_game.createChild("Map").addComponent<MapController>();
    SceneObject& l_cameraObject = l_game.createChild("CameraFollower");
    l_cameraObject.addComponent<CameraFollower>().setCamera(&l_engine.camera());

    // On failure m_controller and m_map stay null, so loaded() answers false, press refuses
    // letters, and controller() and map() must not be used.
    if (!l_controller.initialize(*m_host, p_error)) return false;
    m_controller = &l_controller;
    m_map = &l_controller.map();
    m_controller->setPresentation(!m_searchMode);
    m_controller->addLevelCompleteAction([this] { onLevelEnd(true); });
    m_controller->addLevelFailureAction([this] { onLevelEnd(false); });
    return true;
}

void Simulation::onLevelEnd(bool p_completed) {
    // Read before the flags change; afterwards levelOver() would be true even for the first
    // report.
    bool l_first = !levelOver();
    if (p_completed) m_completed = true;
    else if (!m_failed) {
        // Repeated reports of one failure count once. V clears m_failed, so failure, V, failure
        // gives m_failures 2.
        m_failed = true;
        ++m_failures;
    }
    // The application pauses the level on the first report; the states stop reporting then.
    if (l_first && !m_controller->isPaused()) m_controller->togglePause();
}

void Simulation::frame() {
    if (!m_engine) return;
    // At 3 steps per frame the engine gets 0.12 seconds, yet m_framesRun grows by one.
    m_engine->frame(FRAME_SECONDS * m_stepsPerFrame);
    ++m_framesRun;
    InputState& l_input = m_engine->input();
    // Input lasts a single frame; left set, a held direction would be presented again in the next.
    l_input.heldDirectionBits = 0;
    l_input.pressedDirectionBit = 0;
    l_input.tapPressed = false;
}

void Simulation::frames(int p_count) {
    for (int i = 0; i < p_count; ++i) frame();
}

Player* Simulation::hunter() const { return m_controller ? m_controller->player() : nullptr; }

bool Simulation::settled() const {
    if (!m_controller) return false;
    Player* l_hunter = hunter();
    return state() == GameStateDefinition::IDLE && l_hunter && !l_hunter->reloading && !m_controller->undoing() &&
           !m_controller->m_stopInput;
}

bool Simulation::press(char p_letter) {
    if (!m_controller) return false;
    InputState& l_input = m_engine->input();
    // Swipes and taps only set input for the frame below, while Z and V act on the controller
    // first. An unknown letter runs no frame; a Z or V that does not apply still runs one.
    switch (p_letter) {
    case 'L': l_input.heldDirectionBits = SwipeDirection::LEFT; break;
    case 'R': l_input.heldDirectionBits = SwipeDirection::RIGHT; break;
    case 'U': l_input.heldDirectionBits = SwipeDirection::UP; break;
    case 'D': l_input.heldDirectionBits = SwipeDirection::DOWN; break;
    case 'T': l_input.tapPressed = true; break;
    case 'Z':
        if (hunter() && hunter()->active) m_controller->undo(false);
        break;
    case 'V':
        if (m_failed) {
            // While m_failed is set, levelOver() is true and every wait returns at once.
            m_failed = false;
            m_controller->revive();
        }
        break;
    default: return false;
    }
    frame();
    return true;
}

bool Simulation::levelEndPending() const { return m_controller && m_controller->levelEndPending(); }

bool Simulation::waitUntilSettled(const std::string& p_what, bool p_throughLevelEnd) {
    // The level is tested before the cap, so one that settles on frame 5000 still passes. A level
    // that has ended also counts as success, settled or not.
    for (int l_waited = 0; !(settled() && !(p_throughLevelEnd && levelEndPending())) && !levelOver(); ++l_waited) {
        if (l_waited >= SETTLE_CAP) {
            m_capHit = true;
            m_capReports.push_back(p_what);
            return false;
        }
        frame();
    }
    return true;
}

bool Simulation::runUntilSettled() { return waitUntilSettled("end"); }

bool Simulation::runScript(const std::string& p_script) {
    bool l_ok = playLetters(p_script);
    // The wait stands left of && so that it runs even when a letter hit the cap.
    return waitUntilSettled("end", true) && l_ok;
}

bool Simulation::runScriptUntilReady(const std::string& p_script) {
    bool l_ok = playLetters(p_script);
    return waitUntilSettled("end") && l_ok;
}

bool Simulation::playLetters(const std::string& p_script) {
    if (!m_controller) return false;
    bool l_ok = true;
    // Neither a capped wait nor an ended level stops the script: after a failure the wait returns
    // at once, and a later V can still revive.
    for (size_t i = 0; i < p_script.size(); ++i) {
        char l_letter = p_script[i];
        if (l_letter == ' ' || l_letter == '\n' || l_letter == '\t' || l_letter == '\r') continue;
        // The index counts white space too: in "L R" the second move is letter 2 (R).
        std::string l_what = format("letter {0} ({1})", static_cast<int>(i), std::string(1, l_letter));
        // The level takes no move while a level end is on its way; an undo may call it off.
        l_ok = waitUntilSettled(l_what, l_letter != 'Z') && l_ok;
        press(l_letter);
    }
    return l_ok;
}

GameStateDefinition Simulation::state() const {
    return m_controller ? m_controller->stateController().current() : GameStateDefinition::INTRO;
}

bool Simulation::paused() const { return m_controller && m_controller->isPaused(); }

int Simulation::turnFrames() const { return m_controller ? m_controller->turnFrames : 0; }

int Simulation::undoPoints() const { return m_map ? m_map->getUndoCount() : 0; }

int Simulation::playerWalkPhase() const { return m_controller ? m_controller->playerWalkPhase : 0; }

int Simulation::enemyWalkPhase() const { return m_controller ? m_controller->enemyWalkPhase : 0; }

} // namespace cv
