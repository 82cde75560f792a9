#pragma once

#include "core/Math.h"
#include "platform/sdl/HintPresenter.h"
#include "platform/sdl/SdlNativeBridge.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace cv {

class DeviceInput;
class Engine;
class FileSettings;
class HttpFetcher;
class PlaySession;
class SceneRenderer;
class SdlAudioOutput;
class SdlWindow;

struct PlayOptions {
    std::optional<std::filesystem::path> levelFile;
    int levelIndex = -1;
    long frames = -1;
    std::optional<std::filesystem::path> screenshot;
};

// The game in a window, one display frame at a time. The platform drives the frames: a paced
// loop on the desktop, the page's animation callback in a browser.
class PlayLoop {
public:
    static constexpr double FPS = 30.0;
    // How long a notice about the saves stays over the game.
    static constexpr double NOTICE_SECONDS = 12.0;

    PlayLoop();
    ~PlayLoop();
    PlayLoop(const PlayLoop&) = delete;
    PlayLoop& operator=(const PlayLoop&) = delete;

    // Opens the window and starts the game. False (with p_error) when there is no window; a game
    // that cannot start still opens and shows its message.
    bool open(const PlayOptions& p_options, HttpFetcher& p_fetcher, std::string* p_error);
    // False once the game is over.
    bool frame();
    // The exit status once frame() said stop.
    int status() const { return m_status; }
    // A run of a fixed number of frames goes as fast as it can, with a fixed step.
    bool paced() const { return m_options.frames < 0; }

    FileSettings& settings() const { return *m_settings; }
    PlaySession& session() const { return *m_session; }
    const HintPresenter& hints() const { return m_hints; }
    // A page cannot close itself: in a browser the game's quit request is ignored.
    void ignoreQuitRequests() { m_quitEnds = false; }
    // Called after each frame's logic, before drawing.
    void setFrameObserver(std::function<void(PlaySession&)> p_observer) { m_observer = std::move(p_observer); }

private:
    void toRendererPixels(Vec2& p_position) const;
    void drawMessage();
    void drawNotice();
    void showLevelError(const std::string& p_error);

    PlayOptions m_options;
    SdlNativeBridge m_bridge;
    std::unique_ptr<SdlWindow> m_window;
    std::unique_ptr<SdlAudioOutput> m_audio;
    std::unique_ptr<Engine> m_engine;
    std::unique_ptr<FileSettings> m_settings;
    std::unique_ptr<PlaySession> m_session;
    std::unique_ptr<SceneRenderer> m_renderer;
    std::unique_ptr<DeviceInput> m_input;
    HintPresenter m_hints;
    // Saves that could not be read or cannot be written: the player is told once, at the start.
    std::string m_notice;
    long m_noticeFrames = 0;
    std::function<void(PlaySession&)> m_observer;
    std::string m_error;
    bool m_playing = false;
    bool m_quitEnds = true;
    bool m_exposed = true;
    bool m_shownFirstFrame = false;
    unsigned long long m_last = 0;
    long m_frame = 0;
    int m_status = 0;
};

// Runs p_frame until it returns false. The desktop sleeps between frames when p_paced; in a browser
// the page calls it back each animation frame, so this returns at once and keeps p_frame alive.
void runFrames(std::function<bool()> p_frame, bool p_paced);

} // namespace cv
