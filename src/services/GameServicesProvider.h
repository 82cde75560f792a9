#pragma once

#include <functional>
#include <string>
#include <vector>

namespace cv {

class PlayerDataStore;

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

// The desktop's own game services: the local player is always signed in, and a completed
// achievement is kept in the progress record, so it is still earned after a restart. The
// achievements screen is the game's own view.
class LocalGameServicesProvider final : public GameServicesProvider {
public:
    static constexpr const char* LOCAL_USER = "local";

    // Where completed achievements are kept; until set, nothing is kept.
    void setStore(PlayerDataStore* p_store) { m_store = p_store; }
    void setShowScreen(std::function<void()> p_show) { m_showScreen = std::move(p_show); }

    void activate() override;
    void authenticate(Done p_done) override;
    bool isAuthenticated() const override { return m_authenticated; }
    std::string localUserId() const override { return LOCAL_USER; }
    void reportProgress(const std::string& p_id, double p_percent, Done p_done) override;
    void loadAchievements(Loaded p_done) override;
    void showAchievementsUI() override;

private:
    PlayerDataStore* m_store = nullptr;
    std::function<void()> m_showScreen;
    bool m_authenticated = false;
};

} // namespace cv
