#pragma once

#include "entities/Entity.h"

namespace cv {

// A creature: it can be hit, can kill the hunter, patrols and falls to its death.
class Character : public Entity {
public:
    bool deathDiving = false;
    bool m_reverseFlip = false;
    Vec2 m_hitSide;
    Entity* m_lastHitEntity = nullptr;

    void configure(const nlohmann::json& p_settings) override;

    void initialize(GameController& p_controller, int p_layer) override;
    void checkCollision(bool p_init) override;
    void death() override;
    void render() override;
    Meta getMeta() override;
    void applyMeta(const Meta& p_meta) override;

    virtual bool canKillPlayer();
    virtual void deathDive();
    virtual void hit();
    virtual void killPatrol();
};

} // namespace cv
