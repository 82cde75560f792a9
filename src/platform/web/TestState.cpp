/*
 * Turns the running session into one JSON object for the browser test. The screen, level and
 * unlocked count are present on every screen; the rest is added only while a level has a
 * controller. It only reads the session, so it can be called after each frame.
 */
#include "platform/web/TestState.h"

#include "app/ApplicationController.h"
#include "app/PlaySession.h"
#include "entities/Player.h"
#include "game/GameController.h"
#include "map/MapController.h"
#include "platform/sdl/HintPresenter.h"
#include "progress/PlayerData.h"

#include <nlohmann/json.hpp>

namespace cv {

namespace {

const char* screenName(ApplicationStateDefinition p_screen) {
    switch (p_screen) {
    case ApplicationStateDefinition::INTRO: return "intro";
    case ApplicationStateDefinition::SERVICE_LOADING: return "service-loading";
    case ApplicationStateDefinition::MAIN_MENU: return "main-menu";
    case ApplicationStateDefinition::LEVEL_SELECTION: return "level-selection";
    case ApplicationStateDefinition::GAME: return "game";
    case ApplicationStateDefinition::END_GAME: return "end-game";
    }
    // Reached only by a value outside the cases above; a new screen needs its own case.
    return "unknown";
}

} // namespace

std::string describeForTest(PlaySession& p_session, const HintPresenter& p_hints) {
    ApplicationController& l_app = p_session.application();
    nlohmann::json l_state;
    l_state["screen"] = screenName(l_app.current());
    l_state["level"] = l_app.levelData()->getCurrentIndex();
    int l_unlocked = 0;
    for (const PlayerLevelData& l_level : l_app.playerData()->levelData) l_unlocked += l_level.unlocked ? 1 : 0;
    l_state["unlocked"] = l_unlocked;
    GameController* l_controller = p_session.controller();
    l_state["inLevel"] = l_controller != nullptr;
    // Outside a level the object ends here, so a reader must check "inLevel" before it looks for
    // "ready", "moves" or "hint".
    if (!l_controller) return l_state.dump();
    Player* l_hunter = l_controller->player();
    // Every condition must hold at once for the level to count as ready. The l_hunter test stands
    // before its use, so a missing player gives false rather than a null access.
    l_state["ready"] = l_controller->stateController().current() == GameStateDefinition::IDLE && l_hunter &&
                       !l_hunter->reloading && !l_controller->undoing() && !l_controller->m_stopInput &&
                       !l_controller->isPaused();
    l_state["completed"] = l_controller->levelCompleted();
    l_state["moves"] = l_controller->map().getUndoCount();
    // Two numbers in braces become a JSON array, x first; the key is absent without a player.
    if (l_hunter) l_state["hunter"] = {l_hunter->position.x, l_hunter->position.y};
    l_state["hint"] = {{"searching", p_hints.searching()},
                       {"move", p_hints.shownMove() ? std::string(1, p_hints.shownMove()) : std::string()},
                       {"line", p_hints.line()}};
    return l_state.dump();
}

} // namespace cv
