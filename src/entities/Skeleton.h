#pragma once

#include "core/Tween.h"
#include "entities/Character.h"

namespace cv {

// The skeleton cannot be killed: whatever would kill it knocks its head off. The body lies still
// for a while, then patrols headless and harmless, off the map, until it walks over its head.
class Skeleton : public Character {
public:
    static constexpr int DEAD_DELAY = 2;

    SceneObject* m_skeletonHead = nullptr;  // "m_skeletonHead": a child while attached
    int m_deadCount = 0;
    bool m_chaseHead = false;
    TweenHandle m_skeletonHeadJump;

    void configure(const nlohmann::json& p_settings) override;
    void initialize(GameController& p_controller, int p_layer) override;
    void checkCollision(bool p_init) override;
    void death() override;
    void move() override;
    void planMove() override;
    void step(Vec2 p_direction) override;
    bool canKillPlayer() override;
    void killPatrol() override;
    Meta getMeta() override;
    void applyMeta(const Meta& p_meta) override;
    void frameUpdate() override;

    TurnList turnList() const override { return TurnList::Enemy; }

    Vec2 getSkeletonHeadFallPoint();

private:
    static constexpr float PICKUP_DISTANCE = 0.6f;
    static constexpr float HEAD_JUMP_HEIGHT = 0.5f;
    static constexpr float HEAD_JUMP_SECONDS = 0.5f;

    void pickUpHead();
    void leaveMap();
    // An exact undo (see MapController::setExactUndo) puts the head back as the point had it.
    void restoreHead(const Meta& p_meta);
    void detachHead();

    Vec3 m_headRest;  // the head's place on the body
    Vec2 m_headFall;  // where the lost head comes down
};

} // namespace cv
