/*
 * Starts the sign-in and passes achievement progress on to the provider, keeping a set of
 * completed ids so that those are not sent again. Initialize asks the provider to authenticate,
 * the answer reaches onAuthenticated, and that requests the achievement list before it tells the
 * listener. Both callbacks hold a weak pointer to the cell in m_self and check it before they
 * touch the object.
 */
#include "services/GameCenterSingleton.h"

#include "core/Log.h"
#include "services/GameServicesProvider.h"

namespace cv {

GameCenterSingleton::GameCenterSingleton(GameServicesProvider& p_provider)
    : m_provider(p_provider), m_self(std::make_shared<GameCenterSingleton*>(this)) {}

// A callback that holds a lock on the cell keeps it alive past this object, so the pointer inside
// is nulled too.
GameCenterSingleton::~GameCenterSingleton() { *m_self = nullptr; }

void GameCenterSingleton::Initialize() {
    if (m_provider.isAuthenticated()) return;
    Log::log("Game services: signing in");
    m_provider.activate();
    std::weak_ptr<GameCenterSingleton*> l_self = m_self;
    m_provider.authenticate([l_self](bool p_success) {
        if (auto l_alive = l_self.lock(); l_alive && *l_alive) (*l_alive)->onAuthenticated(p_success);
    });
}

void GameCenterSingleton::onAuthenticated(bool p_success) {
    if (p_success) {
        std::weak_ptr<GameCenterSingleton*> l_self = m_self;
        m_provider.loadAchievements([l_self](const std::vector<AchievementState>& p_states) {
            auto l_alive = l_self.lock();
            if (!l_alive || !*l_alive) return;
            for (const AchievementState& l_state : p_states)
                if (l_state.completed) (*l_alive)->m_completed.insert(l_state.id);
        });
    }
    // The list has been requested by now but may still be on its way, so a listener can't count on
    // m_completed being filled.
    if (m_signInListener) m_signInListener(p_success);
}

bool GameCenterSingleton::IsUserAuthenticated() const { return m_provider.isAuthenticated(); }

std::string GameCenterSingleton::localUserId() const { return m_provider.localUserId(); }

bool GameCenterSingleton::ReportAchievementProgress(const std::string& p_achievementID, double p_progressCompleted) {
    if (!m_provider.isAuthenticated()) return false;
    if (m_completed.count(p_achievementID)) return true;
    // Its result is not acted on.
    m_provider.reportProgress(p_achievementID, p_progressCompleted, [](bool) {});
    return true;
}

void GameCenterSingleton::ShowAchievements() { m_provider.showAchievementsUI(); }

} // namespace cv
