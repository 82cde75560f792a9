#include "platform/sdl/PlayLoop.h"
#include "platform/web/BrowserPage.h"

#include <emscripten.h>

#include <memory>

namespace cv {

namespace {

struct Frames {
    std::function<bool()> frame;
    bool drawnOnce = false;
    // The test page times the frames.
    bool timed = BrowserPage::testMode();
};

void step(void* p_frames) {
    auto* l_frames = static_cast<Frames*>(p_frames);
    const double l_start = emscripten_get_now();
    const bool l_going = l_frames->frame();
    if (l_frames->timed) BrowserPage::frameWorked(emscripten_get_now() - l_start);
    if (!l_frames->drawnOnce) {
        l_frames->drawnOnce = true;
        BrowserPage::firstFrameDrawn();
    }
    if (l_going) return;
    emscripten_cancel_main_loop();
    // The game is over: take the frames back from the page and let them go.
    std::unique_ptr<Frames> l_owned(l_frames);
}

} // namespace

void runFrames(std::function<bool()> p_frame, bool) {
    // The page owns the frames from here on; each animation frame draws one. The browser paces
    // them, and a hidden tab gets none.
    auto l_frames = std::make_unique<Frames>(Frames{std::move(p_frame)});
    emscripten_set_main_loop_arg(step, l_frames.release(), 0, 0);
}

} // namespace cv
