#include "services/AdProvider.h"

#include "core/Log.h"

namespace cv {

void DesktopAdsProvider::showRewardedVideo() {
    if (!m_listener) return;
    m_listener->onRewardedVideoRewarded();
    m_listener->onRewardedVideoClosed();
}

void DesktopAdsProvider::sayNoInterstitials() {
    if (m_saidNoInterstitials) return;
    m_saidNoInterstitials = true;
    Log::log("No interstitials on the desktop");
}

} // namespace cv
