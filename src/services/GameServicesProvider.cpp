/*
 * Plays the part of a game-services provider on the local machine, with the progress record as its
 * storage. Completed ids go into the record through reportProgress and come back through
 * loadAchievements. Each callback runs before the method that took it returns.
 */
#include "services/GameServicesProvider.h"

#include "progress/PlayerData.h"
#include "core/Format.h"
#include "core/Log.h"

#include <algorithm>

namespace cv {

void LocalGameServicesProvider::activate() { Log::log("Game services: the local player on this machine"); }

// The flag is set before the callback, because the callback may ask isAuthenticated or report at
// once.
void LocalGameServicesProvider::authenticate(Done p_done) {
    m_authenticated = true;
    p_done(true);
}

void LocalGameServicesProvider::reportProgress(const std::string& p_id, double p_percent, Done p_done) {
    // Partial progress is accepted but not stored: 99 answers true with a store and false without
    // one.
    if (p_percent < 100.0 || !m_store) {
        p_done(m_store != nullptr);
        return;
    }
    std::vector<std::string>& l_earned = m_store->playerData().achievements;
    if (std::find(l_earned.begin(), l_earned.end(), p_id) == l_earned.end()) {
        l_earned.push_back(p_id);
        m_store->save();
        Log::log(format("Achievement earned: {0}", p_id));
    }
    p_done(true);
}

void LocalGameServicesProvider::loadAchievements(Loaded p_done) {
    std::vector<AchievementState> l_states;
    if (m_store)
        for (const std::string& l_id : m_store->playerData().achievements) l_states.push_back({l_id, true});
    p_done(l_states);
}

void LocalGameServicesProvider::showAchievementsUI() {
    if (m_showScreen) m_showScreen();
    else Log::log("Game services: no achievements screen to open");
}

} // namespace cv
