#pragma once

#include "core/SceneObject.h"

#include <array>
#include <vector>
#include <string>

namespace cv {

class GameServices;
class StoredSettings;
struct PlayerData;

// One achievement: its name (also the key of its one-shot flag in stored settings) and the
// identifier the game-services provider gave it.
struct ACHIEVEMENT {
    std::string name;
    std::string ID;
};

// One line of the achievements screen.
struct AchievementProgress {
    std::string name;
    // What leads to it, with the counter where one counts.
    std::string detail;
    bool earned = false;
};

// Decides when an achievement is earned and reports it. Until initialize() it reports nothing,
// which is what a run without the application wants.
class GameServiceController : public Component {
public:
    static constexpr int VAMPIRE_KILL_TOTAL = 100;
    // "Mummy Slayer" is earned at 100 mummy kills, although the game only asks at 200 and at
    // every level completion.
    static constexpr int MUMMY_SLAYER_KILLS = 100;
    static constexpr int HEAD_WALKER_TOTAL_STEPS = 50;
    static constexpr float TIME_INSIDE_CREDITS_MENU = 5.0f;

    // Provider identifiers are settings; until set, each is the achievement's name.
    ACHIEVEMENT Achievement_Pharaoh_Slayer{"Pharaoh Slayer", "Pharaoh Slayer"};
    ACHIEVEMENT Achievement_All_Crosses{"All Crosses", "All Crosses"};
    ACHIEVEMENT Achievement_Share{"Share", "Share"};
    ACHIEVEMENT Achievement_Slay_100_Vampires{"Slay 100 Vampires", "Slay 100 Vampires"};
    ACHIEVEMENT Achievement_Revive{"Revive", "Revive"};
    ACHIEVEMENT Achievement_Thanks_for_Caring{"Thanks for Caring", "Thanks for Caring"};
    ACHIEVEMENT Achievement_Stand_On_Heads{"Stand On Heads", "Stand On Heads"};
    ACHIEVEMENT Achievement_Undo{"Undo", "Undo"};
    ACHIEVEMENT Achievement_Mummy_Slayer{"Mummy Slayer", "Mummy Slayer"};

    GameServiceController() = default;
    ~GameServiceController() override;

    // Settings: "achievementIds", an object from achievement name to provider identifier.
    void configure(const nlohmann::json& p_settings) override;
    void setAchievementId(const std::string& p_name, const std::string& p_id);

    // p_playerData is the record the application saves; all three must outlive this component.
    void initialize(PlayerData& p_playerData, StoredSettings& p_settings, GameServices& p_services);

    virtual void defeatPharaoh();
    virtual void checkForAllCrossesCollected();
    void sharedContent();
    virtual void incrementReviveCount();
    virtual void incrementUndoCount();
    void unlockThanksAchievement();
    virtual void setVampireKillCountProgress();
    virtual void setMummyKillCountProgress();
    // A mummy's death reports by its own lifetime counter, which undo never lowers.
    virtual void reportMummySlayer();
    virtual void setHeadWalkerStepCountProgress();
    void showAchievements();
    // The nine achievements in table order. Earned: the provider keeps it complete in the record,
    // or its one-shot flag says it went out.
    std::vector<AchievementProgress> progress();
    void onUserLoginSucceeded();
    void onUserLoginFailed();

private:
    std::array<ACHIEVEMENT*, 9> achievements();
    // An achievement that is earned once: its flag keeps it from going out again. The flag is set
    // only once the report went out, so one earned while signed out is reported at a later chance.
    void reportOnce(const ACHIEVEMENT& p_achievement, bool p_onlyPositiveFlagCounts = false);
    void report(const ACHIEVEMENT& p_achievement);

    PlayerData* m_playerData = nullptr;
    StoredSettings* m_settings = nullptr;
    GameServices* m_services = nullptr;
};

// Game services for runs without the application (the simulator, tests): never initialised.
class NullGameServices final : public GameServiceController {};

} // namespace cv
