#pragma once

#include "entities/Entity.h"

namespace cv {

// A mirror in the physics layer that turns stakes through a right angle.
class ReflectorMC : public Entity {
public:
    static constexpr int REFLECT_UP_RIGHT = 0;
    static constexpr int REFLECT_DOWN_RIGHT = 1;
    static constexpr int REFLECT_DOWN_LEFT = 2;
    static constexpr int REFLECT_UP_LEFT = 3;

    // The effect copied for each hit ("m_reflectEffect": a child path).
    SceneObject* m_reflectEffect = nullptr;

    void configure(const nlohmann::json& p_settings) override;
    void initialize(GameController& p_controller, int p_layer) override;
    void applyTileMarkers(Vec2 p_doorState, int p_quarterTurns) override;

    int reflectDirection() const { return m_reflectDirection; }
    void setReflectDirection(int p_direction);
    void applyReflectDirection();
    void playHitEffect();

private:
    int m_reflectDirection = REFLECT_UP_RIGHT;
};

} // namespace cv
