/*
 * Turns game events and counters into achievement reports. One-time events and the crosses check
 * go through reportOnce, which remembers a sent report in stored settings, while the kill and step
 * counters go through report, which remembers nothing and sends on each call. Both end in
 * GameServices, whose answer tells whether somebody was signed in. For the achievements screen,
 * progress reads the same record and flags back. Names key the flags and identifiers go to the
 * provider, so the two must not be swapped.
 */
#include "services/GameServiceController.h"

#include "progress/PlayerData.h"
#include "core/Format.h"
#include "core/Log.h"
#include "core/StoredSettings.h"
#include "services/GameCenterSingleton.h"
#include "services/GameServices.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace cv {

// The listener set in initialize captures this, and the game centre outlives the component, so the
// listener has to be emptied here or a later sign-in would call into a destroyed object.
GameServiceController::~GameServiceController() {
    if (m_services) m_services->gameCenter().setSignInListener({});
}

std::array<ACHIEVEMENT*, 9> GameServiceController::achievements() {
    return {&Achievement_Pharaoh_Slayer,    &Achievement_All_Crosses,    &Achievement_Share,
            &Achievement_Slay_100_Vampires, &Achievement_Revive,         &Achievement_Thanks_for_Caring,
            &Achievement_Stand_On_Heads,    &Achievement_Undo,           &Achievement_Mummy_Slayer};
}

// Works through setAchievementId entry by entry, so one bad entry costs just itself, and
// achievements that are not mentioned keep the id they had. A missing or non-object
// "achievementIds" changes nothing.
void GameServiceController::configure(const nlohmann::json& p_settings) {
    Component::configure(p_settings);
    auto l_ids = p_settings.find("achievementIds");
    if (l_ids == p_settings.end() || !l_ids->is_object()) return;
    for (const auto& [l_name, l_id] : l_ids->items()) {
        if (l_id.is_string()) setAchievementId(l_name, l_id.get<std::string>());
        else Log::warning(format("Achievement id for \"{0}\" is not a string; it keeps its id.", l_name));
    }
}

// The name has to match exactly, including case and spaces. Reports read the ID when they are
// made, so a change here applies from the next report on.
void GameServiceController::setAchievementId(const std::string& p_name, const std::string& p_id) {
    for (ACHIEVEMENT* l_achievement : achievements()) {
        if (l_achievement->name == p_name) {
            l_achievement->ID = p_id;
            return;
        }
    }
    Log::warning(format("No achievement named \"{0}\"; its id is ignored.", p_name));
}

void GameServiceController::initialize(PlayerData& p_playerData, StoredSettings& p_settings, GameServices& p_services) {
    m_playerData = &p_playerData;
    m_settings = &p_settings;
    m_services = &p_services;
    // Must be in place before sign-in starts: a provider may answer inside authenticate, as the
    // local one does, and a listener set afterwards would miss that outcome.
    p_services.gameCenter().setSignInListener([this](bool p_success) {
        if (p_success) onUserLoginSucceeded();
        else onUserLoginFailed();
    });
}

void GameServiceController::reportOnce(const ACHIEVEMENT& p_achievement, bool p_onlyPositiveFlagCounts) {
    if (!m_services) return;
    int l_flag = m_settings->getInt(p_achievement.name, 0);
    // A missing flag reads as 0 and lets the report through. A stored 1 stops it in both modes; a
    // stored -1 stops it by default but lets it through when p_onlyPositiveFlagCounts is true.
    if (p_onlyPositiveFlagCounts ? l_flag > 0 : l_flag != 0) return;
    if (!m_services->ReportAchievement(p_achievement.ID)) return;
    m_settings->setInt(p_achievement.name, 1);
    m_settings->flush();
}

// Keeps no flag, so callers may repeat it each time their counter is checked. Repeats are stopped
// further down, by the completed ids in GameCenterSingleton.
void GameServiceController::report(const ACHIEVEMENT& p_achievement) {
    if (m_services) m_services->ReportAchievement(p_achievement.ID);
}

void GameServiceController::defeatPharaoh() { reportOnce(Achievement_Pharaoh_Slayer); }

void GameServiceController::checkForAllCrossesCollected() {
    if (!m_playerData) return;
    const auto& l_levels = m_playerData->levelData;
    // An empty record has collected nothing.
    if (l_levels.empty()) {
        Log::warning("All Crosses: the progress record lists no levels.");
        return;
    }
    // any_of is false for an empty list, so without the check above a record with no levels would
    // earn the achievement.
    if (std::any_of(l_levels.begin(), l_levels.end(), [](const PlayerLevelData& p_level) { return !p_level.crossCollected; }))
        return;
    reportOnce(Achievement_All_Crosses);
}

