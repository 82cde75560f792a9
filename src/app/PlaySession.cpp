/*
 * Assembles the application object with its audio, ads, achievements and interface, then starts it
 * at its first state or straight in a level. The constructor wires the parts and initializes the
 * application; start must follow, as it picks the level and the state before entering it. After
 * that, controller, undo and takeLevelError reach the level through the application's game state.
 * The services are members of the session and the components only refer to them, so the destructor
 * takes the components down first.
 */
#include "app/PlaySession.h"

#include "app/ApplicationController.h"
#include "app/ApplicationGameState.h"
#include "app/SceneController.h"
#include "app/ViewController.h"
#include "audio/AudioManager.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "game/GameController.h"
#include "services/AdsController.h"
#include "services/AdsManager.h"
#include "services/GameServiceController.h"

#include <fstream>
#include <sstream>

namespace cv {

PlaySession::PlaySession(Engine& p_engine, StoredSettings& p_settings, AudioOutput& p_output, PlatformServices p_platform)
    : m_engine(p_engine), m_bridge(p_platform.bridge ? *p_platform.bridge : m_noBridge),
      m_fetcher(p_platform.fetcher ? *p_platform.fetcher : m_offlineFetcher) {
    SceneObject& l_root = m_engine.createRoot("Application");
    auto& l_audio = l_root.addComponent<AudioManager>();
    l_audio.setOutput(p_output);
    l_audio.loadTable(m_engine.resources());
    auto& l_adsManager = l_root.addComponent<AdsManager>(p_settings, m_adProvider, m_fetcher);
    auto& l_ads = l_root.addComponent<AdsController>(m_adProvider, l_adsManager);
    auto& l_achievements = l_root.addComponent<GameServiceController>();
    m_application = &l_root.addComponent<ApplicationController>(p_settings, m_engine.resources().contentDir());
    SceneObject* l_interface = m_engine.resources().instantiate(m_engine, "Prefabs/ui/Interface", &l_root);
    if (!l_interface) Log::warning("No interface template Prefabs/ui/Interface; the game runs without its views");
    SceneObject& l_controllers = l_interface ? *l_interface : l_root.createChild("Interface");
    // The template may already carry the two controllers. Whichever is missing is added, so both
    // pointers are set even when the interface could not be built.
    m_application->m_viewController = l_controllers.getComponent<ViewController>();
    if (!m_application->m_viewController) m_application->m_viewController = &l_controllers.addComponent<ViewController>();
    m_application->m_sceneController = l_controllers.getComponent<SceneController>();
    if (!m_application->m_sceneController) m_application->m_sceneController = &l_controllers.addComponent<SceneController>();
    m_application->m_adsController = &l_ads;
    m_application->m_gameService = &l_achievements;
    m_application->m_services = &m_services;
    m_application->setSavesLocation(std::move(p_platform.savesLocation));
    l_adsManager.start();
    // Comes after the controllers, ads, services and saves location have been handed over, so that
    // initialize finds them in place.
    m_application->initialize();
    // The store lies inside the application component, which is why the destructor clears this
    // pointer before that component goes.
    m_servicesProvider.setStore(&m_application->m_playerData);
    m_servicesProvider.setShowScreen([this] { m_application->viewController().open(ViewDefinition::ACHIEVEMENTS); });
}

PlaySession::~PlaySession() {
    m_servicesProvider.setStore(nullptr);
    // The services it holds are what the application's components talk to.
    m_application->object().destroy();
    // Collected here and not on a later frame: the ad provider, the fetcher and the services are
    // destroyed as soon as this body ends.
    m_engine.collectDestroyed();
}

// A file wins over an index; with neither, m_current stays as it was. Each failure returns before
// enterFirstState, so no state is entered, and p_error may be null.
bool PlaySession::start(const std::optional<std::filesystem::path>& p_file, int p_index, std::string* p_error) {
    ApplicationController& l_app = *m_application;
    if (p_file) {
        std::ifstream l_in(*p_file, std::ios::binary);
        if (!l_in) {
            if (p_error) *p_error = "Cannot read level file " + p_file->string();
            return false;
        }
        std::stringstream l_text;
        l_text << l_in.rdbuf();
        l_app.playLevelFile(l_text.str());
        l_app.m_current = ApplicationStateDefinition::GAME;
    } else if (p_index >= 0) {
        const int l_count = l_app.levelData()->getCount();
        if (l_count == 0) {
            if (p_error) *p_error = "No levels are listed in content/levels/levels.txt";
            return false;
        }
        // Indices count from zero: with 20 levels, 19 is the last one accepted and 20 is refused.
        // The empty list was handled above, so that it is not reported as a bad index.
        if (p_index >= l_count) {
            if (p_error) *p_error = "There is no level " + std::to_string(p_index) + " (the game has " +
                                    std::to_string(l_count) + ")";
            return false;
        }
        l_app.levelData()->setCurrentLevel(p_index);
        // The record counts the cross against its own current level: an open level becomes it.
        l_app.setCurrentLevel(p_index);
        l_app.m_current = ApplicationStateDefinition::GAME;
    }
    if (l_app.m_current == ApplicationStateDefinition::GAME) {
        // Straight into a level, as if level selection had just closed: no title ambience.
        if (AudioManager* l_audio = AudioManager::Instance(m_engine)) l_audio->stopTitleAmbient();
    }
    l_app.enterFirstState();
    // The intro signs in once the achievements hear the outcome; straight into a level, here.
    if (l_app.m_current != ApplicationStateDefinition::INTRO) m_gameCenter.Initialize();
    return true;
}

std::string PlaySession::takeLevelError() {
    return m_application->state<ApplicationGameState>(ApplicationStateDefinition::GAME).takeLevelError();
}

// Null outside the game state, so callers must check the result each time.
GameController* PlaySession::controller() const {
    if (m_application->current() != ApplicationStateDefinition::GAME) return nullptr;
    return m_application->state<ApplicationGameState>(ApplicationStateDefinition::GAME).liveGameController();
}

// Ignored outside the game state. The key goes to the state and not to the level's controller.
void PlaySession::undo() {
    if (m_application->current() != ApplicationStateDefinition::GAME) return;
    m_application->state<ApplicationGameState>(ApplicationStateDefinition::GAME).onUndoKey();
}

} // namespace cv
