/*
 * Decides when interstitials are loaded and shown. start counts the launch, takes the time origin
 * and may request a remote policy; the policy already held applies until an answer changes it.
 * EndOfGame and RestartPressed each act in one display mode and lead to DisplayAdsIfNeeded, which
 * tests whether an ad is due by games or by time and schedules the show. LoadAd relies on the same
 * due rules.
 */
#include "services/AdsManager.h"

#include "core/Engine.h"
#include "core/Format.h"
#include "core/JsonRead.h"
#include "core/Log.h"
#include "core/StoredSettings.h"
#include "services/AdProvider.h"
#include "services/HttpFetcher.h"

#include <chrono>
#include <climits>
#include <cmath>

namespace cv {

namespace {
// 1970-01-01 08:00:00 UTC in Unix seconds.
constexpr double TIME_REFERENCE_UNIX = 8.0 * 3600.0;
} // namespace

double AdsManager::systemNow() {
    using namespace std::chrono;
    // Unix second 28800, which is 08:00:00 on the first day, gives 0.
    double l_unix = duration<double>(system_clock::now().time_since_epoch()).count();
    return l_unix - TIME_REFERENCE_UNIX;
}

int AdsManager::wholeSeconds(double p_seconds) {
    // The test is negated so that NaN, which fails both comparisons, also gives INT_MIN. The
    // bounds lie one beyond the int range and are exclusive: 2147483647.9 still truncates to
    // 2147483647, while 2147483648.0 is refused.
    if (!(p_seconds > static_cast<double>(INT_MIN) - 1.0 && p_seconds < static_cast<double>(INT_MAX) + 1.0))
        return INT_MIN;
    return static_cast<int>(p_seconds);
}

AdsManager::AdsManager(StoredSettings& p_settings, AdProvider& p_provider, HttpFetcher& p_fetcher, Now p_now)
    : m_settings(p_settings), m_provider(p_provider), m_fetcher(p_fetcher), m_now(std::move(p_now)),
      m_self(std::make_shared<AdsManager*>(this)) {}

AdsManager::~AdsManager() { *m_self = nullptr; }

void AdsManager::configure(const nlohmann::json& p_settings) {
    Component::configure(p_settings);
    m_adsConfigURL = json::stringOr(p_settings, "adsConfigURL", m_adsConfigURL);
    m_platformFilter = json::stringOr(p_settings, "platformFilter", m_platformFilter);
}

void AdsManager::start() {
    if (m_started) {
        Log::warning("AdsManager started twice; the launch is counted once.");
        return;
    }
    m_started = true;
    // The stored number counts earlier launches: the first run takes 0 as its session and stores 1
    // for the next.
    m_currentSession = m_settings.getInt(SESSION_NUMBER, 0);
    if (m_currentSession < 0) {
        Log::warning(format("Stored \"{0}\" is {1}, below zero; 0 is used", SESSION_NUMBER, m_currentSession));
        m_currentSession = 0;
    }
    // The count stops at its end rather than wrapping to a first launch.
    m_settings.setInt(SESSION_NUMBER, m_currentSession < INT_MAX ? m_currentSession + 1 : m_currentSession);
    m_settings.flush();
    m_startTime = m_now();
    m_endOfGameCount = 0;

    // An address set before start wins over the stored one.
    if (m_adsConfigURL.empty()) m_adsConfigURL = m_settings.getString(ADS_CONFIG_URL);
    // No address is the normal case: the built-in policy, quietly.
    if (m_adsConfigURL.empty()) return;
    if (!m_adsConfigURL.starts_with("http://") && !m_adsConfigURL.starts_with("https://")) {
        Log::warning(format("The ads configuration address \"{0}\" is not http or https; the built-in ad policy stays.",
                            m_adsConfigURL));
        return;
    }
    // The time makes the address differ between launches, so a cache keyed by address does not
    // answer with an older file.
    std::string l_url = m_adsConfigURL + "?t=" + std::to_string(wholeSeconds(m_now()));
    std::weak_ptr<AdsManager*> l_self = m_self;
    m_fetcher.get(l_url, [l_self](const HttpResult& p_result) {
        std::shared_ptr<AdsManager*> l_alive = l_self.lock();
        if (!l_alive || !*l_alive) return;
        AdsManager& l_manager = **l_alive;
        // Recorded before the ok check, so a failed request updates it too.
        l_manager.m_reachedServer = p_result.reached;
        if (!p_result.ok) {
            Log::warning(format("Ads configuration not fetched ({0}); the built-in ad policy stays.", p_result.text));
            return;
        }
        applyAdsConfig(p_result.text, l_manager.m_platformFilter, l_manager.m_currentSession, l_manager.m_policy);
    });
}

void AdsManager::EndOfGame() {
    if (m_policy.displayMode == AdsDisplayMode::OnEndScreen) DisplayAdsIfNeeded();
}

void AdsManager::RestartPressed() {
    if (m_policy.displayMode == AdsDisplayMode::OnRestart) DisplayAdsIfNeeded();
}

void AdsManager::LoadAd() {
    if (ShouldLoadAd()) m_provider.loadInterstitial();
}

void AdsManager::ShowAd() { m_provider.showInterstitial(); }

// With threshold 2 and frequency 2, counts 2, 4 and 6 are due: (4 - 2) % 2 is 0, while count 3
// leaves 1.
bool AdsManager::isGameDue(int p_count) const {
    if (p_count < m_policy.startThreshold) return false;
    // Wide: a configured threshold far below zero must not overflow.
    long long l_sinceStart = static_cast<long long>(p_count) - m_policy.startThreshold;
    // Frequency 0: the threshold game only; 1 and -1: every game from it on.
    long long l_remainder = m_policy.frequency == 0 ? l_sinceStart : l_sinceStart % m_policy.frequency;
    return l_remainder == 0;
}

// The interval test is strict: after a show at 1000 with frequency 30, 1030 is not yet due and
// 1031 is.
bool AdsManager::isTimeDue(int p_now) const {
    return m_startTime + m_policy.startThreshold <= p_now && p_now > m_lastAdDisplayedTime + m_policy.frequency;
}

void AdsManager::DisplayAdsIfNeeded() {
    // While ads are disabled, games are not counted either.
    if (!m_policy.isEnabled) return;
    if (m_policy.mode == AdsMode::GameBased) {
        // Tested before it is raised: with threshold 2 the first two calls only move the count
        // from 0 to 2, and the third finds an ad due.
        int l_count = m_endOfGameCount;
        bool l_retry = false;
        if (isGameDue(l_count)) {
            if (m_provider.isInterstitialReady()) scheduleShow();
            else l_retry = true; // the same game is tried again next time
        }
        if (!l_retry && l_count < INT_MAX) ++l_count;
        m_endOfGameCount = l_count;
        return;
    }
    int l_now = wholeSeconds(m_now());
    if (isTimeDue(l_now) && m_provider.isInterstitialReady()) {
        scheduleShow();
        // Taken when the show is scheduled, so the display delay does not lengthen the interval.
        // Without a ready ad it stays unchanged and the next call tries again.
        m_lastAdDisplayedTime = l_now;
    }
}

bool AdsManager::ShouldLoadAd() const {
    if (!m_policy.isEnabled) return false;
    // This is the count the next DisplayAdsIfNeeded will test, so the load can come ahead of its
    // show.
    if (m_policy.mode == AdsMode::GameBased) return isGameDue(m_endOfGameCount);
    return isTimeDue(wholeSeconds(m_now()));
}

void AdsManager::scheduleShow() {
    // Real time: the level is paused while the interstitial is due.
    engine().tweens().delayedCall(m_policy.delayBeforeDisplayingAd, [this] { ShowAd(); }, true, &object());
}

} // namespace cv
