// A settings file as the game finds it at start-up, and the progress record inside it: whatever
// they hold, the load keeps its promises and what is written reads back the same.

#include "core/Log.h"
#include "core/StoredSettings.h"
#include "progress/PlayerData.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {
constexpr int LEVEL_COUNT = 16;

void check(bool p_holds) {
    if (!p_holds) std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* p_data, std::size_t p_size) {
    cv::Log::setQuiet(true);
    std::string l_text(reinterpret_cast<const char*>(p_data), p_size);

    // The text as a whole settings file.
    cv::MemorySettings l_settings;
    l_settings.readJson(l_text);
    l_settings.getInt("sessionNumber");
    cv::PlayerDataStore l_store(l_settings);
    l_store.load(LEVEL_COUNT);
    const cv::PlayerData& l_record = l_store.playerData();
    check(l_record.levelData.size() >= LEVEL_COUNT && l_record.levelData[0].unlocked);
    check(l_record.currentLevel >= 0 && l_record.currentLevel < LEVEL_COUNT);
    l_store.save();
    cv::MemorySettings l_reread;
    check(l_reread.readJson(l_settings.toJson()));
    check(l_reread.toJson() == l_settings.toJson());
    cv::PlayerDataStore l_again(l_reread);
    l_again.load(LEVEL_COUNT);
    check(l_again.playerData() == l_record);

    // The text as the record string itself.
    if (auto l_parsed = cv::PlayerData::fromJson(l_text)) check(cv::PlayerData::fromJson(l_parsed->toJson()) == l_parsed);
    return 0;
}
