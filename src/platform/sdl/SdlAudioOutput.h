#pragma once

#include "audio/AudioOutput.h"

#include <SDL_mixer.h>

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace cv {

class OggStream;
class SdlAudioOutput;

// One of the long-lived sources, on a reserved mixer channel of its own. On the desktop an Ogg clip
// (the ambiences) is decoded as it plays rather than whole.
class SdlAudioSource final : public AudioSource {
public:
    SdlAudioSource(SdlAudioOutput& p_output, int p_channel);
    ~SdlAudioSource() override;
    void setClip(const std::string& p_clip) override;
    const std::string& clip() const override { return m_clip; }
    void play() override;
    void stop() override;
    void pause() override;
    void resume() override;
    void setVolume(float p_volume) override;
    float volume() const override { return m_volume; }
    bool isPlaying() const override;
    void setLoop(bool p_loop) override { m_loop = p_loop; }

private:
    bool playStreamed();

    SdlAudioOutput& m_output;
    int m_channel;
    std::string m_clip;
    float m_volume = 1.0f;
    bool m_loop = true;
    std::unique_ptr<OggStream> m_stream;
};

// The music source streams its clip from disk (SDL_mixer's one music stream), so a long piece costs
// no decoding up front.
class SdlMusicSource final : public AudioSource {
public:
    SdlMusicSource(SdlAudioOutput& p_output) : m_output(p_output) {}
    ~SdlMusicSource() override;
    void setClip(const std::string& p_clip) override;
    const std::string& clip() const override { return m_clip; }
    void play() override;
    void stop() override;
    void pause() override;
    void resume() override;
    void setVolume(float p_volume) override;
    float volume() const override { return m_volume; }
    bool isPlaying() const override;
    void setLoop(bool p_loop) override { m_loop = p_loop; }

private:
    SdlAudioOutput& m_output;
    std::string m_clip;
    Mix_Music* m_music = nullptr;
    float m_volume = 1.0f;
    bool m_loop = true;
};

// Plays through SDL_mixer. Without an audio device it stays silent and says so once.
class SdlAudioOutput final : public AudioOutput {
public:
    explicit SdlAudioOutput(std::filesystem::path p_audioDir);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    // Every clip loads when first played: decoding all the effects ahead would double the game's
    // memory and its start-up time, and one effect decodes in well under a frame.
    void prepare(const std::string&) override {}
    void playOneShot(const std::string& p_clip, float p_volume) override;
    AudioSource& source(AudioSourceRole p_role) override { return *m_sources[static_cast<size_t>(p_role)]; }

    bool isOpen() const { return m_open; }
    Mix_Chunk* chunk(const std::string& p_clip);
    // A looping stretch of silence for a channel whose sound an effect writes.
    Mix_Chunk* silence() const { return m_silence.get(); }
    std::filesystem::path fileFor(const std::string& p_clip) const { return m_audioDir / p_clip; }

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* p_chunk) const { Mix_FreeChunk(p_chunk); }
    };
    static constexpr int RESERVED_CHANNELS = 3;

    std::filesystem::path m_audioDir;
    bool m_open = false;
    int m_channels = 32;
    std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> m_chunks;
    std::vector<Uint8> m_silentBytes;
    std::unique_ptr<Mix_Chunk, ChunkDeleter> m_silence;
    std::array<std::unique_ptr<AudioSource>, 4> m_sources;
};

} // namespace cv
