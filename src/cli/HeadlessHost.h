#pragma once

#include "progress/PlayerData.h"
#include "game/GameHost.h"
#include "services/GameServiceController.h"

#include <string>

namespace cv {

// Runs one level without the application: an in-memory progress record for that one level and
// game services that report nothing.
class HeadlessHost final : public GameHost {
public:
    // p_levelIndex is the catalogue index the level stands for (it picks background and music).
    explicit HeadlessHost(std::string p_levelText, int p_levelIndex = 0);

    std::string currentLevelText() override { return m_levelText; }
    int currentLevelIndex() override { return m_levelIndex; }
    PlayerData& playerData() override { return m_playerData; }
    void setCurrentCross(bool p_collected) override { m_playerData.setCurrentCross(p_collected); }
    void save() override { ++m_saveCount; }
    GameServiceController& gameServices() override { return m_services ? *m_services : m_nullServices; }

    // Reports go to p_services from now on; it must outlive the level.
    void setGameServices(GameServiceController& p_services) { m_services = &p_services; }
    int saveCount() const { return m_saveCount; }

private:
    std::string m_levelText;
    int m_levelIndex;
    PlayerData m_playerData;
    NullGameServices m_nullServices;
    GameServiceController* m_services = nullptr;
    int m_saveCount = 0;
};

} // namespace cv
