#pragma once

#include "audio/AudioOutput.h"

#include <array>
#include <vector>

namespace cv {

class RecordingAudioSource : public AudioSource {
public:
    void setClip(const std::string& p_clip) override;
    const std::string& clip() const override { return m_clip; }
    void play() override;
    void stop() override;
    void pause() override;
    void resume() override;
    void setVolume(float p_volume) override { m_volume = p_volume; }
    float volume() const override { return m_volume; }
    bool isPlaying() const override { return m_playing; }
    void setLoop(bool p_loop) override { m_loop = p_loop; }

    bool isPaused() const { return m_paused; }
    bool loop() const { return m_loop; }
    // How often the source started from the beginning of a clip.
    int startCount() const { return m_startCount; }

private:
    std::string m_clip;
    float m_volume = 1.0f;
    bool m_playing = false;
    bool m_paused = false;
    bool m_loop = false;
    int m_startCount = 0;
};

// Keeps what would have been heard, for tests and the headless simulator.
class RecordingAudioOutput : public AudioOutput {
public:
    struct OneShot {
        std::string clip;
        float volume = 0.0f;
    };

    void prepare(const std::string& p_clip) override { m_prepared.push_back(p_clip); }
    void playOneShot(const std::string& p_clip, float p_volume) override { m_oneShots.push_back({p_clip, p_volume}); }
    RecordingAudioSource& source(AudioSourceRole p_role) override { return m_sources[static_cast<size_t>(p_role)]; }

    const std::vector<OneShot>& oneShots() const { return m_oneShots; }
    const std::vector<std::string>& prepared() const { return m_prepared; }
    // A long run clears the one-shots it has already looked at.
    void clearOneShots() { m_oneShots.clear(); }
    // Forgets everything, as for a fresh level.
    void clear() {
        m_oneShots.clear();
        m_prepared.clear();
    }

private:
    std::vector<OneShot> m_oneShots;
    std::vector<std::string> m_prepared;
    std::array<RecordingAudioSource, 4> m_sources;
};

} // namespace cv
