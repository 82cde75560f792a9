#pragma once

#include <functional>
#include <string>
#include <vector>

namespace cv {

struct AchievementState {
    std::string id;
    bool completed = false;
};

// The game-services SDK: sign-in and achievements. Callbacks arrive on the main thread.
class GameServicesProvider {
public:
    using Done = std::function<void(bool p_success)>;
    using Loaded = std::function<void(const std::vector<AchievementState>&)>;

    virtual ~GameServicesProvider() = default;
    virtual void activate() = 0;
    virtual void authenticate(Done p_done) = 0;
    virtual bool isAuthenticated() const = 0;
    virtual std::string localUserId() const = 0;
    // p_percent: 100 is complete.
    virtual void reportProgress(const std::string& p_id, double p_percent, Done p_done) = 0;
    virtual void loadAchievements(Loaded p_done) = 0;
    virtual void showAchievementsUI() = 0;
};

// The desktop: a local player who is always signed in, and every call only written to the log.
class LoggingGameServicesProvider final : public GameServicesProvider {
public:
    void activate() override;
    void authenticate(Done p_done) override;
    bool isAuthenticated() const override { return m_authenticated; }
    std::string localUserId() const override { return "desktop"; }
    void reportProgress(const std::string& p_id, double p_percent, Done p_done) override;
    void loadAchievements(Loaded p_done) override { p_done({}); }
    void showAchievementsUI() override;

private:
    bool m_authenticated = false;
};

} // namespace cv
