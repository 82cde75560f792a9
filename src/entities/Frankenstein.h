#pragma once

#include "entities/Character.h"

#include <string>

namespace cv {

class AudioSource;
class FlashWhiteEffect;

// The two-tile boss of the lab: it patrols, charges when the hunter comes close, shocks him on the
// next turn and needs two more to recover. Stakes only knock it back and stun it; water kills it and
// its death wins the level.
class Frankenstein : public Character {
public:
    static constexpr int STUN_TIME = 2;
    static constexpr float KNOCK_BACK_SECONDS = 0.25f;
    static constexpr float SINK_SECONDS = 1.0f;
    static constexpr float LEVEL_COMPLETE_DELAY = 2.0f;

    ~Frankenstein() override;

    // Settings: "m_electricEffect" (template path), "m_audioSource" (the sound key of the shock loop).
    void configure(const nlohmann::json& p_settings) override;

    void initialize(GameController& p_controller, int p_layer) override;
    void checkCollision(bool p_init) override;
    void death() override;
    void setKilledPlayer() override;
    void planMove() override;
    void step(Vec2 p_direction) override;
    void hit() override;
    void animate() override;
    Meta getMeta() override;
    void applyMeta(const Meta& p_meta) override;
    void onRevive() override;

    TurnList turnList() const override { return TurnList::Enemy; }

    void startCharge();
    void doElectricShock();
    void stopElectricShock();
    bool isInWater() const;
    bool isPlayerInDangerZone() const;

    int stunCount() const { return m_stunCount; }
    bool isCharging() const { return m_isCharging; }
    bool isShocking() const { return m_isShocking; }
    bool isCoolDown() const { return m_isCoolDown; }
    SceneObject* currentEffect() const { return m_currentEffect; }

private:
    Vec2 head() const { return position + Vec2::up(); }
    void addHead();
    void removeHead();
    // Both registrations by one tile; the sprite follows by the turn's slide or a tween.
    void moveBody(Vec2 p_direction);
    // A stake in the cell breaks on the monster and stuns it; true when there was one.
    bool takeStakeAt(Vec2 p_cell);
    void createElectricEffect();
    void destroyElectricEffect();
    AudioSource* shockSource();
    void startHum();
    void stopHum();

    std::string m_electricEffect = "Prefabs/effects/FrankElectricMC";
    std::string m_audioSourceKey = "frank/shock";
    FlashWhiteEffect* m_flashWhiteEffect = nullptr;
    AudioSource* m_audioSource = nullptr;
    // The source outlives the level, so whoever started the hum must see it stopped.
    bool m_humming = false;
    int m_stunCount = STUN_TIME;
    bool m_isCharging = false;
    bool m_isShocking = false;
    bool m_isCoolDown = false;
    SceneObject* m_currentEffect = nullptr;
    // The step timer of the level end his death started, or 0.
    int m_levelComplete = 0;
};

} // namespace cv
