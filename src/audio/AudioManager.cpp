/*
 * Finds sound entries by key and plays them through the output, either as overlapping one-shots or
 * on the single music source. The table and the output may arrive in either order, because both
 * setters end in prepareOutput(), which waits for the output. Until then the source pointers are
 * null, which is why the playback methods test them. The two switches are read when a sound is
 * asked for: one covers music and the title ambience, the other effects and the heartbeat. Level
 * and menu music change through a timed cross-fade.
 */
#include "audio/AudioManager.h"

#include "core/Format.h"
#include "core/JsonRead.h"
#include "core/Log.h"
#include "core/Resources.h"
#include "core/Tweens.h"

#include <nlohmann/json.hpp>

namespace cv {

void AudioManager::configure(const nlohmann::json& p_settings) {
    Component::configure(p_settings);
    loadTable(engine().resources(), json::stringOr(p_settings, "table", DEFAULT_SOUND_TABLE));
}

void AudioManager::setOutput(AudioOutput& p_output) {
    m_output = &p_output;
    m_musicSource = &p_output.source(AudioSourceRole::Music);
    m_titleAmbient = &p_output.source(AudioSourceRole::TitleAmbience);
    m_heartBeatAmbient = &p_output.source(AudioSourceRole::HeartbeatAmbience);
    prepareOutput();
}

void AudioManager::loadTable(Resources& p_resources, const std::string& p_resourcePath) {
    setTable(*loadSoundTable(p_resources, p_resourcePath));
}

// Copies the entries into m_storage. findEntry() returns pointers into that vector, so they must
// not be kept across a call to this.
void AudioManager::setTable(const SoundTable& p_table) {
    m_storage = p_table.sounds;
    m_gameplayMusic = p_table.gameplayMusic;
    m_egyptMusic = p_table.egyptMusic;
    m_menuMusic = p_table.menuMusic;
    m_titleAmbientClip = p_table.titleAmbience;
    m_heartBeatClip = p_table.heartbeatAmbience;
    prepareOutput();
}

void AudioManager::prepareOutput() {
    // When the output comes first, the clip names are still empty and nothing is loaded. The later
    // setTable() runs this again with the real names.
    if (!m_output) return;
    for (const Audio& l_audio : m_storage) {
        if (!l_audio.clip.empty()) m_output->prepare(l_audio.clip);
        for (const std::string& l_clip : l_audio.randomClips) m_output->prepare(l_clip);
    }
    for (const std::string* l_clip : {&m_gameplayMusic, &m_egyptMusic, &m_menuMusic, &m_titleAmbientClip, &m_heartBeatClip})
        if (!l_clip->empty()) m_output->prepare(*l_clip);
    m_titleAmbient->setClip(m_titleAmbientClip);
    m_titleAmbient->setLoop(true);
    m_heartBeatAmbient->setClip(m_heartBeatClip);
    m_heartBeatAmbient->setLoop(true);
    // Start-up plays the music source before any screen asks for music; the menu's clip is the one it
    // will ask for first, so the first request needs no fade.
    if (m_musicSource->clip().empty()) m_musicSource->setClip(m_menuMusic);
    m_musicSource->setLoop(true);
}

// The first match wins, so a later entry with the same key is never reached by name.
const Audio* AudioManager::findEntry(const std::string& p_key) {
    for (const Audio& l_audio : m_storage)
        if (l_audio.key == p_key) return &l_audio;
    Log::warning(format("Couldn't play {0} because it does not exist!", p_key));
    return nullptr;
}

const std::string& AudioManager::pickClip(const Audio& p_audio) {
    if (p_audio.randomClips.empty()) return p_audio.clip;
    int l_count = static_cast<int>(p_audio.randomClips.size());
    return p_audio.randomClips[static_cast<size_t>(engine().random().range(0, l_count))];
}

void AudioManager::play(const std::string& p_key, int /*p_slot*/) {
    if (m_keyObserver) m_keyObserver(p_key);
    if (const Audio* l_audio = findEntry(p_key)) play(*l_audio);
}

// Music takes over the one music source at once, without a fade, and the entry's volume and loop
// flag replace those of the source. Anything else becomes a one-shot and leaves the music alone.
void AudioManager::play(const Audio& p_audio) {
    if (p_audio.type == AudioType::Music) {
        if (!m_playMusic || !m_musicSource) return;
        m_musicSource->setClip(pickClip(p_audio));
        m_musicSource->setVolume(p_audio.volume);
        m_musicSource->setLoop(p_audio.loop);
        m_musicSource->play();
        return;
    }
    if (!m_playSound || !m_output) return;
    m_output->playOneShot(pickClip(p_audio), p_audio.volume);
}

void AudioManager::playDistanceSound(const std::string& p_key, Vec2 p_ear, Vec2 p_point, int /*p_slot*/,
                                     float p_volumeScale) {
    if (m_keyObserver) m_keyObserver(p_key);
    // The entry's volume is folded into the scale, since the overload below works from the scale
    // alone.
    if (const Audio* l_audio = findEntry(p_key)) playDistanceSound(*l_audio, p_ear, p_point, l_audio->volume * p_volumeScale);
}

// Volume falls in a straight line with distance. At scale 1, a distance of 3 gives (12 - 3) / 12 =
// 0.75, and from 12 on nothing is played and no random clip is drawn.
void AudioManager::playDistanceSound(const Audio& p_audio, Vec2 p_ear, Vec2 p_point, float p_volumeScale) {
    if (!m_playSound || !m_output) return;
    float l_distance = distance(p_ear, p_point);
    if (l_distance >= SOUND_DIST_MAX) return;
    float l_volume = (SOUND_DIST_MAX - l_distance) * INV_SOUND_DIS_MAX * p_volumeScale;
    m_output->playOneShot(pickClip(p_audio), l_volume);
}

void AudioManager::setPlayMusic(bool p_isOn) {
    // The switch is set first because playTitleAmbient() and playMusic() both test it. Turning
    // music on plays the clip from its start, whereas unpauseMusic() continues from the paused
    // position.
    m_playMusic = p_isOn;
    if (p_isOn) {
        playTitleAmbient();
        playMusic();
    } else {
        stopTitleAmbient();
        pauseMusic();
    }
}

// Affects only sounds asked for from now on; a one-shot or heartbeat that is already sounding is
// not stopped here.
void AudioManager::setPlaySound(bool p_isOn) { m_playSound = p_isOn; }

void AudioManager::playMusic() {
    if (m_playMusic && m_musicSource) m_musicSource->play();
}

void AudioManager::stopMusic() {
    if (m_musicSource) m_musicSource->stop();
}

void AudioManager::pauseMusic() {
    if (m_musicSource) m_musicSource->pause();
}

void AudioManager::unpauseMusic() {
    if (m_playMusic && m_musicSource) m_musicSource->resume();
}

void AudioManager::playGameplayMusic(int p_levelIndex) {
    // The switch is tested here because crossFadeMusic() does not look at it. Level 11 still gets
    // the gameplay music and level 12 the Egyptian.
    if (m_playMusic) crossFadeMusic(p_levelIndex < FIRST_EGYPT_LEVEL ? m_gameplayMusic : m_egyptMusic);
}

void AudioManager::playMenuMusic() {
    if (m_playMusic) crossFadeMusic(m_menuMusic);
}

void AudioManager::playTitleAmbient() {
    if (m_playMusic && m_titleAmbient) m_titleAmbient->play();
}

void AudioManager::stopTitleAmbient() {
    if (m_titleAmbient) m_titleAmbient->stop();
}

void AudioManager::playHeartbeatAmbient() {
    if (m_playSound && m_heartBeatAmbient) m_heartBeatAmbient->play();
}

void AudioManager::stopHeartbeatAmbient() {
    if (m_heartBeatAmbient) m_heartBeatAmbient->stop();
}

void AudioManager::setMusicVolume(float p_volume) {
    // A volume given while the music is paused or stopped is dropped, not kept for later.
    if (m_musicSource && m_musicSource->isPlaying() && m_playMusic) m_musicSource->setVolume(p_volume);
}

// One source serves this role, so asking for a different clip stops the loop in progress. That can
// also happen on a repeated key if its entry picks among random clips.
AudioSource* AudioManager::loopSource(const std::string& p_key) {
    if (!m_output) return nullptr;
    const Audio* l_audio = findEntry(p_key);
    if (!l_audio) return nullptr;
    AudioSource& l_source = m_output->source(AudioSourceRole::MonsterLoop);
    l_source.setClip(pickClip(*l_audio));
    l_source.setLoop(true);
    l_source.setVolume(l_audio->volume);
    return &l_source;
}

void AudioManager::fadeMusicTo(float p_volume) {
    tweens::value(
        engine().tweens(), &object(), [this] { return m_musicSource ? m_musicSource->volume() : 0.0f; },
        [this](float p_v) {
            if (m_musicSource) m_musicSource->setVolume(p_v);
        },
        p_volume, MUSIC_FADE_SECONDS);
}

void AudioManager::crossFadeMusic(const std::string& p_clip) {
    if (!m_musicSource) return;
    // Asking for the clip already on the source causes no fade: it plays on undisturbed, or is
    // started if it was silent.
    if (m_musicSource->clip() == p_clip) {
        m_musicSource->setClip(p_clip);
        if (!m_musicSource->isPlaying()) m_musicSource->play();
        return;
    }
    fadeMusicTo(0.0f);
    // Two changes close together each run to the end; the later one sets the clip last.
    engine().tweens().delayedCall(
        MUSIC_FADE_SECONDS,
        [this, p_clip] {
            if (!m_musicSource) return;
            m_musicSource->setClip(p_clip);
            m_musicSource->play();
            fadeMusicTo(1.0f);
        },
        false, &object());
}

} // namespace cv
