#pragma once

#include <string>

namespace cv {

class HintPresenter;
class PlaySession;

// The session as the browser test reads it: the screen, the level, whether the level takes input,
// the hunter's cell, the moves made, the levels unlocked and the hint. One JSON object.
std::string describeForTest(PlaySession& p_session, const HintPresenter& p_hints);

} // namespace cv
