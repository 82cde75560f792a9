#pragma once

#include "cli/Hint.h"
#include "cli/SlicedHintWorker.h"

#include <SDL.h>

#include <string>

namespace cv {

class GameController;

// The hint key's work in the window: a search off the frame's own work from where the hunter stands,
// a small working sign while it runs, then the move shown in the level, or a line saying why there
// is none, until he moves or undoes.
class HintPresenter {
public:
    // H, gamepad Y or the pause menu's hint button, in a level.
    void ask(GameController* p_level);
    // Once a frame: takes a finished search and shows it; forgets a line that no longer holds.
    void update(GameController* p_level);
    // The working sign or the line, over the scene.
    void draw(SDL_Renderer* p_renderer) const;
    // Something of the hint's is on the screen and may change.
    bool visible() const { return m_worker.running() || !m_line.empty(); }
    bool searching() const { return m_worker.running(); }
    // The move shown in the level (0: none), and the line shown instead or beside it.
    char shownMove() const { return m_shownMove; }
    const std::string& line() const { return m_line; }

private:
#ifdef __EMSCRIPTEN__
    // The browser has no thread beside the frame loop: the search takes a slice of each frame,
    // small enough to leave the frame its time.
    static constexpr double SLICE_SECONDS = 0.005;
    SlicedHintWorker m_worker;
#else
    HintWorker m_worker;
#endif
    GameController* m_level = nullptr;
    // The undo count the search started from (or the line was written at).
    int m_undoCount = -1;
    std::string m_line;
    char m_shownMove = 0;
    long m_frames = 0;
};

} // namespace cv
