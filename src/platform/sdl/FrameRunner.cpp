#include "platform/sdl/PlayLoop.h"

#include <SDL.h>

namespace cv {

void runFrames(std::function<bool()> p_frame, bool p_paced) {
    const double l_frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    for (;;) {
        const Uint64 l_start = SDL_GetPerformanceCounter();
        if (!p_frame()) return;
        if (!p_paced) continue;
        // Pace by sleeping; an idle level must cost next to nothing.
        double l_left = 1.0 / PlayLoop::FPS - static_cast<double>(SDL_GetPerformanceCounter() - l_start) / l_frequency;
        if (l_left > 0.001) SDL_Delay(static_cast<Uint32>(l_left * 1000.0));
    }
}

} // namespace cv
