#pragma once

#include "audio/Audio.h"
#include "audio/AudioOutput.h"
#include "audio/SingletonBehaviour.h"
#include "audio/SoundTable.h"
#include "core/Math.h"

#include <functional>
#include <string>
#include <vector>

namespace cv {

class Resources;

// Plays the music, the two ambiences and every sound effect, gated by the music and sound switches.
class AudioManager : public SingletonBehaviour<AudioManager> {
public:
    static constexpr float SOUND_DIST_MAX = 12.0f;
    static constexpr float INV_SOUND_DIS_MAX = 0.0833333358f;
    // Levels from this index on are in Egypt and have its music.
    static constexpr int FIRST_EGYPT_LEVEL = 12;
    static constexpr float MUSIC_FADE_SECONDS = 1.0f;

    using KeyObserver = std::function<void(const std::string&)>;

    // Settings: "table", the sound table's resource path (default "audio/sounds.json").
    void configure(const nlohmann::json& p_settings) override;
    // The output must outlive the manager.
    void setOutput(AudioOutput& p_output);
    void loadTable(Resources& p_resources, const std::string& p_resourcePath = DEFAULT_SOUND_TABLE);
    void setTable(const SoundTable& p_table);
    // Sees every key asked for by name, whether or not it exists or sound is on.
    void setKeyObserver(KeyObserver p_observer) { m_keyObserver = std::move(p_observer); }

    void play(const std::string& p_key, int p_slot = 0);
    void play(const Audio& p_audio);
    void playDistanceSound(const std::string& p_key, Vec2 p_ear, Vec2 p_point, int p_slot = 0,
                           float p_volumeScale = 1.0f);
    // The entry's own volume is not applied here.
    void playDistanceSound(const Audio& p_audio, Vec2 p_ear, Vec2 p_point, float p_volumeScale = 1.0f);

    void setPlayMusic(bool p_isOn);
    void setPlaySound(bool p_isOn);
    bool isPlayingMusic() const { return m_playMusic; }
    bool isPlayingSound() const { return m_playSound; }

    void playMusic();
    void stopMusic();
    void pauseMusic();
    void unpauseMusic();
    void playGameplayMusic(int p_levelIndex);
    void playMenuMusic();
    void playTitleAmbient();
    void stopTitleAmbient();
    void playHeartbeatAmbient();
    void stopHeartbeatAmbient();
    void setMusicVolume(float p_volume);
    // The monster-loop source, looping the key's clip at the entry's volume; none without an output
    // or an entry. Starting and stopping it is the caller's, and so is the sound switch.
    AudioSource* loopSource(const std::string& p_key);
    // Fades the music out, switches clip and fades back in to full volume, over 2 s in all.
    void crossFadeMusic(const std::string& p_clip);

    const std::vector<Audio>& storage() const { return m_storage; }

private:
    // Warns when there is no entry.
    const Audio* findEntry(const std::string& p_key);
    const std::string& pickClip(const Audio& p_audio);
    void fadeMusicTo(float p_volume);
    // Puts the configured clips on the sources once both the table and the output are known.
    void prepareOutput();

    bool m_playMusic = true;
    bool m_playSound = true;
    std::vector<Audio> m_storage;
    AudioSource* m_musicSource = nullptr;
    AudioSource* m_titleAmbient = nullptr;
    AudioSource* m_heartBeatAmbient = nullptr;
    std::string m_gameplayMusic;
    std::string m_egyptMusic;
    std::string m_menuMusic;

    std::string m_titleAmbientClip;
    std::string m_heartBeatClip;
    AudioOutput* m_output = nullptr;
    KeyObserver m_keyObserver;
};

} // namespace cv
