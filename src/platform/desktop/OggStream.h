#pragma once

#include <SDL.h>

#include <atomic>
#include <filesystem>
#include <memory>

namespace cv {

// An Ogg Vorbis file decoded a little at a time, as the mixer asks for it, into the mixer's own
// format: a long clip costs a few kilobytes rather than its whole length decoded.
class OggStream {
public:
    // Null when the file cannot be read as Ogg Vorbis.
    static std::unique_ptr<OggStream> open(const std::filesystem::path& p_file, int p_rate, SDL_AudioFormat p_format,
                                           int p_channels);
    ~OggStream();
    OggStream(const OggStream&) = delete;
    OggStream& operator=(const OggStream&) = delete;

    void setLoop(bool p_loop) { m_loop = p_loop; }
    // Fills p_bytes of p_out; past the end of a clip that does not loop, with silence.
    void read(Uint8* p_out, int p_bytes);
    // Read by the game while the mixer's thread plays it.
    bool finished() const { return m_finished; }

private:
    struct File;
    OggStream(std::unique_ptr<File> p_file, SDL_AudioStream* p_converter);
    // Decodes one block into the converter; false at the end of a clip that does not loop.
    bool decodeMore();

    std::unique_ptr<File> m_file;
    SDL_AudioStream* m_converter;
    bool m_loop = true;
    // Nothing decoded since the last jump back to the start: an empty clip must not loop for ever.
    bool m_emptySinceLoop = false;
    std::atomic<bool> m_finished = false;
};

} // namespace cv
