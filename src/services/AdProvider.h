#pragma once

#include <string>

namespace cv {

// What the ad-mediation SDK tells the game. Events arrive on the main thread; the SDK's other
// events (ready, load failed, opened, clicked, ...) change nothing in the game and are not relayed.
class AdEventListener {
public:
    virtual ~AdEventListener() = default;
    virtual void onInitializationCompleted() {}
    virtual void onInterstitialShowFailed() {}
    virtual void onInterstitialClosed() {}
    virtual void onRewardedVideoRewarded() {}
    virtual void onRewardedVideoClosed() {}
    virtual void onRewardedVideoShowFailed() {}
};

// The ad-mediation SDK. Calls are fire-and-forget: their failures come back only as events.
class AdProvider {
public:
    virtual ~AdProvider() = default;
    // Events go to p_listener from now on; nullptr stops them.
    virtual void setListener(AdEventListener* p_listener) = 0;
    virtual void initialize(const std::string& p_appKey) = 0;
    // Diagnostic only.
    virtual void validateIntegration() = 0;
    virtual void loadInterstitial() = 0;
    virtual bool isInterstitialReady() const = 0;
    virtual void showInterstitial() = 0;
    virtual void showRewardedVideo() = 0;
    virtual bool isRewardedVideoAvailable() const = 0;
};

// Builds without any ads at all (the simulator, tests): a rewarded video asked for anyway fails at
// once, so a revive waiting for it is cancelled instead of left hanging.
class NoAdsProvider final : public AdProvider {
public:
    void setListener(AdEventListener* p_listener) override { m_listener = p_listener; }
    void initialize(const std::string&) override {}
    void validateIntegration() override {}
    void loadInterstitial() override {}
    bool isInterstitialReady() const override { return false; }
    void showInterstitial() override {}
    void showRewardedVideo() override {
        if (m_listener) m_listener->onRewardedVideoShowFailed();
    }
    bool isRewardedVideoAvailable() const override { return false; }

private:
    AdEventListener* m_listener = nullptr;
};

// The desktop: no ads are shown, so a revive is always there and its reward comes at once, and
// there is never an interstitial to show (said once in the log).
class DesktopAdsProvider final : public AdProvider {
public:
    void setListener(AdEventListener* p_listener) override { m_listener = p_listener; }
    // Ready at once, as an SDK reports when it has started.
    void initialize(const std::string&) override;
    void validateIntegration() override {}
    void loadInterstitial() override { sayNoInterstitials(); }
    bool isInterstitialReady() const override { return false; }
    void showInterstitial() override { sayNoInterstitials(); }
    void showRewardedVideo() override;
    bool isRewardedVideoAvailable() const override { return true; }

private:
    void sayNoInterstitials();

    AdEventListener* m_listener = nullptr;
    bool m_saidNoInterstitials = false;
};

} // namespace cv
