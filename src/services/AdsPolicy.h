#pragma once

#include <string>

namespace cv {

enum class AdsMode { TimeBased = 0, GameBased = 1 };
enum class AdsDisplayMode { OnRestart = 0, OnEndScreen = 1 };

// When interstitials may appear. These defaults hold until a configuration file changes them.
struct AdsPolicy {
    AdsMode mode = AdsMode::GameBased;
    AdsDisplayMode displayMode = AdsDisplayMode::OnEndScreen;
    bool isEnabled = true;
    // Games (GameBased) or seconds (TimeBased) between interstitials; 0 shows one only, -1 every time.
    int frequency = 2;
    // Games, or seconds since start-up, before the first interstitial.
    int startThreshold = 2;
    float delayBeforeDisplayingAd = 0.0f;

    bool operator==(const AdsPolicy&) const = default;
};

// Applies the remote configuration file (an <ads> element with <config> children) to p_policy for
// this platform and launch. The text is read as data only. False, with a warning, when the file is
// unreadable or stops at a bad value: what was applied until then stays, and the per-launch start
// and frequency tables are dropped.
bool applyAdsConfig(const std::string& p_xml, const std::string& p_platformFilter, int p_currentSession,
                    AdsPolicy& p_policy);

} // namespace cv
