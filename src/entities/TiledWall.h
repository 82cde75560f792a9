#pragma once

#include "entities/Entity.h"

#include <string>
#include <vector>

namespace cv {

// A wall tile that joins up with the tiles of its family above and below it.
class TiledWall : public Entity {
public:
    std::string tileId;
    std::string m_topSprite;
    std::string m_middleSprite;
    std::string m_bottomSprite;
    // Variants of the middle face, one picked per cell by a fixed hash of its position.
    std::vector<std::string> m_middleSprites;
    // A middle tile buried in wall on all eight sides: the darker mass rooms are carved from.
    std::string m_interiorSprite;

    void configure(const nlohmann::json& p_settings) override;
    void initialize(GameController& p_controller, int p_layer) override;
    // Top, middle or bottom of a column of the same family.
    void configureSprite() override;
    bool isFixedTerrain() const override { return true; }

private:
    const std::string& middleSprite() const;
};

// Carries what stands on it and lets the hunter climb; tiled like a wall.
class Ladder : public TiledWall {
public:
    void initialize(GameController& p_controller, int p_layer) override;
};

} // namespace cv
