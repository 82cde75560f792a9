/*
 * Brings up the controllers, the level catalogue and the progress record, then runs one
 * application state at a time. initialize has to come before enterFirstState because it builds the
 * states; after that frameUpdate drives the current one and changeState swaps it. Sound and music
 * choices go both to the record and to the audio manager. A share request is worked off in steps
 * by endOfFrame.
 */
#include "app/ApplicationController.h"

#include "app/ApplicationGameState.h"
#include "app/ApplicationMenuStates.h"
#include "app/GameScene.h"
#include "app/MenuScenes.h"
#include "app/SceneController.h"
#include "app/ViewController.h"
#include "audio/AudioManager.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneSet.h"
#include "services/AdsController.h"
#include "services/AdsManager.h"
#include "services/GameServiceController.h"
#include "services/GameServices.h"
#include "services/NativeBridge.h"

namespace cv {

// Both references come from dereferenced pointers of the controller, so its view and scene
// controllers must be set before a state is built.
ApplicationState::ApplicationState(ApplicationController& p_controller)
    : m_controller(p_controller), m_viewController(p_controller.viewController()),
      m_sceneController(p_controller.sceneController()) {}

ApplicationController::ApplicationController(StoredSettings& p_settings, std::filesystem::path p_contentDir)
    : m_levelData(std::move(p_contentDir)), m_playerData(p_settings), m_settings(p_settings) {}

void ApplicationController::initialize() {
    // The frame rate is the front end's to keep (FPS); nothing here runs faster.
    m_viewController->initialize(this);
    m_sceneController->initialize(this);
    if (m_adsController) m_adsController->initialize();
    m_camera = &engine().camera();
    // The order matters: the record's load needs the number of levels in the catalogue, and the
    // loaded record then says which level the catalogue stands on.
    m_levelData.initialize();
    m_playerData.load(m_levelData.getCount());
    m_levelData.setCurrentLevel(playerData()->currentLevel);
    if (AudioManager* l_audio = AudioManager::Instance(engine())) {
        l_audio->setPlayMusic(playerData()->playMusic);
        l_audio->setPlaySound(playerData()->playSound);
    }
    if (m_services) m_gameService->initialize(*playerData(), m_settings, *m_services);

    m_states.clear();
    m_states[ApplicationStateDefinition::INTRO] = std::make_unique<ApplicationIntroState>(*this);
    m_states[ApplicationStateDefinition::SERVICE_LOADING] = std::make_unique<ApplicationServiceLoadingState>(*this);
    m_states[ApplicationStateDefinition::MAIN_MENU] = std::make_unique<ApplicationMainMenuState>(*this);
    m_states[ApplicationStateDefinition::LEVEL_SELECTION] = std::make_unique<ApplicationLevelSelectionState>(*this);
    m_states[ApplicationStateDefinition::GAME] = std::make_unique<ApplicationGameState>(*this);
    m_states[ApplicationStateDefinition::END_GAME] = std::make_unique<ApplicationEndGameState>(*this);
    SceneSet& l_scenes = engine().scenes();
    // Scenes registered beforehand are kept. One of the two menu scenes is enough to skip
    // addMenuScenes.
    if (!l_scenes.has(MAIN_MENU_SCENE) && !l_scenes.has(LEVEL_SELECTION_SCENE)) addMenuScenes(l_scenes);
    if (!l_scenes.has("Game")) l_scenes.add("Game", [](Engine& p_engine) { GameScene::build(p_engine); });
}

// at throws std::out_of_range if initialize has not filled the map.
void ApplicationController::enterFirstState() { m_states.at(m_current)->enter(); }

void ApplicationController::frameUpdate() {
    if (auto l_it = m_states.find(m_current); l_it != m_states.end()) l_it->second->update();
}

// The old state exits while m_current still names it, and the new one enters with m_current
// already moved. Changing to the current state, as a level restart does, runs exit and enter on
// the same object, so its members carry over.
void ApplicationController::changeState(ApplicationStateDefinition p_definition) {
    if (auto l_it = m_states.find(m_current); l_it != m_states.end()) l_it->second->exit();
    m_current = p_definition;
    if (auto l_it = m_states.find(m_current); l_it != m_states.end()) l_it->second->enter();
}

bool ApplicationController::online() {
    AdsManager* l_manager = object().getComponent<AdsManager>();
    return !l_manager || l_manager->reachedServer();
}

void ApplicationController::setCurrentLevel(int p_level) {
    // The catalogue moves only when the record reports success, which keeps the two on the same
    // level.
    if (m_playerData.setCurrentLevel(p_level)) m_levelData.setCurrentLevel(p_level);
}

void ApplicationController::setPlayMusic(bool p_isOn) {
    m_playerData.setPlayMusic(p_isOn);
    if (AudioManager* l_audio = AudioManager::Instance(engine())) l_audio->setPlayMusic(p_isOn);
}

void ApplicationController::setPlaySound(bool p_isOn) {
    m_playerData.setPlaySound(p_isOn);
    if (AudioManager* l_audio = AudioManager::Instance(engine())) l_audio->setPlaySound(p_isOn);
}

void ApplicationController::setCurrentCross(bool p_collected) { m_playerData.setCurrentCross(p_collected); }

void ApplicationController::save() { m_playerData.save(); }

// With 20 levels and 20 entries, winning index 4 unlocks entry 5 and sets the record to 5 while
// the catalogue stays at 4. On the last level, or with a level file, nothing is unlocked and the
// record is just saved.
void ApplicationController::recordWin() {
    auto& l_entries = playerData()->levelData;
    const int l_next = m_levelData.getCurrentIndex() + 1;
    if (!playsLevelFile() && l_next < m_levelData.getCount() && l_next < static_cast<int>(l_entries.size())) {
        l_entries[static_cast<std::size_t>(l_next)].unlocked = true;
        // Only the record moves on: the finished level stays the one on screen until its swap.
        playerData()->currentLevel = l_next;
    }
    save();
}

// m_shareStep is 0 when idle, 1 when a share is requested and 2 when it has been handed over. A
// call during a running share replaces its callback and starts again at 1.
void ApplicationController::takeShareImage(std::function<void()> p_resume) {
    m_shareResume = std::move(p_resume);
    m_shareStep = 1;
}

void ApplicationController::endOfFrame() {
    if (m_shareStep == 0) return;
    if (m_shareStep == 1) {
        // Where the share text lands on the clipboard, a note says so.
        if (m_services &&
            m_services->SocialShareWithScreenshot(GameServices::SHARE_SERVICE, GameServices::SHARE_TEXT) ==
                BridgeResult::Copied)
            m_viewController->open(ViewDefinition::POPUP);
        m_shareStep = 2;
        return;
    }
    m_shareStep = 0;
    m_gameService->sharedContent();
    // Moved out and cleared before it runs, so a callback that requests another share does not get
    // its new callback wiped afterwards.
    std::function<void()> l_resume = std::move(m_shareResume);
    m_shareResume = nullptr;
    if (l_resume) l_resume();
}

std::string ApplicationController::Host::currentLevelText() {
    if (m_app.m_levelFile) return *m_app.m_levelFile;
    return m_app.m_levelData.getCurrent();
}

} // namespace cv
