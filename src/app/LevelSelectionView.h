#pragma once

#include "app/ActionList.h"
#include "app/View.h"
#include "app/ViewParts.h"
#include "core/Button.h"

#include <vector>

namespace cv {

class LevelData;
class Text;
struct PlayerData;
struct PlayerLevelData;

// The game-services button of level selection, shown on Android only. It has no function yet; its
// sign-in menu is never opened, so menuOpen stays false.
class GameServiceButton final : public Component {
public:
    bool menuOpen = false;

    void initialize(IApplicationController* p_controller) { m_controller = p_controller; }
    void closeGameServiceMenu() { menuOpen = false; }

private:
    IApplicationController* m_controller = nullptr;
};

// Browses the catalogue's levels: locked ones show the lock, finished ones their cross.
class LevelSelectionView final : public View {
public:
    Button* m_backButton = nullptr;
    Button* m_playButton = nullptr;
    Button* m_nextButton = nullptr;
    // Goes to the previous level.
    Button* m_lastButton = nullptr;
    Text* m_levelNumber = nullptr;
    SceneObject* m_cross = nullptr;
    SceneObject* m_lock = nullptr;
    GameServiceButton* m_gameServicesButton = nullptr;
    ActionList m_levelAction;
    ActionList m_backAction;
    PlayerData* m_playerData = nullptr;
    LevelData* m_levelData = nullptr;
    int m_currentLevel = 0;

    // The fields above as paths below the view.
    void configure(const nlohmann::json& p_settings) override;
    void open() override;
    void close() override;
    void frameUpdate() override;

    int addLevelAction(ActionList::Action p_levelAction) { return m_levelAction.add(std::move(p_levelAction)); }
    void removeLevelAction(int p_levelAction) { m_levelAction.remove(p_levelAction); }
    int addBackAction(ActionList::Action p_backAction) { return m_backAction.add(std::move(p_backAction)); }
    void removeBackAction(int p_backAction) { m_backAction.remove(p_backAction); }

    void nextLevel();
    void previousLevel();
    void play();
    void updateView();
    void evaluateButtonInteractability();

private:
    int levelCount() const;
    // The record's entry of the shown level; null when the record does not cover it.
    const PlayerLevelData* shownEntry() const;
    // The shown level is unlocked; false for one the record does not cover.
    bool shownUnlocked() const;
    void listen(Button* p_button, std::function<void()> p_listener);

    ClickListeners m_listeners;
    // A closed view stays on screen a moment under the overlay; the Back key is no longer its own.
    bool m_closed = false;
};

} // namespace cv
