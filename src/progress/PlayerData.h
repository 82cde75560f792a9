#pragma once

#include <climits>
#include <optional>
#include <string>
#include <vector>

namespace cv {

class StoredSettings;

// Counters of the record stop at their ends instead of wrapping; each answers the new value.
inline int raiseCount(int& p_count) { return p_count < INT_MAX ? ++p_count : p_count; }
inline int lowerCount(int& p_count) { return p_count > 0 ? --p_count : p_count; }

// What the player has done on one catalogue level.
struct PlayerLevelData {
    bool crossCollected = false;
    bool unlocked = false;

    bool operator==(const PlayerLevelData&) const = default;
};

// The progress and settings record. Its JSON form (toJson) is what earlier runs left on devices:
// keys in field order, no white space.
struct PlayerData {
    bool playMusic = true;
    bool playSound = true;
    int currentLevel = 0;
    int zombieKillCount = 0;
    int vampireKillCount = 0;
    int mummyKillCount = 0;
    int headWalkStepCount = 0;
    int undoCount = 0;
    int reviveCount = 0;
    std::vector<PlayerLevelData> levelData;
    // Provider identifiers of the achievements the desktop's own game services hold as complete.
    // Written only when there is one, so a record without any keeps its earlier form.
    std::vector<std::string> achievements;

    bool operator==(const PlayerData&) const = default;

    // The record of a first run with p_levelCount levels: only the first one unlocked.
    static PlayerData firstRun(int p_levelCount);

    std::string toJson() const;
    // nullopt when p_text is not a JSON object or has no "levelData" list. Unknown keys are
    // ignored; absent keys keep the first-run value, and so do mistyped ones, with a warning.
    static std::optional<PlayerData> fromJson(const std::string& p_text);

    // Sets the cross flag of the current level's entry; no save.
    void setCurrentCross(bool p_collected);
};

// Loads, keeps and saves the one progress record in the stored settings. The caller applies the
// side effects on the catalogue (its current index) and on the audio manager (the two flags).
class PlayerDataStore {
public:
    static constexpr const char* PLAYER_DATA = "PLAYER_DATA_1.0";
    // Where a stored record that cannot be read is kept before a fresh one replaces it.
    // The first copy goes here, later ones under PLAYER_DATA_UNREADABLE.2, .3 and so on.
    static constexpr const char* PLAYER_DATA_UNREADABLE = "PLAYER_DATA_1.0.unreadable";

    explicit PlayerDataStore(StoredSettings& p_settings) : m_settings(p_settings) {}

    // Start-up load for a catalogue of p_levelCount levels. Afterwards entry 0 is unlocked, the
    // list covers the catalogue and currentLevel lies in [0, count - 1] (0 for an empty catalogue).
    void load(int p_levelCount);
    void save();

    // Accepts an unlocked entry: currentLevel = p_level and save. True when accepted; the caller
    // then sets the catalogue's current index.
    bool setCurrentLevel(int p_level);
    // Set the flag and save; the caller applies it to the audio manager.
    void setPlayMusic(bool p_isOn);
    void setPlaySound(bool p_isOn);
    void setCurrentCross(bool p_collected) { m_playerData.setCurrentCross(p_collected); }

    PlayerData& playerData() { return m_playerData; }
    const PlayerData& playerData() const { return m_playerData; }

private:
    // Moves an unreadable record to the first free kept-aside key and tells the player.
    void keepAside();

    StoredSettings& m_settings;
    PlayerData m_playerData;
};

} // namespace cv
