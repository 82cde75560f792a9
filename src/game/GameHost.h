#pragma once

#include "core/Math.h"

#include <string>

namespace cv {

class GameServiceController;
struct PlayerData;

// What a running level needs from whoever runs it: the application in the game, the simulator
// and the solver headless.
class GameHost {
public:
    virtual ~GameHost() = default;
    virtual std::string currentLevelText() = 0;
    virtual int currentLevelIndex() = 0;
    virtual PlayerData& playerData() = 0;
    virtual void setCurrentCross(bool p_collected) = 0;
    virtual void save() = 0;
    // The level is won: what the win earns is stored at once, since the closing moment and a
    // cut-scene after it may be cut short by a closed game.
    virtual void recordWin() { save(); }
    virtual GameServiceController& gameServices() = 0;
};

// What the level asks of the in-level display (the button row, the flying cross). Optional: a
// headless run has none.
class IGameHud {
public:
    virtual ~IGameHud() = default;
    virtual void openButtonLayout() = 0;
    virtual void closeButtonLayout() = 0;
    virtual void animateCrossToHud(Vec2 p_position) = 0;
    virtual void removeCrossFromContainer() = 0;
    // The moment between the exit and the scene swap, saying whether this attempt took the cross.
    virtual void showLevelComplete(bool p_crossTaken) = 0;
    // A tutorial sign's words, readable at any window size, standing on p_world (the top of its
    // bubble); p_sign tells signs apart, so one sign's hiding leaves another's words.
    virtual void showSignCaption(const void* p_sign, const std::string& p_text, Vec3 p_world) = 0;
    virtual void hideSignCaption(const void* p_sign) = 0;
};

} // namespace cv
