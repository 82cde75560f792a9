#pragma once

#include <string>

namespace cv {

class AdsController;
class GameServiceController;
class GameServices;
class LevelData;
class SceneController;
class ViewController;
struct PlayerData;

// What the view and scene controllers and the views need from the application's controller.
class IApplicationController {
public:
    virtual ~IApplicationController() = default;
    virtual ViewController& viewController() = 0;
    virtual SceneController& sceneController() = 0;
    // Null when the game runs without game services (the headless runner, tests).
    virtual GameServices* gameServices() = 0;

    // The progress record and the catalogue the menus show; null in a shell that has none.
    virtual PlayerData* playerData() { return nullptr; }
    virtual LevelData* levelData() { return nullptr; }
    // Record the switch or the level and save; a shell without a record keeps nothing.
    virtual void setPlayMusic(bool /*p_isOn*/) {}
    virtual void setPlaySound(bool /*p_isOn*/) {}
    virtual void setCurrentLevel(int /*p_level*/) {}
    // Ends the application.
    virtual void quit() {}
    // False once the platform reports the network unreachable.
    virtual bool online() { return true; }
    // The achievements and their progress; null in a shell without them.
    virtual GameServiceController* achievements() { return nullptr; }
    // The folder the saves are kept in, for the about view; empty when unknown.
    virtual std::string savesLocation() { return {}; }
    // Null when the game runs without ads: no rewarded video is ever available then.
    virtual AdsController* adsController() { return nullptr; }
};

} // namespace cv
