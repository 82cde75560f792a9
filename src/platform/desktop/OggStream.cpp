/*
 * Plays a Vorbis file through two stages: decodeMore() puts decoded 16-bit samples into an SDL
 * converter, and read() takes them out in the mixer's format. The converter holds what one read
 * leaves over for the next.
 */
#include "platform/desktop/OggStream.h"

#include <vorbis/vorbisfile.h>

#include <cstring>

namespace cv {

struct OggStream::File {
    OggVorbis_File vorbis;
    ~File() { ov_clear(&vorbis); }
};

std::unique_ptr<OggStream> OggStream::open(const std::filesystem::path& p_file, int p_rate, SDL_AudioFormat p_format,
                                           int p_channels) {
    // The File starts zeroed, so its destructor can run ov_clear even when the file never opened.
    auto l_file = std::make_unique<File>();
    if (ov_fopen(p_file.string().c_str(), &l_file->vorbis) != 0) return nullptr;
    const vorbis_info* l_info = ov_info(&l_file->vorbis, -1);
    if (!l_info) return nullptr;
    SDL_AudioStream* l_converter =
        SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(l_info->channels), static_cast<int>(l_info->rate), p_format,
                           static_cast<Uint8>(p_channels), p_rate);
    if (!l_converter) return nullptr;
    return std::unique_ptr<OggStream>(new OggStream(std::move(l_file), l_converter));
}

OggStream::OggStream(std::unique_ptr<File> p_file, SDL_AudioStream* p_converter)
    : m_file(std::move(p_file)), m_converter(p_converter) {}

OggStream::~OggStream() { SDL_FreeAudioStream(m_converter); }

bool OggStream::decodeMore() {
    char l_block[4096];
    int l_section = 0;
    const int l_bigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0;
    // Two bytes per sample, signed, in the machine's own order: this must match the AUDIO_S16SYS
    // given to the converter.
    long l_got = ov_read(&m_file->vorbis, l_block, sizeof l_block, l_bigEndian, 2, 1, &l_section);
    if (l_got > 0) {
        m_emptySinceLoop = false;
        return SDL_AudioStreamPut(m_converter, l_block, static_cast<int>(l_got)) == 0;
    }
    // A gap in the data is skipped; at the end a looping clip starts again.
    if (l_got == OV_HOLE) return true;
    if (l_got == 0 && m_loop && !m_emptySinceLoop && ov_pcm_seek(&m_file->vorbis, 0) == 0) {
        // If the next read again gives nothing, the clip ends here instead of seeking for ever.
        m_emptySinceLoop = true;
        return true;
    }
    // Releases samples the converter holds back for resampling, so the tail is not lost.
    SDL_AudioStreamFlush(m_converter);
    return false;
}

void OggStream::read(Uint8* p_out, int p_bytes) {
    bool l_more = true;
    while (l_more && SDL_AudioStreamAvailable(m_converter) < p_bytes) l_more = decodeMore();
    int l_got = SDL_AudioStreamGet(m_converter, p_out, p_bytes);
    if (l_got < 0) l_got = 0;
    // Asked for 4096 bytes with 1000 left, it zeroes the other 3096 and marks the end.
    if (l_got < p_bytes) {
        std::memset(p_out + l_got, 0, static_cast<size_t>(p_bytes - l_got));
        m_finished = true;
    }
}

} // namespace cv
