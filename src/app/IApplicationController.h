#pragma once

namespace cv {

class AdsController;
class GameServices;
class SceneController;
class ViewController;

// What the view and scene controllers and the views need from the application's controller.
class IApplicationController {
public:
    virtual ~IApplicationController() = default;
    virtual ViewController& viewController() = 0;
    virtual SceneController& sceneController() = 0;
    // Null when the game runs without game services (the headless runner, tests).
    virtual GameServices* gameServices() = 0;
    // False once the platform reports the network unreachable.
    virtual bool online() { return true; }
    // Null when the game runs without ads: no rewarded video is ever available then.
    virtual AdsController* adsController() { return nullptr; }
};

} // namespace cv
