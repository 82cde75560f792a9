/*
 * Answers ad requests on the desktop by raising the listener's events synchronously, inside the
 * call.
 */
#include "services/AdProvider.h"

#include "core/Log.h"

namespace cv {

void DesktopAdsProvider::initialize(const std::string&) {
    if (m_listener) m_listener->onInitializationCompleted();
}

void DesktopAdsProvider::showRewardedVideo() {
    if (!m_listener) return;
    // Rewarded goes first: AdEventHandlers reads the flag it sets when the close arrives.
    m_listener->onRewardedVideoRewarded();
    m_listener->onRewardedVideoClosed();
}

void DesktopAdsProvider::sayNoInterstitials() {
    if (m_saidNoInterstitials) return;
    m_saidNoInterstitials = true;
    Log::log("No interstitials on the desktop");
}

} // namespace cv
