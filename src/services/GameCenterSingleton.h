#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>

namespace cv {

class GameServicesProvider;

// The one connection to the game-services provider: sign-in and achievement reports. The
// application owns the single instance.
class GameCenterSingleton {
public:
    using SignInListener = std::function<void(bool p_success)>;

    explicit GameCenterSingleton(GameServicesProvider& p_provider);
    ~GameCenterSingleton();
    GameCenterSingleton(const GameCenterSingleton&) = delete;
    GameCenterSingleton& operator=(const GameCenterSingleton&) = delete;

    // Signs in unless signed in already; the provider's list of achievements follows a sign-in.
    void Initialize();
    bool IsUserAuthenticated() const;
    std::string localUserId() const;
    // Hands the progress (100 = complete) to the provider. False when nobody is signed in; true
    // also when the provider has the achievement complete already and nothing needs sending.
    bool ReportAchievementProgress(const std::string& p_achievementID, double p_progressCompleted);
    void ShowAchievements();

    // Hears the outcome of every sign-in; one listener, replaced by the next.
    void setSignInListener(SignInListener p_listener) { m_signInListener = std::move(p_listener); }

private:
    void onAuthenticated(bool p_success);

    GameServicesProvider& m_provider;
    std::set<std::string> m_completed;
    SignInListener m_signInListener;
    // Provider callbacks that come after this object is gone find nothing.
    std::shared_ptr<GameCenterSingleton*> m_self;
};

} // namespace cv
