/*
 * Plays the game from the command line: the arguments are parsed, a window is opened, the engine,
 * settings, audio and session are built as locals, and one loop turns input into a game step, a
 * drawn scene and a present. A session that fails to start does not end the command; the loop goes
 * on without stepping the engine and shows the error until the player leaves. Later locals refer
 * to earlier ones, so the order of the declarations is also what makes teardown work. The result
 * is 2 for bad arguments, 1 for a missing window, a failed start or an unwritten screenshot, and
 * otherwise 0.
 */
#include "platform/sdl/PlayCommand.h"

#include "app/ApplicationController.h"
#include "app/ComponentTypes.h"
#include "app/ContentFolder.h"
#include "app/PlaySession.h"
#include "core/Engine.h"
#include "core/FileSettings.h"
#include "core/Log.h"
#include "platform/desktop/CurlHttpFetcher.h"
#include "platform/sdl/DeviceInput.h"
#include "platform/sdl/SdlNativeBridge.h"
#include "platform/sdl/MessageFont.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlAudioOutput.h"
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <iostream>
#include <optional>

namespace cv {

namespace {

// Both the pace of a normal run and the step of a counted one; a frame has 33.3 ms.
constexpr double FPS = 30.0;
// How long a notice about the saves stays over the game.
constexpr double NOTICE_SECONDS = 12.0;

// Negative numbers mean "not given", which is why parse() refuses them from the player.
struct PlayOptions {
    std::optional<std::filesystem::path> levelFile;
    int levelIndex = -1;
    // Zero or more makes a counted run; --frames 0 still runs one frame, because the count is
    // checked after it is raised.
    long frames = -1;
    // Written on the last frame of a counted run, so it takes effect together with --frames.
    std::optional<std::filesystem::path> screenshot;
};

// The whole text must be the number: "12" passes, while "12a", an empty text and a value too large
// for long fail. "-3" passes here and is left to the caller.
bool parseNumber(const std::string& p_text, long& p_out) {
    auto [l_end, l_error] = std::from_chars(p_text.data(), p_text.data() + p_text.size(), p_out);
    return l_error == std::errc() && l_end == p_text.data() + p_text.size();
}

// Reads from left to right, a repeated option replacing the earlier one. Each nullopt comes with
// p_error filled in.
std::optional<PlayOptions> parse(const std::vector<std::string>& p_args, std::string& p_error) {
    PlayOptions l_options;
    for (size_t i = 0; i < p_args.size(); ++i) {
        const std::string& l_arg = p_args[i];
        // Steps i past the value so the loop does not read it as an argument of its own. The value
        // is taken as it stands: in "--level --frames" the text is "--frames", which then fails as
        // a number.
        auto l_value = [&]() -> std::optional<std::string> {
            if (i + 1 >= p_args.size()) {
                p_error = l_arg + " needs a value";
                return std::nullopt;
            }
            return p_args[++i];
        };
        if (l_arg == "--level" || l_arg == "--frames") {
            auto l_text = l_value();
            long l_number = 0;
            if (!l_text) return std::nullopt;
            if (!parseNumber(*l_text, l_number) || l_number < 0) {
                p_error = l_arg + " needs a whole number, not " + *l_text;
                return std::nullopt;
            }
            if (l_arg == "--level") l_options.levelIndex = static_cast<int>(l_number);
            else l_options.frames = l_number;
        } else if (l_arg == "--screenshot") {
            auto l_file = l_value();
            if (!l_file) return std::nullopt;
            l_options.screenshot = *l_file;
        } else if (!l_arg.empty() && l_arg[0] == '-') {
            // Known options were matched above, so a level file whose name starts with a dash has
            // to be given with a folder, as in ./-name.
            p_error = "unknown option " + l_arg;
            return std::nullopt;
        } else if (!l_options.levelFile) {
            l_options.levelFile = l_arg;
        } else {
            p_error = "only one level file can be played at a time";
            return std::nullopt;
        }
    }
    return l_options;
}

// A band across the top of the window with p_text on it, in the font that needs no art.
void drawNotice(SDL_Renderer* p_renderer, const std::string& p_text) {
    int l_w = 0, l_h = 0;
    SDL_GetRendererOutputSize(p_renderer, &l_w, &l_h);
    // On a 1280x720 output the scale is 2 and the margin 12, so a line has 1256 pixels and holds
    // 104 glyphs of 12 pixels. A text of 200 characters is then given 3 lines and a band 84 pixels
    // high.
    const int l_scale = std::max(1, l_h / 360);
    const int l_margin = l_scale * 6;
    const int l_lineWidth = l_w - 2 * l_margin;
    const int l_perLine = std::max(1, l_lineWidth / ((MessageFont::GLYPH_W + 1) * l_scale));
    // An estimate, since the band must be painted before the text that lies on it: one line for
    // the remainder of the division and one to spare for wrapping.
    const int l_lines = static_cast<int>(p_text.size()) / l_perLine + 2;
    SDL_Rect l_band{0, 0, l_w, l_lines * (MessageFont::GLYPH_H + 3) * l_scale + 2 * l_margin};
    SDL_SetRenderDrawBlendMode(p_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(p_renderer, 12, 10, 20, 225);
    SDL_RenderFillRect(p_renderer, &l_band);
    MessageFont::draw(p_renderer, p_text, l_margin, l_margin, l_scale, l_lineWidth, SDL_Color{240, 220, 170, 255});
}

} // namespace

int runPlayCommand(const std::vector<std::string>& p_args) {
    std::string l_error;
    std::optional<PlayOptions> l_options = parse(p_args, l_error);
    if (!l_options) {
        std::cerr << "cryptvigil play: " << l_error << "\n";
        return 2;
    }
    // Declared first and so destroyed last: l_renderer keeps the SDL_Renderer this window hands
    // out.
    SdlWindow l_window;
    if (!l_window.open("Cryptvigil 2", &l_error)) {
        std::cerr << "cryptvigil play: " << l_error << "\n";
        return 1;
    }
    std::filesystem::path l_content = contentFolder();
    SdlAudioOutput l_audio(l_content / "audio");
    Engine l_engine(l_content);
    registerGameComponents(l_engine.resources().components());
    FileSettings l_settings(preferencesFolder() / "settings.json");
    SdlNativeBridge l_bridge;
    CurlHttpFetcher l_fetcher;
    // The session is handed references and pointers to the locals above, which must therefore
    // outlive it.
    PlaySession l_session(l_engine, l_settings, l_audio, {&l_bridge, &l_fetcher, preferencesFolder().string()});
    l_session.application().object().addComponent<HttpDelivery>(l_fetcher);
    bool l_playing = l_session.start(l_options->levelFile, l_options->levelIndex, &l_error);
    if (!l_playing) std::cerr << "cryptvigil play: " << l_error << "\n";
    // Saves that could not be read or cannot be written: the player is told once, at the start.
    std::string l_notice;
    for (const std::string& l_text : l_settings.takeNotices()) l_notice += (l_notice.empty() ? "" : " ") + l_text;
    long l_noticeFrames = l_notice.empty() ? 0 : static_cast<long>(NOTICE_SECONDS * FPS);

    SceneRenderer l_renderer(l_window.renderer(), l_engine);
    DeviceInput l_input;
    const bool l_fixedFrames = l_options->frames >= 0;
    const Uint64 l_frequency = SDL_GetPerformanceFrequency();
    Uint64 l_last = SDL_GetPerformanceCounter();
    long l_frame = 0;
    bool l_running = true;
    bool l_exposed = true;
    int l_status = l_playing ? 0 : 1;
    while (l_running) {
        const Uint64 l_frameStart = SDL_GetPerformanceCounter();
        SDL_Event l_event;
        while (SDL_PollEvent(&l_event)) {
            if (l_event.type == SDL_QUIT) l_running = false;
            else if (l_event.type == SDL_WINDOWEVENT) {
                l_input.handle(l_event);
                l_exposed = true;
            } else if (l_event.type == SDL_CONTROLLERDEVICEADDED) SDL_GameControllerOpen(l_event.cdevice.which);
            else l_input.handle(l_event);
        }
        // Runs once the event queue is empty and before the checks below, which read what it
        // writes into the engine's input.
        l_input.fillFrame(l_engine.input());
        if (l_input.takeFullscreenToggle()) l_window.toggleFullscreen();
        if (l_engine.input().undoPressed) l_session.undo();
        // While the game runs, Back belongs to its screens.
        if (l_engine.input().backPressed && !l_playing) l_running = false;
        if (l_playing && l_session.application().quitRequested()) l_running = false;

        // A counted run steps by 1/30 second whatever the clock says, so its game time does not
        // depend on the machine's speed.
        double l_dt = l_fixedFrames ? 1.0 / FPS : static_cast<double>(l_frameStart - l_last) / l_frequency;
        l_last = l_frameStart;
        if (l_playing) l_engine.frame(l_dt);
        ++l_frame;
        bool l_last_frame = l_fixedFrames && l_frame >= l_options->frames;
        // The notice and the message are painted straight onto the output, so the scene must be
        // copied afresh under them; otherwise the translucent band would be blended over itself.
        bool l_drew = l_renderer.draw(l_exposed || l_last_frame || !l_playing || l_noticeFrames > 0);
        l_exposed = false;
        if (l_noticeFrames > 0) {
            drawNotice(l_window.renderer(), l_notice);
            // Once it is gone the frame under it is drawn again.
            if (--l_noticeFrames == 0) l_exposed = true;
        }
        if (!l_playing) {
            int l_w = 0, l_h = 0;
            SDL_GetRendererOutputSize(l_window.renderer(), &l_w, &l_h);
            int l_scale = std::max(2, l_h / 240);
            int l_used = MessageFont::draw(l_window.renderer(), l_error, l_scale * 8, l_scale * 8, l_scale,
                                           l_w - l_scale * 16, SDL_Color{230, 210, 160, 255});
            MessageFont::draw(l_window.renderer(), "Press Escape or close the window to quit.", l_scale * 8,
                              l_scale * 12 + l_used, l_scale, l_w - l_scale * 16, SDL_Color{150, 150, 170, 255});
        }
        // Taken before the present, after which SDL no longer guarantees what the back buffer
        // holds.
        if (l_last_frame && l_options->screenshot && !l_window.saveScreenshot(*l_options->screenshot, &l_error)) {
            std::cerr << "cryptvigil play: cannot write " << l_options->screenshot->string() << ": " << l_error << "\n";
            l_status = 1;
        }
        if (l_drew) SDL_RenderPresent(l_window.renderer());
        if (l_last_frame) break;
        if (!l_fixedFrames) {
            // Pace by sleeping; an idle level must cost next to nothing.
            double l_spent = static_cast<double>(SDL_GetPerformanceCounter() - l_frameStart) / l_frequency;
            // A frame that took 10 ms leaves 23.3 ms and sleeps 23. Less than a millisecond is not
            // worth a sleep.
            double l_left = 1.0 / FPS - l_spent;
            if (l_left > 0.001) SDL_Delay(static_cast<Uint32>(l_left * 1000.0));
        }
    }
    Log::summariseRepeats();
    return l_status;
}

} // namespace cv
