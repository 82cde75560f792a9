#include "platform/sdl/SdlWindow.h"

#include "core/Format.h"
#include "core/Log.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace cv {

namespace {

// What draws the GL renderer's frames, when the renderer is a GL one; empty otherwise.
std::string glRendererName() {
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int GL_RENDERER_NAME = 0x1F01;
    auto l_getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!l_getString || !SDL_GL_GetCurrentContext()) return {};
    const unsigned char* l_name = l_getString(GL_RENDERER_NAME);
    return l_name ? reinterpret_cast<const char*>(l_name) : std::string();
}

bool isSoftwareRasteriser(const std::string& p_glRenderer) {
    for (const char* l_name : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader"})
        if (p_glRenderer.find(l_name) != std::string::npos) return true;
    return false;
}

// Mesa without a render device can only draw GL on the processor. Asking it which rasteriser it has
// would load and start that rasteriser: some 50 MB and a tenth of a second for nothing.
bool glCanOnlyBeSoftware() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__) && !defined(__ANDROID__)
    std::error_code l_error;
    if (const char* l_forced = std::getenv("LIBGL_ALWAYS_SOFTWARE"); l_forced && *l_forced && std::string(l_forced) != "0")
        return true;
    return !std::filesystem::exists("/dev/dri", l_error) && !std::filesystem::exists("/dev/nvidiactl", l_error);
#else
    return false;
#endif
}

} // namespace

bool SdlWindow::open(const std::string& p_title, std::string* p_error) {
    auto l_fail = [&](const std::string& p_what) {
        if (p_error) *p_error = p_what + ": " + SDL_GetError();
        return false;
    };
    // A software renderer copies its frame to the window without a GL detour: far cheaper without a GPU.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) return l_fail("Could not start video");
    int l_width = 1280, l_height = 720;
    SDL_Rect l_usable;
    if (SDL_GetDisplayUsableBounds(0, &l_usable) == 0 && l_usable.w > 0 && l_usable.h > 0) {
        // On a small screen start at the desktop's size.
        if (l_usable.w < l_width || l_usable.h < l_height) {
            l_width = l_usable.w;
            l_height = l_usable.h;
        }
    }
    m_window = SDL_CreateWindow(p_title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, l_width, l_height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window) return l_fail("Could not open a window");
    SDL_SetWindowMinimumSize(m_window, 320, 180);
    const bool l_chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    if (!l_chosen && glCanOnlyBeSoftware()) {
        Log::log("No graphics device for OpenGL; using the software renderer");
    } else {
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    }
    if (m_renderer && !l_chosen) {
        // GL drawn by the processor costs twice what SDL's own blitters do, and far more memory.
        if (std::string l_gl = glRendererName(); isSoftwareRasteriser(l_gl)) {
            SDL_DestroyRenderer(m_renderer);
            m_renderer = nullptr;
            Log::log(format("OpenGL is drawn by the processor ({0}); using the software renderer", l_gl));
        }
    }
    if (!m_renderer) m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    if (!m_renderer) return l_fail("Could not create a renderer");
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i)) SDL_GameControllerOpen(i);
    return true;
}

SdlWindow::~SdlWindow() {
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

void SdlWindow::toggleFullscreen() {
    // A borderless window over the whole display rather than the window system's fullscreen: that
    // one reports the display's size at once, before (or without) the window manager granting it,
    // and the frame is then drawn for a window the player does not have (zoomed, HUD cut off).
    // Moving and sizing a window is what every window system does, and reports as it happens.
    m_fullscreen = !m_fullscreen;
    if (m_fullscreen) {
        SDL_GetWindowPosition(m_window, &m_windowed.x, &m_windowed.y);
        SDL_GetWindowSize(m_window, &m_windowed.w, &m_windowed.h);
        SDL_Rect l_display;
        int l_index = SDL_GetWindowDisplayIndex(m_window);
        if (SDL_GetDisplayBounds(l_index < 0 ? 0 : l_index, &l_display) != 0) {
            m_fullscreen = false;
            return;
        }
        SDL_SetWindowBordered(m_window, SDL_FALSE);
        SDL_SetWindowPosition(m_window, l_display.x, l_display.y);
        SDL_SetWindowSize(m_window, l_display.w, l_display.h);
    } else {
        SDL_SetWindowBordered(m_window, SDL_TRUE);
        SDL_SetWindowSize(m_window, m_windowed.w, m_windowed.h);
        SDL_SetWindowPosition(m_window, m_windowed.x, m_windowed.y);
    }
    SDL_RaiseWindow(m_window);
}

bool SdlWindow::saveScreenshot(const std::filesystem::path& p_file, std::string* p_error) const {
    int l_w = 0, l_h = 0;
    SDL_GetRendererOutputSize(m_renderer, &l_w, &l_h);
    SDL_Surface* l_surface = SDL_CreateRGBSurfaceWithFormat(0, l_w, l_h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!l_surface) {
        if (p_error) *p_error = SDL_GetError();
        return false;
    }
    bool l_ok = SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, l_surface->pixels, l_surface->pitch) == 0 &&
                IMG_SavePNG(l_surface, p_file.string().c_str()) == 0;
    if (!l_ok && p_error) *p_error = SDL_GetError();
    SDL_FreeSurface(l_surface);
    return l_ok;
}

std::filesystem::path preferencesFolder() {
    // Tests and portable installs keep their saves elsewhere.
    if (const char* l_env = std::getenv("CRYPTVIGIL_PREFS"); l_env && *l_env) {
        std::error_code l_error;
        std::filesystem::create_directories(l_env, l_error);
        return l_env;
    }
    char* l_path = SDL_GetPrefPath("Cryptvigil", "Cryptvigil2");
    if (!l_path) return std::filesystem::current_path();
    std::filesystem::path l_folder = l_path;
    SDL_free(l_path);
    return l_folder;
}

void copyToClipboard(const std::string& p_text) { SDL_SetClipboardText(p_text.c_str()); }

bool openUrl(const std::string& p_url) {
    // Only web addresses: a URL from content must never name a local program or file.
    if (p_url.rfind("https://", 0) != 0 && p_url.rfind("http://", 0) != 0) return false;
    return SDL_OpenURL(p_url.c_str()) == 0;
}

} // namespace cv
