// A level file decoded, built and played for a few letters, as the game would.
// Input: the level text, optionally followed by a NUL byte and the letters to play.

#include "cli/Simulation.h"
#include "core/Log.h"
#include "levels/Level.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {
// Big levels are legal but make every run slow; the decoder still sees them.
constexpr long MAX_BUILT_CELLS = 2000;
constexpr std::size_t MAX_LETTERS = 8;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* p_data, std::size_t p_size) {
    cv::Log::setQuiet(true);
    std::string l_input(reinterpret_cast<const char*>(p_data), p_size);
    std::size_t l_split = l_input.find('\0');
    std::string l_text = l_input.substr(0, l_split);
    std::string l_letters = l_split == std::string::npos ? "" : l_input.substr(l_split + 1, MAX_LETTERS);

    cv::Level l_level;
    if (!l_level.decode(l_text)) return 0;
    if (static_cast<long>(l_level.width) * l_level.height > MAX_BUILT_CELLS) return 0;

    // One per input: the log keeps its captures per thread, and a simulation kept past main would
    // hand its capture back after the thread's log is gone.
    cv::Simulation l_sim(CRYPTVIGIL_CONTENT_DIR);
    if (!l_sim.load(l_text, "fuzz")) return 0;
    l_sim.runUntilSettled();
    l_sim.runScript(l_letters);
    return 0;
}
