#pragma once

#include "entities/Character.h"

#include <vector>

namespace cv {

class FlashWhiteEffect;
class SpriteRenderer;

// The boss: two tiles tall, with a life per teleport node of its level path. Every burning hit
// but the last sends it to its next node; the last one burns it and completes the level.
class KingMummy : public Character {
public:
    static constexpr int FIRE_IN_FRAME = 11;
    static constexpr int FIRE_OUT_FRAME = 71;
    static constexpr float FIRE_FADE_SECONDS = 0.5f;

    void configure(const nlohmann::json& p_settings) override;
    void initialize(GameController& p_controller, int p_layer) override;
    void checkCollision(bool p_init) override;
    void death() override;
    void move() override;
    void planMove() override;
    void step(Vec2 p_direction) override;
    Meta getMeta() override;
    void applyMeta(const Meta& p_meta) override;
    void hit() override;

    TurnList turnList() const override { return TurnList::Enemy; }
    void setPathPoints(const std::vector<Vec2>& p_points) override { setNodes(p_points); }

    void setNodes(const std::vector<Vec2>& p_nodes);
    void teleport();
    void playFinishAnimation() {}

    SpriteRenderer* m_fireOverlay = nullptr;
    FlashWhiteEffect* m_flashWhiteEffect = nullptr;
    int m_health = 0;
    int m_maxHealth = 0;
    int m_currentNode = 0;
    std::vector<Vec2> m_nodes;
    bool m_isTeleporting = false;
    bool m_canDie = false;

private:
    Vec2 upperTile() const { return position + Vec2::up(); }
    void registerUpper();
    void releaseUpper();
    // True when a missile at p_tile stopped the King: burnt it, or broke there.
    bool strikeAt(Vec2 p_tile);
    void burningKill(Entity& p_missile);
    void burn();

    // Bumped whenever a teleport or the death starts or an undo cuts one short, so the animation
    // callbacks of an abandoned sequence know to do nothing.
    int m_sequence = 0;
};

} // namespace cv
