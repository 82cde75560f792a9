#pragma once

#include "core/Math.h"

#include <string>

namespace cv {

// A cell id of a level file taken apart: the template it names and the markers around it.
// "%" flips the object, each "+" turns it a quarter to the right, the three door ids share one
// template, and every "…SignMC…" is the sign.
struct TileId {
    std::string templateName;
    bool flipped = false;
    int quarterTurns = 0;
    // For a door: closed (zero) or open to the left or right.
    Vec2 doorState;

    static TileId parse(const std::string& p_id);
};

} // namespace cv
