#pragma once

#include "core/SceneObject.h"
#include "services/AdsPolicy.h"

#include <functional>
#include <memory>
#include <string>

namespace cv {

class AdProvider;
class HttpFetcher;
class StoredSettings;

// The interstitial policy: counts launches, fetches the remote display policy once and decides
// whether an interstitial may be loaded or shown now. Lives on the application object.
class AdsManager final : public Component {
public:
    static constexpr const char* SESSION_NUMBER = "sessionNumber";
    // Stored-settings key of the configuration's address. None by default: nothing is fetched.
    static constexpr const char* ADS_CONFIG_URL = "adsConfigURL";
    static constexpr const char* DEFAULT_PLATFORM_FILTER = "android";

    // Seconds since 1970-01-01 08:00:00 UTC, the reference of every "now" of the policy.
    using Now = std::function<double()>;
    static double systemNow();
    // Whole seconds as a 32-bit count, truncated; out of range (infinity, NaN) gives INT_MIN.
    static int wholeSeconds(double p_seconds);

    AdsManager(StoredSettings& p_settings, AdProvider& p_provider, HttpFetcher& p_fetcher, Now p_now = systemNow);
    ~AdsManager() override;

    // Settings: "adsConfigURL", "platformFilter" (which <config> elements apply).
    void configure(const nlohmann::json& p_settings) override;
    void setAdsConfigURL(std::string p_url) { m_adsConfigURL = std::move(p_url); }
    void setPlatformFilter(std::string p_filter) { m_platformFilter = std::move(p_filter); }

    // Once, at start-up: counts the launch and, when an http or https address is set (here or in
    // the stored settings under ADS_CONFIG_URL), asks for the remote policy without waiting for it.
    void start();
    // Whether the last configuration fetch reached its server; true until one did not.
    bool reachedServer() const { return m_reachedServer; }

    void EndOfGame();
    void RestartPressed();
    void LoadAd();
    void ShowAd();
    void resetCounter() { m_endOfGameCount = 0; }
    void DisplayAdsIfNeeded();
    bool ShouldLoadAd() const;

    const AdsPolicy& policy() const { return m_policy; }
    void setPolicy(const AdsPolicy& p_policy) { m_policy = p_policy; }
    int currentSession() const { return m_currentSession; }
    int endOfGameCount() const { return m_endOfGameCount; }
    const std::string& platformFilter() const { return m_platformFilter; }

private:
    // Whether an interstitial is due; shared by the show and the load decision.
    bool isGameDue(int p_count) const;
    bool isTimeDue(int p_now) const;
    void scheduleShow();

    StoredSettings& m_settings;
    AdProvider& m_provider;
    HttpFetcher& m_fetcher;
    Now m_now;
    AdsPolicy m_policy;
    int m_currentSession = 0;
    int m_endOfGameCount = 0;
    double m_startTime = 0.0;
    double m_lastAdDisplayedTime = 0.0;
    std::string m_adsConfigURL;
    bool m_reachedServer = true;
    std::string m_platformFilter = DEFAULT_PLATFORM_FILTER;
    bool m_started = false;
    // A late answer to the configuration request must not reach a manager that is gone.
    std::shared_ptr<AdsManager*> m_self;
};

} // namespace cv
