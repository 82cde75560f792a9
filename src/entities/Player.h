#pragma once

#include "core/Tween.h"
#include "entities/Character.h"

#include <array>

namespace cv {

class InputController;

// The hunter: the one entity the user steers. The game states carry out his turn; he answers for
// his input, his collision test after a move, head steps, death, revive and his animation.
class Player : public Character {
public:
    static constexpr int STAKE_SHAKE_DELAY = 12;
    static constexpr int PROMPT_DELAY = 90;
    static constexpr float BUMP_PIXELS = 3.0f;
    static constexpr float BUMP_TIME = 0.14f;

    SceneObject* effectTarget = nullptr;
    bool reloading = false;
    Vec2 lastDirection;
    int stakeShake = 0;

    ~Player() override;

    // "effectTarget": a child path below the hunter's object.
    void configure(const nlohmann::json& p_settings) override;

    void initialize(GameController& p_controller, int p_layer) override;
    void checkCollision(bool p_init) override;
    void death() override;
    // A fall out of the map kills him; he stays where he fell for the death states.
    void fellOutOfMap() override;
    void animate() override;
    void render() override;
    void hit() override;

    TurnList turnList() const override { return TurnList::None; }

    // The input bits of this frame; 0 while the pointer is over the interface.
    int getInput();
    void revive();
    void checkForHeadStep();
    // A move the rules refuse: a nudge toward where he wanted to go, and back.
    void bump(Vec2 p_direction);

    InputController* inputController() const { return m_inputController; }

private:
    void playStakeShake();
    void playMoving();
    void playStanding();
    // The animations of his steps, looked up once; the walking ones by walk phase (0 or 1).
    struct PhasedLook {
        const char* form;
        std::array<int, 2> ids{-1, -1};
    };
    struct Looks {
        int death = -1;
        int fall = -1;
        int jump = -1;
        PhasedLook walk{"WALK{0}"};
        PhasedLook idle{"IDLE{0}"};
        PhasedLook climb{"CLIMB{0}"};
        PhasedLook climbIdle{"CLIMB_IDLE{0}"};
    };
    void lookUpAnimations();
    // Plays the animation unless it is already playing.
    void playAnimation(int p_id);
    void playWalkPhase(const PhasedLook& p_look);
    bool onLadder() const;

    InputController* m_inputController = nullptr;
    bool m_playedReload = false;
    TweenHandle m_shakeTween;
    TweenHandle m_bumpTween;
    Looks m_looks;
};

} // namespace cv
