/*
 * Runs a level: it builds the map and background, turns player input into moves and steps the game
 * at a fixed rate. Each frame places the camera, reads input and advances the clock, which calls
 * logicUpdate as many times as steps are due; there the state machine updates before the map. Undo
 * and pause clear the kept key press so that no old press leaks into the restored game. Counts and
 * progress are passed on to the GameHost, so initialize has to come first.
 */
#include "game/GameController.h"

#include "progress/PlayerData.h"
#include "audio/AudioManager.h"
#include "core/CameraFollower.h"
#include "core/Engine.h"
#include "core/SpriteRenderer.h"
#include "effects/Cloud.h"
#include "entities/Character.h"
#include "entities/Player.h"
#include "game/GameHost.h"
#include "game/SwipeDirection.h"
#include "map/MapController.h"
#include "services/GameServiceController.h"

#include <cmath>

namespace cv {

void FixedStepClock::advance(float p_frameTime) {
    m_timer -= p_frameTime;
    // The timer falls below zero when a step is due, and a long frame runs several. With a step of
    // 0.02 and the timer at 0, a frame of 0.05 steps at -0.05, -0.03 and -0.01 and leaves 0.01.
    // The slack keeps a tiny rounding remainder from buying an extra step.
    while (m_timer < -ROUNDING_SLACK) {
        m_onStep(m_step);
        m_timer += m_step;
    }
}

GameController::GameController() = default;
GameController::~GameController() = default;

bool GameController::initialize(GameHost& p_host, std::string* p_error) {
    m_controller = &p_host;
    m_levelJson = p_host.currentLevelText();
    const PlayerData& l_record = p_host.playerData();
    // A negative level counts as 0, and a level without a record leaves the cross unlocked.
    size_t l_current = static_cast<size_t>(std::max(l_record.currentLevel, 0));
    m_lockedCross = l_current < l_record.levelData.size() && l_record.levelData[l_current].crossCollected;

    m_camera = object().getComponent<CameraFollower>();
    if (!m_camera) m_camera = engine().findComponent<CameraFollower>();
    m_map = object().getComponentInChildren<MapController>();
    if (!m_map) m_map = &object().createChild("Map").addComponent<MapController>();
    if (!m_map->initialize(*this, p_error)) {
        // Cleared so that the null checks on m_map elsewhere treat a failed map as none.
        m_map = nullptr;
        return false;
    }
    // Needs the map's size and may choose m_cloud, so it sits between the map's set-up and the
    // cloud's.
    setupBackground();
    if (m_cloud) m_cloud->initialize(*this);
    m_stateController.initialize(*this);
    // frameUpdate does nothing until this clock exists, so a failed initialize never runs a step.
    m_logicUpdate = std::make_unique<FixedStepClock>(FRAME_TIME, [this](float p_delta) { logicUpdate(p_delta); });
    if (AudioManager* l_audio = AudioManager::Instance(engine())) l_audio->playGameplayMusic(p_host.currentLevelIndex());
    return true;
}

void GameController::frameUpdate() {
    if (!m_logicUpdate) return;
    if (m_camera) {
        Vec3 l_follower = m_camera->object().worldPosition();
        Camera& l_camera = engine().camera();
        l_camera.position = {l_follower.x, l_follower.y, l_camera.position.z};
    }
    checkInput();
    // In the step's own precision, so a frame of exactly one step runs exactly one.
    m_logicUpdate->advance(static_cast<float>(engine().clock().deltaTime()));
}

void GameController::checkInput() {
    if (m_cloud) m_cloud->move();
    m_inputFromQueue = false;
    if (!m_player || m_paused || m_undoing || engine().input().pointer.overUi) {
        m_inputDirection = 0;
        return;
    }
    // Comes before the m_stopInput test, so a key pressed while input is stopped is still played
    // afterwards. Presses made while paused, undoing or over the UI are not kept.
    keepKeyPress();
    if (m_stopInput) {
        m_inputDirection = 0;
        return;
    }
    m_inputDirection = m_player->getInput();
    // A tap seen in a frame without a logic step waits for the next step.
    if ((m_inputDirection & SwipeDirection::TAP) != 0 && !m_holdingFireAction) {
        m_holdingFireAction = true;
    } else if ((m_inputDirection & SwipeDirection::ZERO) != 0 && m_holdingFireAction) {
        // For example, one frame reports TAP and the next reports ZERO before any step has run;
        // the hold turns that ZERO back into TAP. logicUpdate ends the hold.
        m_inputDirection = SwipeDirection::TAP;
    } else {
        m_holdingFireAction = false;
    }
    // Live input wins: the kept press is used only when there is neither a direction nor a tap.
    if ((m_inputDirection & (SwipeDirection::DIRECTIONS | SwipeDirection::TAP)) == 0 && m_queuedInput != 0) {
        m_inputDirection = m_queuedInput;
        m_inputFromQueue = true;
    }
}

void GameController::keepKeyPress() {
    const InputState& l_input = engine().input();
    if (l_input.pressedDirectionBit != 0) m_queuedInput = l_input.pressedDirectionBit;
    else if (l_input.tapPressed) m_queuedInput = SwipeDirection::TAP;
}

int GameController::takeInput() {
    int l_input = m_inputDirection;
    // Cleared even when live input was used, or the same key press would move the player a second
    // time from the queue.
    m_queuedInput = 0;
    // A kept press makes one move, even when a long frame runs several steps.
    if (m_inputFromQueue) m_inputDirection = 0;
    m_inputFromQueue = false;
    return l_input;
}

void GameController::logicUpdate(float /*p_delta*/) {
    updateShakes();
    updateCamera();
    m_stateController.update();
    m_map->update();
    // Dropped last, after the states have had their chance to take the tap.
    m_holdingFireAction = false;
}

void GameController::levelComplete() {
    m_levelComplete = true;
    m_levelEndPending = false;
    if (m_gameHud) m_gameHud->showLevelComplete(m_crossTaken);
    m_stateController.setState(GameStateDefinition::FINISH);
    if (m_controller) m_controller->recordWin();
    playerWalkPhase = 0;
    enemyWalkPhase = 0;
}

void GameController::death() {
    if (!m_player) return;
    m_player->direction = Vec2::zero();
    // If the fall check succeeds, the player plans that move before the dive state starts;
    // otherwise death happens on the spot.
    if (m_player->fallCheck(false)) {
        m_player->planMove();
        m_stateController.setState(GameStateDefinition::DEATH_DIVE);
    } else {
        m_stateController.setState(GameStateDefinition::DEATH);
    }
    turnCount = TURN_DELAY;
}

void GameController::undo(bool p_revive) {
    // The swap statue's trade is half done until its animation ends; an undo waits for that.
    if (!m_map || m_stopInput) return;
    m_undoing = true;
    m_queuedInput = 0;
    // Real time: an undo in a paused or slowed game unblocks all the same.
    engine().tweens().delayedCall(UNDO_INPUT_BLOCK_SECONDS, [this] { m_undoing = false; }, true, &object());
    // With nothing to take back, input is still blocked for the short time set above, but no
    // counter rises and no sound plays.
    if (m_map->getUndoCount() == 0) return;
    GameServiceController& l_services = m_controller->gameServices();
    AudioManager* l_audio = AudioManager::Instance(engine());
    if (p_revive) {
        ++playerData().reviveCount;
        l_services.incrementReviveCount();
        if (l_audio) l_audio->play("Gameplay/Revive");
    } else {
        ++playerData().undoCount;
        l_services.incrementUndoCount();
        if (l_audio) l_audio->play("Gameplay/Undo");
    }
    if (m_cloud) m_cloud->undo();
    m_map->undo();
}

void GameController::noteMove(char p_letter) {
    // The undo point for this move is taken: the letters after the one before it were undone.
    size_t l_before = static_cast<size_t>(std::max(m_map->getUndoCount() - 1, 0));
    // Keeps one letter per undo point. With "LRU" stored and an undo count of 2, l_before is 1:
    // the text is cut to "L" and the new letter follows. With nothing stored and a count of 3, two
    // '?' stand in for the unknown moves. After the cut the size cannot exceed l_before, so the
    // subtraction below does not wrap.
    if (m_moves.size() > l_before) m_moves.resize(l_before);
    m_moves.append(l_before - m_moves.size(), '?');
    m_moves += p_letter;
}

std::string GameController::movesSoFar() const {
    // Undone letters stay in m_moves until the next noteMove cuts them, so they are left out here.
    // Without a map the result is empty.
    return m_moves.substr(0, std::min(m_moves.size(), static_cast<size_t>(m_map ? m_map->getUndoCount() : 0)));
}

void GameController::revive() {
    if (!m_player) return;
    m_player->revive();
    // This is a toggle, so revive expects a paused game. It also brings back the state from before
    // the pause, which is why IDLE is set after it and not before.
    togglePause();
    m_stateController.setState(GameStateDefinition::IDLE);
    undo(true);
}

void GameController::togglePause() {
    m_paused = !m_paused;
    // Cleared in both directions, so a press from before or during the pause makes no move after
    // it.
    m_queuedInput = 0;
    if (m_paused) {
        m_lastState = m_stateController.current();
        m_stateController.setState(GameStateDefinition::PAUSE);
    } else {
        m_stateController.setState(m_lastState);
    }
}

void GameController::setPlayer(Player& p_player) {
    m_player = &p_player;
    if (!m_camera) return;
    m_camera->addCameraTarget(p_player.object(), 1.0f, 1.0f, 0.0f, {0.5f, 0.5f});
    m_camera->centerOnTargets();
}

void GameController::setCameraBoundries(const Level& p_level) {
    if (!m_camera) return;
    m_camera->setNumericBoundaries(p_level.height + 0.5f, 0.53125f, -0.46875f, p_level.width - 0.5f);
}

void GameController::shake(Vec2 p_direction, Vec2 p_source) {
    // A source exactly SHAKE_RANGE away is already too far to shake the view.
    if (!m_player || distance(p_source, m_player->position) >= SHAKE_RANGE) return;
    shakeOffset = p_direction;
    shakeDirection = {1.0f, 1.0f};
}

namespace {
// One axis of the damped swing: flip the sign, then shrink toward zero.
float swing(float p_offset, float p_direction) {
    // With direction 1, an offset of 3 goes -3, 2, -2, 1, -1, 0 over successive steps: the sign
    // flips each time and only a positive result shrinks. The zero test avoids producing negative
    // zero.
    float l_value = p_offset == 0.0f ? p_offset : -p_offset;
    if (p_direction == 1.0f && l_value > 0.0f) l_value -= 1.0f;
    if (p_direction == -1.0f && l_value < 0.0f) l_value += 1.0f;
    return l_value;
}
} // namespace

void GameController::updateShakes() {
    // Whole numbers are needed for the swing to end. An offset of 0.5 would otherwise settle at
    // -0.5 and never reach 0.
    shakeOffset = {std::trunc(shakeOffset.x), std::trunc(shakeOffset.y)};
    shakeOffset.y = swing(shakeOffset.y, shakeDirection.y);
    shakeOffset.x = swing(shakeOffset.x, shakeDirection.x);
}

void GameController::updateCamera() {
    if (shakeOffset.isZero() || !m_camera) {
        m_shookLastFrame = false;
        return;
    }
    // The offset counts pixels, and PIXEL_SIZE converts it to world units.
    m_camera->moveCameraInstantlyToPosition(m_camera->position() + shakeOffset * PIXEL_SIZE);
    m_shookLastFrame = true;
}

void GameController::openPrompt() {
    if (m_gameHud) m_gameHud->openButtonLayout();
}

void GameController::closePrompt() {
    if (m_gameHud) m_gameHud->closeButtonLayout();
}

void GameController::animateCrossToHud(Vec2 p_position) {
    m_controller->setCurrentCross(true);
    m_crossTaken = true;
    if (m_gameHud) m_gameHud->animateCrossToHud(p_position);
}

void GameController::showSignCaption(const void* p_sign, const std::string& p_text, Vec3 p_world) {
    if (m_gameHud) m_gameHud->showSignCaption(p_sign, p_text, p_world);
}

void GameController::hideSignCaption(const void* p_sign) {
    if (m_gameHud) m_gameHud->hideSignCaption(p_sign);
}

void GameController::removeCrossFromContainer() {
    // A cross already on record when the level started stays there; only one first taken in this
    // run is withdrawn.
    if (!m_lockedCross) m_controller->setCurrentCross(false);
    m_crossTaken = false;
    if (m_gameHud) m_gameHud->removeCrossFromContainer();
}

PlayerData& GameController::playerData() const { return m_controller->playerData(); }

Camera& GameController::cam() const { return engine().camera(); }

void GameController::addVampireKill() {
    // Reported here only once the total is reached, whereas onLevelComplete reports the progress
    // at every completion.
    if (raiseCount(playerData().vampireKillCount) >= VAMPIRE_KILL_TOTAL) m_controller->gameServices().setVampireKillCountProgress();
}

void GameController::removeVampireKill() { lowerCount(playerData().vampireKillCount); }

void GameController::addMummyKill() {
    // Mummy kills are counted in the zombie field of the record.
    if (raiseCount(playerData().zombieKillCount) >= MUMMY_KILL_TOTAL) m_controller->gameServices().setMummyKillCountProgress();
}

void GameController::removeMummyKill() { lowerCount(playerData().zombieKillCount); }

void GameController::addWalkOnHeadCount() {
    if (raiseCount(playerData().headWalkStepCount) >= HEAD_WALKER_TOTAL_STEPS)
        m_controller->gameServices().setHeadWalkerStepCountProgress();
}

int GameController::addLevelCompleteAction(Action p_action) {
    m_levelCompleteAction.emplace_back(m_nextTicket, std::move(p_action));
    // Both action lists draw from this one counter, so a ticket belongs to a single entry across
    // the two. Removing a ticket that is not in the list does nothing.
    return m_nextTicket++;
}

void GameController::removeLevelCompleteAction(int p_ticket) {
    std::erase_if(m_levelCompleteAction, [p_ticket](const auto& p_entry) { return p_entry.first == p_ticket; });
}

int GameController::addLevelFailureAction(Action p_action) {
    m_levelFailureAction.emplace_back(m_nextTicket, std::move(p_action));
    return m_nextTicket++;
}

void GameController::removeLevelFailureAction(int p_ticket) {
    std::erase_if(m_levelFailureAction, [p_ticket](const auto& p_entry) { return p_entry.first == p_ticket; });
}

namespace {
// A copy, so an action may add or remove actions while the list runs.
void runActions(std::vector<std::pair<int, GameController::Action>> p_actions) {
    for (auto& [l_ticket, l_action] : p_actions)
        if (l_action) l_action();
}
} // namespace

void GameController::onLevelComplete() {
    GameServiceController& l_services = m_controller->gameServices();
    l_services.setMummyKillCountProgress();
    l_services.setVampireKillCountProgress();
    l_services.setHeadWalkerStepCountProgress();
    l_services.checkForAllCrossesCollected();
    // Saved before the actions run, so what an action changes in the record is not part of this
    // save.
    m_controller->save();
    runActions(m_levelCompleteAction);
}

void GameController::onLevelFailure() { runActions(m_levelFailureAction); }

void GameController::setupBackground() {
    Backgrounds& l_b = m_backgrounds;
    // Everything is switched off first, so just the set chosen below shows, whatever was active
    // before. Objects that were not supplied are skipped.
    for (SceneObject* l_object : {l_b.victorian, l_b.victorianCameraAttachment, l_b.lab, l_b.egypt, l_b.pyramid,
                                  l_b.pyramidCameraAttachment})
        if (l_object) l_object->setActive(false);
    if (!m_map) return;
    int l_index = m_controller->currentLevelIndex();
    float l_width = static_cast<float>(m_map->width());
    float l_height = static_cast<float>(m_map->height());
    auto l_show = [](SceneObject* p_object) {
        if (p_object) p_object->setActive(true);
    };
    auto l_widenParallax = [l_width](SpriteRenderer* p_parallax) {
        // Two units wider than the map: a width of 10 gives 12.
        if (p_parallax) p_parallax->size.x = l_width + 2.0f;
    };
    auto l_fitTiles = [l_width, l_height](SpriteRenderer* p_tiled) {
        if (!p_tiled) return;
        Vec3 l_at = p_tiled->object().worldPosition();
        // For a map of 10 by 8 the centre is (4.5, 4.5), so a centred sprite covers x from -0.5 to
        // 9.5 and y from 0.5 to 8.5. The depth is kept.
        p_tiled->object().setWorldPosition({l_width * 0.5f - 0.5f, l_height * 0.5f + 0.5f, l_at.z});
        p_tiled->size = {l_width, l_height};
    };
    // The limits are tested in rising order, so each set begins one past the previous limit, and
    // an index beyond the last limit gets the Egypt set. Only the Victorian and pyramid branches
    // assign m_cloud, which is why its users test it for null.
    if (l_index <= LAST_VICTORIAN_LEVEL) {
        l_show(l_b.victorian);
        l_show(l_b.victorianCameraAttachment);
        l_widenParallax(l_b.victorianParallax);
        m_cloud = l_b.victorianClouds;
    } else if (l_index <= LAST_LAB_LEVEL) {
        l_show(l_b.lab);
        l_fitTiles(l_b.labTiledRenderer);
    } else if (l_index <= LAST_PYRAMID_LEVEL) {
        l_show(l_b.pyramid);
        l_show(l_b.pyramidCameraAttachment);
        l_widenParallax(l_b.pyramidParallax);
        m_cloud = l_b.pyramidClouds;
    } else {
        l_show(l_b.egypt);
        l_fitTiles(l_b.egyptTiledRenderer);
    }
}

} // namespace cv
