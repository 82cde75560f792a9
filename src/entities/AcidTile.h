#pragma once

#include "core/SceneObject.h"

namespace cv {

class SpriteAnimation;

// The acid blot an acid walker leaves where it melted a tile. Not an entity.
class AcidTile : public Component {
public:
    SceneObject* topTile = nullptr;
    SceneObject* bottomTile = nullptr;
    SceneObject* rightTile = nullptr;
    SceneObject* leftTile = nullptr;

    // "topTile", "bottomTile", "rightTile", "leftTile": child paths of the edge pieces.
    void configure(const nlohmann::json& p_settings) override;
    // Hides the edge pieces and starts the drip; the walker shows the pieces next to walls.
    void playAcidDrip();

    SpriteAnimation* animator() const { return m_animator; }

private:
    SpriteAnimation* m_animator = nullptr;
};

} // namespace cv
