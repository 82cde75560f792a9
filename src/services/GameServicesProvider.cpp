#include "services/GameServicesProvider.h"

#include "core/Format.h"
#include "core/Log.h"

namespace cv {

void LoggingGameServicesProvider::activate() { Log::log("Game services: desktop stand-in active"); }

void LoggingGameServicesProvider::authenticate(Done p_done) {
    m_authenticated = true;
    p_done(true);
}

void LoggingGameServicesProvider::reportProgress(const std::string& p_id, double p_percent, Done p_done) {
    Log::log(format("Game services: achievement {0} at {1}%", p_id, static_cast<int>(p_percent)));
    p_done(true);
}

void LoggingGameServicesProvider::showAchievementsUI() {
    Log::log("Game services: the achievements screen is not available on the desktop");
}

} // namespace cv
