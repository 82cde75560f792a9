#pragma once

#include "entities/Entity.h"

namespace cv {

// A tutorial sign: shows its bubble while the hunter is near. Which tutorial it shows follows
// from where the tutorial levels put it.
class Sign : public Entity {
public:
    SpriteAnimation* m_tutorialAnimator = nullptr;
    int m_tutorial = 0;

    // "m_tutorialAnimator": child path of the bubble.
    void configure(const nlohmann::json& p_settings) override;
    void initialize(GameController& p_controller, int p_layer) override;
    void checkCollision(bool p_init) override;
    void move() override {}
    void planMove() override {}
    void applyMeta(const Meta& p_meta) override;
    void frameUpdate() override;

    TurnList turnList() const override { return TurnList::Player; }

    void setup();
    // Checks the bubble once the level has its hunter, waiting a frame at a time until then.
    void initTutorial();

    bool bubbleShown() const;

private:
    bool hunterInRegion(Vec2 p_hunter) const;
    SceneObject* bubble() const;

    bool m_waitingForHunter = false;
};

} // namespace cv
