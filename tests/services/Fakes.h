/*
 * Replaces the outside services of the game with objects that record what they are asked and
 * answer as a test decides. The ad provider and the HTTP fetcher stay silent until the test fires
 * an event or calls reply(), while the game-services provider runs its callbacks before the call
 * returns. The native bridge answers Done to every request. Counters and lists only grow, so a
 * test compares them with what it has caused so far.
 */
#pragma once

#include "services/AdProvider.h"
#include "services/GameServicesProvider.h"
#include "services/HttpFetcher.h"
#include "services/NativeBridge.h"

#include <string>
#include <utility>
#include <vector>

namespace cv::test {

// An ad SDK whose readiness the test sets and whose events the test fires.
class FakeAdProvider final : public AdProvider {
public:
    // Not owned. It is null until setListener() is called and can be set back to null, so the
    // controller under test has to be initialized before a test fires events through it.
    AdEventListener* listener = nullptr;
    std::string appKey;
    int initializations = 0;
    int validations = 0;
    int interstitialLoads = 0;
    int interstitialsShown = 0;
    int rewardedShown = 0;
    bool interstitialReady = true;
    bool rewardedAvailable = true;

    void setListener(AdEventListener* p_listener) override { listener = p_listener; }
    void initialize(const std::string& p_appKey) override {
        appKey = p_appKey;
        ++initializations;
    }
    void validateIntegration() override { ++validations; }
    void loadInterstitial() override { ++interstitialLoads; }
    bool isInterstitialReady() const override { return interstitialReady; }
    // Only counts. No shown, failed or closed event follows by itself; the test fires it through
    // the listener.
    void showInterstitial() override { ++interstitialsShown; }
    void showRewardedVideo() override { ++rewardedShown; }
    bool isRewardedVideoAvailable() const override { return rewardedAvailable; }
};

// Keeps each request until the test answers it.
class FakeHttpFetcher final : public HttpFetcher {
public:
    std::vector<std::string> urls;

    void get(const std::string& p_url, Done p_done) override {
        // urls keeps answered requests as well, while m_pending holds the open ones: after two
        // get() calls and one reply, urls has two entries and pending() gives 1.
        urls.push_back(p_url);
        m_pending.push_back(std::move(p_done));
    }
    // Answers the oldest open request.
    void reply(const HttpResult& p_result) {
        // There must be an open request, since front() on an empty vector is undefined. The
        // callback leaves the queue before it runs, so it may call get() again and its new request
        // joins the end undisturbed.
        Done l_done = std::move(m_pending.front());
        m_pending.erase(m_pending.begin());
        l_done(p_result);
    }
    size_t pending() const { return m_pending.size(); }

private:
    std::vector<Done> m_pending;
};

// A game-services SDK that signs in as the test says and writes down every report.
class FakeGameServicesProvider final : public GameServicesProvider {
public:
    // Read at the moment authenticate() runs, so a test that wants a failed sign-in sets it first.
    bool signInSucceeds = true;
    bool authenticated = false;
    int activations = 0;
    int authentications = 0;
    int achievementScreens = 0;
    std::vector<AchievementState> loaded;
    std::vector<std::pair<std::string, double>> reports;

    void activate() override { ++activations; }
    void authenticate(Done p_done) override {
        ++authentications;
        // Set before the callback runs, so code inside the callback already sees the new state
        // through isAuthenticated().
        authenticated = signInSucceeds;
        p_done(signInSucceeds);
    }
    bool isAuthenticated() const override { return authenticated; }
    std::string localUserId() const override { return "player-7"; }
    void reportProgress(const std::string& p_id, double p_percent, Done p_done) override {
        // Recorded whether or not anyone is signed in. An empty list therefore proves that the
        // caller held the report back.
        reports.emplace_back(p_id, p_percent);
        p_done(true);
    }
    void loadAchievements(Loaded p_done) override { p_done(loaded); }
    void showAchievementsUI() override { ++achievementScreens; }

    std::vector<std::string> reportedIds() const {
        std::vector<std::string> l_ids;
        for (const auto& [l_id, l_percent] : reports) l_ids.push_back(l_id);
        return l_ids;
    }
};

// Records each request and refuses none, not even an odd address. Whatever stands in opened has
// thus passed the checks of the calling code.
class RecordingNativeBridge final : public NativeBridge {
public:
    std::vector<std::string> shared;
    std::vector<std::string> opened;
    int exitConfirms = 0;

    BridgeResult openSharePanel(const std::string& p_message) override {
        shared.push_back(p_message);
        return BridgeResult::Done;
    }
    BridgeResult showExitConfirm() override {
        ++exitConfirms;
        return BridgeResult::Done;
    }
    BridgeResult openUrl(const std::string& p_url) override {
        opened.push_back(p_url);
        return BridgeResult::Done;
    }
};

} // namespace cv::test
