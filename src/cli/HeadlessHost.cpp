/*
 * Sets up the level's host with a first-run progress record.
 */
#include "cli/HeadlessHost.h"

namespace cv {

HeadlessHost::HeadlessHost(std::string p_levelText, int p_levelIndex)
    : m_levelText(std::move(p_levelText)), m_levelIndex(p_levelIndex), m_playerData(PlayerData::firstRun(1)) {}

} // namespace cv