void GameServiceController::sharedContent() { reportOnce(Achievement_Share); }

// A stored -1 counts as not yet reported here, unlike the other flags.
void GameServiceController::incrementReviveCount() { reportOnce(Achievement_Revive, true); }

void GameServiceController::incrementUndoCount() { reportOnce(Achievement_Undo); }

void GameServiceController::unlockThanksAchievement() { reportOnce(Achievement_Thanks_for_Caring); }

// Compares with >= because the counter may have passed the goal since the last check: 99 reports
// nothing, 100 and 130 both report.
void GameServiceController::setVampireKillCountProgress() {
    if (m_playerData && m_playerData->vampireKillCount >= VAMPIRE_KILL_TOTAL) report(Achievement_Slay_100_Vampires);
}

void GameServiceController::setMummyKillCountProgress() {
    // Mummy kills live in the zombie counter of the record.
    if (m_playerData && m_playerData->zombieKillCount >= MUMMY_SLAYER_KILLS) report(Achievement_Mummy_Slayer);
}

void GameServiceController::reportMummySlayer() { report(Achievement_Mummy_Slayer); }

void GameServiceController::setHeadWalkerStepCountProgress() {
    if (m_playerData && m_playerData->headWalkStepCount >= HEAD_WALKER_TOTAL_STEPS) report(Achievement_Stand_On_Heads);
}

void GameServiceController::showAchievements() {
    if (m_services) m_services->ShowAchievements();
}

// Also works before initialize: an empty record then stands in, the counters come from its
// defaults and no flag is consulted.
std::vector<AchievementProgress> GameServiceController::progress() {
    const PlayerData l_none;
    const PlayerData& l_record = m_playerData ? *m_playerData : l_none;
    int l_crosses = static_cast<int>(std::count_if(l_record.levelData.begin(), l_record.levelData.end(),
                                                   [](const PlayerLevelData& p_level) { return p_level.crossCollected; }));
    // Caps the shown count at the goal, so 137 kills of 100 read "100 / 100".
    auto l_count = [](const char* p_what, int p_count, int p_goal) {
        return format("{0}: {1} / {2}", p_what, std::min(p_count, p_goal), p_goal);
    };
    // The goal for crosses is the number of levels in the record, so an empty record shows "0 /
    // 0". The order here is the order on the screen and is kept apart from the table in
    // achievements(), so a new achievement needs an entry in both.
    const std::pair<const ACHIEVEMENT*, std::string> l_lines[] = {
        {&Achievement_Pharaoh_Slayer, "Destroy the King Mummy"},
        {&Achievement_All_Crosses, l_count("Crosses", l_crosses, static_cast<int>(l_record.levelData.size()))},
        {&Achievement_Share, "Share the game"},
        {&Achievement_Slay_100_Vampires, l_count("Vampires slain", l_record.vampireKillCount, VAMPIRE_KILL_TOTAL)},
        {&Achievement_Revive, format("Rise again after a death. Revives: {0}", l_record.reviveCount)},
        {&Achievement_Thanks_for_Caring, "Read the settings for 5 seconds"},
        {&Achievement_Stand_On_Heads, l_count("Steps on heads", l_record.headWalkStepCount, HEAD_WALKER_TOTAL_STEPS)},
        {&Achievement_Undo, format("Take back a move. Undos: {0}", l_record.undoCount)},
        {&Achievement_Mummy_Slayer, l_count("Mummies slain", l_record.zombieKillCount, MUMMY_SLAYER_KILLS)},
    };
    std::vector<AchievementProgress> l_out;
    for (const auto& [l_achievement, l_detail] : l_lines) {
        // The record keeps identifiers, so the search is by ID. An id that is changed in the
        // settings no longer matches an entry stored under the old one.
        bool l_kept = std::find(l_record.achievements.begin(), l_record.achievements.end(), l_achievement->ID) !=
                      l_record.achievements.end();
        // A stored -1 does not show as earned, although it stops most one-time reports.
        bool l_flagged = m_settings && m_settings->getInt(l_achievement->name, 0) > 0;
        l_out.push_back({l_achievement->name, l_detail, l_kept || l_flagged});
    }
    return l_out;
}

// Can be called from outside before initialize, hence the null check; the logged id is then empty.
void GameServiceController::onUserLoginSucceeded() {
    std::string l_id = m_services ? m_services->gameCenter().localUserId() : std::string();
    Log::log(format("User login successful {0}", l_id));
}

void GameServiceController::onUserLoginFailed() { Log::warning("User login failed!"); }

} // namespace cv
