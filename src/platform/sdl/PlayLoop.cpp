/*
 * Runs the game in a window one frame per call, leaving it to the caller when the next frame
 * comes. open() has to return true before frame() is used, because it creates the window, engine,
 * session, renderer and input that frame() follows without checking. A frame drains the events,
 * fills the engine's input, steps the game, then paints scene, hints, notice and message in that
 * order and presents them. While m_playing is false the engine stands still and m_error is shown
 * until the player leaves.
 */
#include "platform/sdl/PlayLoop.h"

#include "app/ApplicationController.h"
#include "app/ComponentTypes.h"
#include "app/ContentFolder.h"
#include "app/PlaySession.h"
#include "core/Engine.h"
#include "core/FileSettings.h"
#include "platform/sdl/DeviceInput.h"
#include "platform/sdl/MessageFont.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlAudioOutput.h"
#include "platform/sdl/SdlNativeBridge.h"
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <iostream>

namespace cv {

// Defined here, where the types that the header only declares are complete, as the unique_ptr
// members need.
PlayLoop::PlayLoop() = default;

PlayLoop::~PlayLoop() {
    // The session's objects talk to the engine and the audio output: it goes first.
    m_renderer.reset();
    // The other members follow after this body in reverse order of declaration, so the engine, the
    // audio and then the window outlast the session.
    m_session.reset();
}

// The session is given the address of p_fetcher, so the fetcher must outlive this object.
bool PlayLoop::open(const PlayOptions& p_options, HttpFetcher& p_fetcher, std::string* p_error) {
    m_options = p_options;
    m_window = std::make_unique<SdlWindow>();
    // On this return the engine, session and renderer are still null.
    if (!m_window->open("Cryptvigil 2", p_error)) return false;
    std::filesystem::path l_content = contentFolder();
    m_audio = std::make_unique<SdlAudioOutput>(l_content / "audio");
    m_engine = std::make_unique<Engine>(l_content);
    registerGameComponents(m_engine->resources().components());
    m_settings = std::make_unique<FileSettings>(preferencesFolder() / "settings.json");
    m_session = std::make_unique<PlaySession>(*m_engine, *m_settings, *m_audio,
                                              PlatformServices{&m_bridge, &p_fetcher, preferencesFolder().string()});
    // A failed start is not a failed open: the function still returns true and frame() shows
    // m_error.
    m_playing = m_session->start(m_options.levelFile, m_options.levelIndex, &m_error);
    if (!m_playing) std::cerr << "cryptvigil play: " << m_error << "\n";
    m_status = m_playing ? 0 : 1;
    for (const std::string& l_text : m_settings->takeNotices()) m_notice += (m_notice.empty() ? "" : " ") + l_text;
    // Counted in calls of frame(): 12 seconds at 30 a second is 360.
    m_noticeFrames = m_notice.empty() ? 0 : static_cast<long>(NOTICE_SECONDS * FPS);
    m_renderer = std::make_unique<SceneRenderer>(m_window->renderer(), *m_engine);
    m_input = std::make_unique<DeviceInput>();
    m_last = SDL_GetPerformanceCounter();
    return true;
}

bool PlayLoop::frame() {
    const Uint64 l_frameStart = SDL_GetPerformanceCounter();
    bool l_running = true;
    SDL_Event l_event;
    while (SDL_PollEvent(&l_event)) {
        if (l_event.type == SDL_QUIT) l_running = false;
        else if (l_event.type == SDL_WINDOWEVENT) {
            m_input->handle(l_event);
            m_exposed = true;
        }
        else if (l_event.type == SDL_CONTROLLERDEVICEADDED) SDL_GameControllerOpen(l_event.cdevice.which);
        else m_input->handle(l_event);
    }
    m_input->fillFrame(m_engine->input());
    // Scales the position in place, so it belongs after fillFrame, before anything reads the
    // pointer, and once per fill.
    toRendererPixels(m_engine->input().pointer.position);
    if (m_input->takeFullscreenToggle()) m_window->toggleFullscreen();
    if (m_engine->input().undoPressed) m_session->undo();
#ifndef __EMSCRIPTEN__
    // The hint searches on a worker thread, which the browser build has none of.
    if (m_engine->input().hintPressed) m_hints.ask(m_session->controller());
#endif
    // While the game runs, Back belongs to its screens.
    if (m_engine->input().backPressed && !m_playing) l_running = false;
    if (m_playing && m_quitEnds && m_session->application().quitRequested()) l_running = false;

    const bool l_fixedFrames = !paced();
    double l_dt = l_fixedFrames ? 1.0 / FPS
                                : static_cast<double>(l_frameStart - m_last) / SDL_GetPerformanceFrequency();
    m_last = l_frameStart;
    if (m_playing) m_engine->frame(l_dt);
    if (m_playing) m_hints.update(m_session->controller());
    // Comes before the drawing, so when a level file breaks and m_playing turns false, this same
    // frame already shows the message.
    if (std::string l_levelError = m_playing ? m_session->takeLevelError() : ""; !l_levelError.empty()) showLevelError(l_levelError);
    // Called while the game is not playing as well.
    if (m_observer) m_observer(*m_session);
    ++m_frame;
    bool l_lastFrame = l_fixedFrames && m_frame >= m_options.frames;
    // The overlays are not part of the scene's kept picture. While one shows, the scene is copied
    // again below it.
    bool l_drew = m_renderer->draw(m_exposed || l_lastFrame || !m_playing || m_noticeFrames > 0 || m_hints.visible());
    if (l_drew) m_hints.draw(m_window->renderer());
    m_exposed = false;
    if (m_noticeFrames > 0) {
        drawNotice();
        // Once it is gone the frame under it is drawn again.
        if (--m_noticeFrames == 0) m_exposed = true;
    }
    if (!m_playing) drawMessage();
    std::string l_error;
    // A local error text, so that a failed screenshot does not replace the m_error shown to the
    // player. The overlays are already painted and appear in the picture.
    if (l_lastFrame && m_options.screenshot && !m_window->saveScreenshot(*m_options.screenshot, &l_error)) {
        std::cerr << "cryptvigil play: cannot write " << m_options.screenshot->string() << ": " << l_error << "\n";
        m_status = 1;
    }
    if (l_drew) SDL_RenderPresent(m_window->renderer());
    return l_running && !l_lastFrame;
}

// A level file from the command line has nothing else to play; a broken level of the game leaves
// its menus to go elsewhere, so it is told over them.
void PlayLoop::showLevelError(const std::string& p_error) {
    std::cerr << "cryptvigil play: " << p_error << "\n";
    // With a level file the loop changes to the message and the exit status becomes 1. Otherwise
    // play goes on, and the error replaces any notice still showing and starts the count again.
    if (m_options.levelFile) {
        m_error = p_error;
        m_playing = false;
        m_status = 1;
        return;
    }
    m_notice = p_error;
    m_noticeFrames = static_cast<long>(NOTICE_SECONDS * FPS);
}

void PlayLoop::toRendererPixels(Vec2& p_position) const {
    // Pointer events come in window points, the scene is laid out in the renderer's pixels: they
    // differ on a high-density screen (most phones, so most browsers).
    int l_windowW = 0, l_windowH = 0, l_pixelsW = 0, l_pixelsH = 0;
    SDL_GetWindowSize(m_window->window(), &l_windowW, &l_windowH);
    SDL_GetRendererOutputSize(m_window->renderer(), &l_pixelsW, &l_pixelsH);
    // A size of zero leaves the position alone and avoids a division by zero. With a window of 390
    // points and 1170 pixels across, x = 100 becomes 300.
    if (l_windowW <= 0 || l_windowH <= 0 || l_pixelsW <= 0 || l_pixelsH <= 0) return;
    p_position.x *= static_cast<float>(l_pixelsW) / static_cast<float>(l_windowW);
    p_position.y *= static_cast<float>(l_pixelsH) / static_cast<float>(l_windowH);
}

// A band across the top of the window with the notice on it, in the font that needs no art.
void PlayLoop::drawNotice() {
    SDL_Renderer* l_renderer = m_window->renderer();
    int l_w = 0, l_h = 0;
    SDL_GetRendererOutputSize(l_renderer, &l_w, &l_h);
    // At 1920x1080 the scale is 3 and the margin 18, giving 104 glyphs to a line. A notice of 100
    // characters gets 2 lines and a band of 96 pixels.
    const int l_scale = std::max(1, l_h / 360);
    const int l_margin = l_scale * 6;
    const int l_lineWidth = l_w - 2 * l_margin;
    const int l_perLine = std::max(1, l_lineWidth / ((MessageFont::GLYPH_W + 1) * l_scale));
    const int l_lines = static_cast<int>(m_notice.size()) / l_perLine + 2;
    SDL_Rect l_band{0, 0, l_w, l_lines * (MessageFont::GLYPH_H + 3) * l_scale + 2 * l_margin};
    SDL_SetRenderDrawBlendMode(l_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(l_renderer, 12, 10, 20, 225);
    SDL_RenderFillRect(l_renderer, &l_band);
    MessageFont::draw(l_renderer, m_notice, l_margin, l_margin, l_scale, l_lineWidth, SDL_Color{240, 220, 170, 255},
                      MessageFont::Case::AsWritten);
}

void PlayLoop::drawMessage() {
    SDL_Renderer* l_renderer = m_window->renderer();
    int l_w = 0, l_h = 0;
    SDL_GetRendererOutputSize(l_renderer, &l_w, &l_h);
    int l_scale = std::max(2, l_h / 240);
    int l_used = MessageFont::draw(l_renderer, m_error, l_scale * 8, l_scale * 8, l_scale, l_w - l_scale * 16,
                                   SDL_Color{230, 210, 160, 255}, MessageFont::Case::AsWritten);
    // Placed by the height the wrapped error took: the top margin of 8 font pixels, the error,
    // then a gap of 4.
    MessageFont::draw(l_renderer, "Press Escape or close the window to quit.", l_scale * 8, l_scale * 12 + l_used,
                      l_scale, l_w - l_scale * 16, SDL_Color{150, 150, 170, 255}, MessageFont::Case::AsWritten);
}

} // namespace cv
