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

    // Beyond these a configured value is a mistake: a day-long delay hides the game behind an
    // interstitial that never comes.
    static constexpr float MAX_DELAY_SECONDS = 60.0f;
    static constexpr int MAX_FREQUENCY = 1000000;
    static constexpr int MAX_START_THRESHOLD = 1000000;
};

// Every value lies in its range: delay 0 to MAX_DELAY_SECONDS, frequency -1 to MAX_FREQUENCY,
// start threshold 0 to MAX_START_THRESHOLD.
bool isSane(const AdsPolicy& p_policy);

// Applies the remote configuration file (an <ads> element with <config> children) to p_policy for
// this platform and launch. The text is read as data only. False, with a warning, when the file is
// unreadable or stops at a bad value: what was applied until then stays, and the per-launch start
// and frequency tables are dropped. A number out of its sane range is refused with a warning and
// the value before it stays; the rest of the file still applies.
bool applyAdsConfig(const std::string& p_xml, const std::string& p_platformFilter, int p_currentSession,
                    AdsPolicy& p_policy);

} // namespace cv
