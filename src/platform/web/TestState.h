#pragma once

#include <string>

namespace cv {

class PlaySession;

// The session as the browser test reads it: the screen, the level, whether the level takes input,
// the hunter's cell, the moves made and the levels unlocked. One JSON object.
std::string describeForTest(PlaySession& p_session);

} // namespace cv
