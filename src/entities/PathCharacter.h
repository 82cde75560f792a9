#pragma once

#include "entities/Character.h"

#include <string>
#include <vector>

namespace cv {

class Player;

// A monster that cycles through a route drawn in the level file, leaving a marker on every tile
// of it.
class PathCharacter : public Character {
public:
    std::string m_nodeTemplate = "Prefabs/effects/BatNodeMC";  // "m_nodeTemplate"
    std::vector<Vec2> m_path;
    Vec2 m_startNode;
    int m_index = 0;
    std::vector<SceneObject*> m_nodes;

    void configure(const nlohmann::json& p_settings) override;
    void initialize(GameController& p_controller, int p_layer) override;
    void death() override;
    Meta getMeta() override;
    void applyMeta(const Meta& p_meta) override;

    virtual void setNodes(const std::vector<Vec2>& p_path);
    virtual void createNodes(const std::vector<Vec2>& p_path);
    virtual void createNode(Vec2 p_position);
    virtual void findPathDirection();

    TurnList turnList() const override { return TurnList::Enemy; }
    void setPathPoints(const std::vector<Vec2>& p_points) override { setNodes(p_points); }

protected:
    // The sprite order both followers draw at; their markers sit one below.
    static constexpr int SORTING_ORDER = 199;

    // Faces the second point of the route, where the monster first heads.
    void faceRoute();
    // The hunter when he stands in p_cell of this monster's layer.
    Player* hunterAt(Vec2 p_cell) const;
    void showNodes(bool p_visible);
};

} // namespace cv
