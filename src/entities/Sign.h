#pragma once

#include "core/Input.h"
#include "entities/Entity.h"

#include <string>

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

    // The words of tutorial p_tutorial (1 to 5) for a player steering with p_device.
    static std::string captionFor(int p_tutorial, InputDevice p_device);
    // Half the bubble's size, and the room its words take above it, in tiles.
    static constexpr Vec2 BUBBLE_HALF_SIZE{1.5f, 1.0f};
    static constexpr float CAPTION_ROOM = 1.0f;
    // The words' width per letter, in tiles, at the window size where they are widest against the
    // tiles (1280x720: 18 screen pixels a letter, 64 a tile), plus the plate's edges.
    static constexpr float CAPTION_TILES_PER_LETTER = 18.0f / 64.0f;
    static constexpr float CAPTION_EDGE_TILES = 0.5f;

private:
    bool hunterInRegion(Vec2 p_hunter) const;
    SceneObject* bubble() const;
    // Moves the bubble off the level's cross, which it must never hide.
    void keepClearOfCross(SceneObject& p_bubble);
    void showCaption();

    bool m_waitingForHunter = false;
};

} // namespace cv
