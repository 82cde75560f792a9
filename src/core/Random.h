#pragma once

#include <cstdint>
#include <random>

namespace cv {

// The engine's random source. Seeded, so a headless run repeats exactly.
class Random {
public:
    explicit Random(uint32_t p_seed = 20261223u) : m_engine(p_seed) {}
    void seed(uint32_t p_seed) { m_engine.seed(p_seed); }
    // A whole number in [p_min, p_maxExclusive); p_min when the range is empty.
    int range(int p_min, int p_maxExclusive) {
        if (p_maxExclusive <= p_min) return p_min;
        return std::uniform_int_distribution<int>(p_min, p_maxExclusive - 1)(m_engine);
    }
    float value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(m_engine); }

private:
    std::mt19937 m_engine;
};

} // namespace cv
