#pragma once

namespace cv {

class ApplicationController;
class SceneController;
class ViewController;

// One screen of the application: it opens its views, asks for its scene and answers their actions.
class ApplicationState {
public:
    explicit ApplicationState(ApplicationController& p_controller);
    virtual ~ApplicationState() = default;

    virtual void enter() {}
    virtual void update() {}
    virtual void exit() {}

protected:
    ApplicationController& m_controller;
    ViewController& m_viewController;
    SceneController& m_sceneController;
};

} // namespace cv
