#pragma once

namespace cv {

// The narrow seam through which a level reports to the game-services provider (achievements).
// The provider and its decisions live behind it; until one is wired in, NullGameServices reports
// nothing and says so by doing nothing.
class GameServiceController {
public:
    virtual ~GameServiceController() = default;
    virtual void incrementUndoCount() = 0;
    virtual void incrementReviveCount() = 0;
    virtual void setVampireKillCountProgress() = 0;
    virtual void setMummyKillCountProgress() = 0;
    virtual void setHeadWalkerStepCountProgress() = 0;
    virtual void checkForAllCrossesCollected() = 0;
};

class NullGameServices final : public GameServiceController {
public:
    void incrementUndoCount() override {}
    void incrementReviveCount() override {}
    void setVampireKillCountProgress() override {}
    void setMummyKillCountProgress() override {}
    void setHeadWalkerStepCountProgress() override {}
    void checkForAllCrossesCollected() override {}
};

} // namespace cv
