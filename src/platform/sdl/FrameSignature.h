#pragma once

#include <cstdint>
#include <string>

namespace cv {

// What a frame will look like, folded into 64 bits (FNV-1a over the values that reach the screen),
// so a frame that would look exactly like the last one need not be drawn.
class FrameSignature {
public:
    template <typename T>
    void add(const T& p_value) {
        const auto* l_bytes = reinterpret_cast<const unsigned char*>(&p_value);
        for (size_t i = 0; i < sizeof(T); ++i) m_hash = (m_hash ^ l_bytes[i]) * 1099511628211ull;
    }
    void add(const std::string& p_text) {
        for (unsigned char l_c : p_text) m_hash = (m_hash ^ l_c) * 1099511628211ull;
        add(p_text.size());
    }
    std::uint64_t value() const { return m_hash; }

private:
    std::uint64_t m_hash = 14695981039346656037ull;
};

} // namespace cv
