/*
 * Makes no sound: it models a source as two flags, playing and paused, which are never both set,
 * and counts starts in play() but not in resume().
 */
#include "audio/RecordingAudioOutput.h"

namespace cv {

void RecordingAudioSource::setClip(const std::string& p_clip) {
    if (p_clip == m_clip) return;
    m_clip = p_clip;
    stop();
}

void RecordingAudioSource::play() {
    if (m_clip.empty()) return;
    m_playing = true;
    m_paused = false;
    ++m_startCount;
}

void RecordingAudioSource::stop() {
    m_playing = false;
    m_paused = false;
}

void RecordingAudioSource::pause() {
    if (!m_playing) return;
    m_playing = false;
    m_paused = true;
}

void RecordingAudioSource::resume() {
    if (!m_paused) return;
    m_playing = true;
    m_paused = false;
}

} // namespace cv
