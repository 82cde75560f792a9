#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

namespace cv {

// The game's window and its renderer. Resizable, HiDPI aware, F11 / Alt+Enter fullscreen.
class SdlWindow {
public:
    // False (with p_error) when no window could be made.
    bool open(const std::string& p_title, std::string* p_error);
    ~SdlWindow();

    SDL_Window* window() const { return m_window; }
    SDL_Renderer* renderer() const { return m_renderer; }
    void toggleFullscreen();
    // Writes what the renderer holds now (call before presenting).
    bool saveScreenshot(const std::filesystem::path& p_file, std::string* p_error) const;

private:
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    bool m_fullscreen = false;
    // Where the window was before it covered the screen.
    SDL_Rect m_windowed{0, 0, 0, 0};
};

// The folder where the game keeps its settings and progress.
std::filesystem::path preferencesFolder();
void copyToClipboard(const std::string& p_text);
bool openUrl(const std::string& p_url);

} // namespace cv
