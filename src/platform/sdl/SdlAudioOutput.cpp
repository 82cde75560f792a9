/*
 * Plays sound through SDL_mixer: fixed sources hold one channel or the music stream each, while
 * one-shots take whichever unreserved channel is free. A source's play() first tries to stream an
 * Ogg clip; otherwise it plays a chunk decoded whole and cached by the output. A streamed channel
 * really loops a silent chunk, and an effect on the mixer's thread overwrites that silence with
 * decoded sound. The sources keep a reference to the output and check isOpen() before using the
 * mixer, so with no device the calls do nothing.
 */
#include "platform/sdl/SdlAudioOutput.h"

#include "core/Log.h"
#ifndef __EMSCRIPTEN__
#include "platform/desktop/OggStream.h"
#endif

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace cv {

#ifdef __EMSCRIPTEN__
// The browser decodes its long clips whole: no stream is ever opened there.
class OggStream {
public:
    // Lets isPlaying() compile; m_stream stays null in the browser, so this is not reached.
    bool finished() const { return true; }
};
#endif

namespace {
// Out-of-range volumes are clamped first: 0.5 gives 64 of 128, and 1.7 gives 128.
int mixVolume(float p_volume) { return static_cast<int>(std::lround(std::clamp(p_volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

#ifndef __EMSCRIPTEN__
// The mixer's thread asks for the next stretch of the clip here.
void readStream(int, void* p_buffer, int p_bytes, void* p_stream) {
    static_cast<OggStream*>(p_stream)->read(static_cast<Uint8*>(p_buffer), p_bytes);
}
#endif
} // namespace

SdlAudioSource::SdlAudioSource(SdlAudioOutput& p_output, int p_channel) : m_output(p_output), m_channel(p_channel) {}

// The channel stops before the stream it reads goes.
SdlAudioSource::~SdlAudioSource() { stop(); }

void SdlAudioSource::setClip(const std::string& p_clip) {
    // Setting the same clip again leaves it playing; a different one stops the channel, because
    // the open stream belongs to the old clip.
    if (p_clip == m_clip) return;
    stop();
    m_clip = p_clip;
}

// Returns true when the clip has been dealt with, even by a failed open, and false when play()
// should fall back to a decoded chunk.
bool SdlAudioSource::playStreamed() {
#ifndef __EMSCRIPTEN__
    // The size test keeps size() - 4 from wrapping below zero. The match is case-sensitive:
    // "rain.ogg" streams, "rain.OGG" does not.
    if (m_clip.size() < 4 || m_clip.compare(m_clip.size() - 4, 4, ".ogg") != 0 || !m_output.silence()) return false;
    // Halting the channel also takes the old stream's reader off it.
    Mix_HaltChannel(m_channel);
    m_stream.reset();
    int l_rate = 0, l_channels = 0;
    Uint16 l_format = 0;
    // The effect writes straight into the mixer's buffer, so the stream must deliver the device's
    // own rate, format and channel count.
    if (Mix_QuerySpec(&l_rate, &l_format, &l_channels) == 0) return false;
    m_stream = OggStream::open(m_output.fileFor(m_clip), l_rate, l_format, l_channels);
    if (!m_stream) {
        Log::warning("Could not load sound " + m_clip + ": not an Ogg Vorbis file");
        return true;
    }
    m_stream->setLoop(m_loop);
    Mix_RegisterEffect(m_channel, readStream, nullptr, m_stream.get());
    Mix_Volume(m_channel, mixVolume(m_volume));
    // The silence repeats forever whatever m_loop says; the stream itself handles looping.
    Mix_PlayChannel(m_channel, m_output.silence(), -1);
    return true;
#else
    return false;
#endif
}

void SdlAudioSource::play() {
    if (!m_output.isOpen() || m_clip.empty() || m_clip.find("..") != std::string::npos) return;
    if (playStreamed()) return;
    Mix_Chunk* l_chunk = m_output.chunk(m_clip);
    if (!l_chunk) return;
    Mix_HaltChannel(m_channel);
    Mix_Volume(m_channel, mixVolume(m_volume));
    // The last argument counts repeats, so 0 plays the chunk once.
    Mix_PlayChannel(m_channel, l_chunk, m_loop ? -1 : 0);
}

void SdlAudioSource::stop() {
    if (m_output.isOpen()) Mix_HaltChannel(m_channel);
    m_stream.reset();
}

void SdlAudioSource::pause() {
    if (m_output.isOpen() && Mix_Playing(m_channel)) Mix_Pause(m_channel);
}

void SdlAudioSource::resume() {
    if (m_output.isOpen() && Mix_Paused(m_channel)) Mix_Resume(m_channel);
}

void SdlAudioSource::setVolume(float p_volume) {
    m_volume = p_volume;
    if (m_output.isOpen()) Mix_Volume(m_channel, mixVolume(p_volume));
}

bool SdlAudioSource::isPlaying() const {
    // Mix_Playing stays true for a paused channel, and for a stream past its end because the
    // silence goes on looping, so both are ruled out separately.
    return m_output.isOpen() && Mix_Playing(m_channel) && !Mix_Paused(m_channel) && !(m_stream && m_stream->finished());
}

SdlMusicSource::~SdlMusicSource() {
    if (m_music) {
        Mix_HaltMusic();
        Mix_FreeMusic(m_music);
    }
}

void SdlMusicSource::setClip(const std::string& p_clip) {
    if (p_clip == m_clip) return;
    stop();
    if (m_music) Mix_FreeMusic(m_music);
    m_music = nullptr;
    m_clip = p_clip;
}

void SdlMusicSource::play() {
    if (!m_output.isOpen() || m_clip.empty() || m_clip.find("..") != std::string::npos) return;
    // The loaded music survives stop(), so playing it again needs no reload; setClip() frees it.
    if (!m_music) m_music = Mix_LoadMUS(m_output.fileFor(m_clip).string().c_str());
    if (!m_music) {
        Log::warning("Could not load music " + m_clip + ": " + Mix_GetError());
        return;
    }
    Mix_VolumeMusic(mixVolume(m_volume));
    // Unlike a channel's repeat count, this counts plays: 1 means once.
    Mix_PlayMusic(m_music, m_loop ? -1 : 1);
}

void SdlMusicSource::stop() {
    if (m_output.isOpen()) Mix_HaltMusic();
}

void SdlMusicSource::pause() {
    if (m_output.isOpen() && Mix_PlayingMusic()) Mix_PauseMusic();
}

void SdlMusicSource::resume() {
    if (m_output.isOpen() && Mix_PausedMusic()) Mix_ResumeMusic();
}

void SdlMusicSource::setVolume(float p_volume) {
    m_volume = p_volume;
    if (m_output.isOpen()) Mix_VolumeMusic(mixVolume(p_volume));
}

bool SdlMusicSource::isPlaying() const {
    return m_output.isOpen() && m_music && Mix_PlayingMusic() && !Mix_PausedMusic();
}

SdlAudioOutput::SdlAudioOutput(std::filesystem::path p_audioDir) : m_audioDir(std::move(p_audioDir)) {
    // Made before the device is opened, so the sources exist even when the constructor returns
    // early.
    m_sources[static_cast<size_t>(AudioSourceRole::Music)] = std::make_unique<SdlMusicSource>(*this);
    m_sources[static_cast<size_t>(AudioSourceRole::TitleAmbience)] = std::make_unique<SdlAudioSource>(*this, 0);
    m_sources[static_cast<size_t>(AudioSourceRole::HeartbeatAmbience)] = std::make_unique<SdlAudioSource>(*this, 1);
    m_sources[static_cast<size_t>(AudioSourceRole::MonsterLoop)] = std::make_unique<SdlAudioSource>(*this, 2);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warning(std::string("No audio: ") + SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::warning(std::string("No audio device, playing silently: ") + Mix_GetError());
        return;
    }
    m_open = true;
    Mix_AllocateChannels(m_channels);
    // Keeps one-shots, which ask for channel -1, off the first channels, where the fixed sources
    // play.
    Mix_ReserveChannels(RESERVED_CHANNELS);
    m_silentBytes.assign(4096, 0);
    // The chunk points at m_silentBytes without copying, so that buffer must not be resized or
    // freed while the chunk is in use.
    m_silence.reset(Mix_QuickLoad_RAW(m_silentBytes.data(), static_cast<Uint32>(m_silentBytes.size())));
}

SdlAudioOutput::~SdlAudioOutput() {
    // Sources go first, while the mixer is still open, so they can halt their channels and free
    // their music. Chunks are then freed only after every channel has stopped.
    m_sources = {};
    if (m_open) {
        Mix_HaltChannel(-1);
        m_chunks.clear();
        m_silence.reset();
        Mix_CloseAudio();
    }
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioOutput::chunk(const std::string& p_clip) {
    if (!m_open || p_clip.empty()) return nullptr;
    auto l_it = m_chunks.find(p_clip);
    // May return null for a clip that failed earlier, without another warning.
    if (l_it != m_chunks.end()) return l_it->second.get();
    Mix_Chunk* l_chunk = nullptr;
    if (p_clip.find("..") == std::string::npos) l_chunk = Mix_LoadWAV((m_audioDir / p_clip).string().c_str());
    if (!l_chunk) Log::warning("Could not load sound " + p_clip + ": " + Mix_GetError());
    // Remember failures too, so a missing clip is reported once.
    m_chunks[p_clip].reset(l_chunk);
    return l_chunk;
}

void SdlAudioOutput::playOneShot(const std::string& p_clip, float p_volume) {
    Mix_Chunk* l_chunk = chunk(p_clip);
    if (!l_chunk) return;
    int l_channel = Mix_PlayChannel(-1, l_chunk, 0);
    if (l_channel < 0) {
        // Every voice is busy: add more rather than cut a sound.
        m_channels *= 2;
        Mix_AllocateChannels(m_channels);
        l_channel = Mix_PlayChannel(-1, l_chunk, 0);
    }
    // A channel keeps its volume from the previous sound, so it is set for each one-shot, once the
    // mixer has picked the channel.
    if (l_channel >= 0) Mix_Volume(l_channel, mixVolume(p_volume));
}

} // namespace cv
