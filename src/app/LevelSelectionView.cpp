/*
 * Pages through the levels around one zero-based index, m_currentLevel, which open() takes from
 * the progress record. The two arrows move it, pass it to the controller and redraw. The catalogue
 * decides how far paging goes, while the record decides what is unlocked or has its cross. Play
 * and Back only invoke action lists, so whoever registered there decides what follows.
 */
#include "app/LevelSelectionView.h"

#include "app/IApplicationController.h"
#include "app/ViewParts.h"
#include "progress/PlayerData.h"
#include "audio/AudioManager.h"
#include "core/Engine.h"
#include "core/Text.h"
#include "levels/LevelData.h"

#include <string>

namespace cv {

namespace {

void show(SceneObject* p_object, bool p_shown) {
    if (p_object) p_object->setActive(p_shown);
}

} // namespace

void LevelSelectionView::configure(const nlohmann::json& p_settings) {
    View::configure(p_settings);
    SceneObject& l_o = object();
    m_backButton = viewPart<Button>(l_o, p_settings, "m_backButton", m_backButton);
    m_playButton = viewPart<Button>(l_o, p_settings, "m_playButton", m_playButton);
    m_nextButton = viewPart<Button>(l_o, p_settings, "m_nextButton", m_nextButton);
    m_lastButton = viewPart<Button>(l_o, p_settings, "m_lastButton", m_lastButton);
    m_levelNumber = viewPart<Text>(l_o, p_settings, "m_levelNumber", m_levelNumber);
    m_cross = viewObject(l_o, p_settings, "m_cross", m_cross);
    m_lock = viewObject(l_o, p_settings, "m_lock", m_lock);
    m_gameServicesButton = viewPart<GameServiceButton>(l_o, p_settings, "m_gameServicesButton", m_gameServicesButton);
}

// A missing button is logged and skipped, so the remaining buttons still work.
void LevelSelectionView::listen(Button* p_button, std::function<void()> p_listener) {
    if (!p_button) {
        Log::warning("Level selection misses a button");
        return;
    }
    m_listeners.add(p_button, std::move(p_listener));
}

void LevelSelectionView::open() {
    if (m_controller) {
        m_levelData = m_controller->levelData();
        m_playerData = m_controller->playerData();
    }
    // Only a warning: without a catalogue the level count is 0, and without a record the level
    // shows as locked.
    if (!m_levelData || !m_playerData) Log::warning("Level selection opened without a catalogue or a progress record");
    m_currentLevel = m_playerData ? m_playerData->currentLevel : 0;
    if (m_gameServicesButton) {
        m_gameServicesButton->initialize(m_controller);
#ifdef __ANDROID__
        m_gameServicesButton->object().setActive(true);
#else
        m_gameServicesButton->object().setActive(false);
#endif
    }
    evaluateButtonInteractability();
    listen(m_backButton, [this] { m_backAction.invoke(); });
    listen(m_nextButton, [this] { nextLevel(); });
    listen(m_lastButton, [this] { previousLevel(); });
    listen(m_playButton, [this] { play(); });
    updateView();
}

int LevelSelectionView::levelCount() const { return m_levelData ? m_levelData->getCount() : 0; }

// The catalogue may be longer than the record, so the index is checked against the record's own
// size. With 10 entries, index 10 gives null and the level counts as locked. The pointer leads
// into the record, so use it at once rather than keeping it.
const PlayerLevelData* LevelSelectionView::shownEntry() const {
    if (!m_playerData || m_currentLevel < 0 || m_currentLevel >= static_cast<int>(m_playerData->levelData.size()))
        return nullptr;
    return &m_playerData->levelData[m_currentLevel];
}

bool LevelSelectionView::shownUnlocked() const {
    const PlayerLevelData* l_entry = shownEntry();
    return l_entry && l_entry->unlocked;
}

void LevelSelectionView::updateView() {
    const PlayerLevelData* l_entry = shownEntry();
    if (!l_entry) Log::warning(cv::format("Level selection shows level {0}, which the record does not cover", m_currentLevel));
    bool l_unlocked = l_entry && l_entry->unlocked;
    bool l_cross = l_entry && l_entry->crossCollected;
    show(m_lock, !l_unlocked);
    if (m_levelNumber) {
        show(&m_levelNumber->object(), l_unlocked);
        // The index starts at 0 and the label at 1, so index 4 reads "5".
        m_levelNumber->text = std::to_string(m_currentLevel + 1);
    }
    show(m_cross, l_cross);
    if (m_playButton) m_playButton->interactable = l_unlocked;
}

// Paging stops at both ends without wrapping. With 5 levels, next works on indices 0 to 3 and
// previous on 1 to 4; with none, both are off.
void LevelSelectionView::evaluateButtonInteractability() {
    if (m_nextButton) m_nextButton->interactable = m_currentLevel < levelCount() - 1;
    if (m_lastButton) m_lastButton->interactable = m_currentLevel > 0;
}

void LevelSelectionView::nextLevel() {
    // Checked here as well as on the button, because this method is public and can be called
    // without a click.
    if (m_currentLevel < levelCount() - 1) {
        ++m_currentLevel;
        if (m_controller) m_controller->setCurrentLevel(m_currentLevel);
        updateView();
    }
    evaluateButtonInteractability();
}

void LevelSelectionView::previousLevel() {
    if (m_currentLevel > 0) {
        --m_currentLevel;
        if (m_controller) m_controller->setCurrentLevel(m_currentLevel);
        updateView();
    }
    evaluateButtonInteractability();
}

void LevelSelectionView::play() {
    // Asks the record again instead of relying on the disabled button, so a direct call cannot
    // start a locked level.
    if (shownUnlocked()) m_levelAction.invoke();
}

void LevelSelectionView::frameUpdate() {
    if (m_closed || !engine().input().backPressed) return;
    if (m_gameServicesButton && m_gameServicesButton->menuOpen) m_gameServicesButton->closeGameServiceMenu();
    else m_backAction.invoke();
}

void LevelSelectionView::close() {
    m_listeners.removeAll();
    m_closed = true;
    // The main menu starts this ambience in its open() and leaves it running in its close(), so it
    // carries on through level selection and ends here.
    if (AudioManager* l_audio = AudioManager::Instance(engine())) l_audio->stopTitleAmbient();
    View::close();
}

} // namespace cv
