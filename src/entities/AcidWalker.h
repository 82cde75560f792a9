#pragma once

#include "entities/Character.h"

#include <string>

namespace cv {

// A walker that melts the tile under it when it dies, leaving an acid-stained hole.
class AcidWalker : public Character {
public:
    std::string m_acidTileTemplate = "Prefabs/effects/AcidTileMC";  // "m_acidTileTemplate"
    SceneObject* m_acidTile = nullptr;

    void configure(const nlohmann::json& p_settings) override;
    void initialize(GameController& p_controller, int p_layer) override;
    void death() override;
    void animate() override;
    void planMove() override;
    void applyMeta(const Meta& p_meta) override;

    TurnList turnList() const override { return TurnList::Enemy; }

    void applyAcid(Vec2 p_position);

private:
    void destroyAcidTile();
};

} // namespace cv
