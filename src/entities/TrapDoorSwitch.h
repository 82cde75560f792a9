#pragma once

#include "entities/Entity.h"

#include <string>

namespace cv {

// A pressure plate or a stake switch. It has no behaviour: what it works watches its cell.
class TrapDoorSwitch : public Entity {
public:
    bool openWithStakes = false;  // "openWithStakes"

    void configure(const nlohmann::json& p_settings) override;
    void initialize(GameController& p_controller, int p_layer) override;
};

// A trap door, gate or jar worked by a switch that level construction links to it.
class SwitchedEntity : public Entity {
public:
    TrapDoorSwitch* m_switch = nullptr;
    Vec2 m_switchPos;
    SpriteAnimation* m_switchAnimator = nullptr;
    bool m_open = false;

    void checkCollision(bool p_init) override;
    void linkSwitch(Vec2 p_switchPosition, Entity& p_switch) override;
    TurnList turnList() const override { return TurnList::Player; }

    void setSwitch(Vec2 p_position, SpriteAnimation* p_animator, TrapDoorSwitch& p_switch);
    virtual void checkCollisionWithPlayer() = 0;
    virtual void checkCollisionWithStake() = 0;

protected:
    bool stakeOnSwitch() const;
    bool somethingOnSwitch() const;
    void playSwitch(const std::string& p_animation, bool p_unlessPlaying = false) const;
    // Plays on p_animator unless it is missing (or already playing the name when asked).
    static void playOn(SpriteAnimation* p_animator, const std::string& p_animation, bool p_unlessPlaying);

private:
    bool m_warnedUnlinked = false;
};

} // namespace cv
