/*
 * Takes a level cell id apart, stripping the markers first so that the door and sign names are
 * compared with the bare id.
 */
#include "levels/TileId.h"

#include <algorithm>

namespace cv {

namespace {

// Removes every p_marker and answers how many there were.
int stripMarker(std::string& p_id, char p_marker) {
    int l_count = static_cast<int>(std::count(p_id.begin(), p_id.end(), p_marker));
    std::erase(p_id, p_marker);
    return l_count;
}

} // namespace

TileId TileId::parse(const std::string& p_id) {
    TileId l_tile;
    std::string l_id = p_id;
    l_tile.flipped = stripMarker(l_id, '%') > 0;
    l_tile.quarterTurns = stripMarker(l_id, '+');
    // The side is read before the next step folds it away: "%DoorOpenLeftMC" gives flipped, left
    // and the template DoorMC.
    if (l_id == "DoorOpenLeftMC") l_tile.doorState = Vec2::left();
    else if (l_id == "DoorOpenRightMC") l_tile.doorState = Vec2::right();
    if (l_id == "DoorClosedMC" || l_id == "DoorOpenLeftMC" || l_id == "DoorOpenRightMC") l_id = "DoorMC";
    l_tile.templateName = l_id.find("SignMC") != std::string::npos ? "SignMC" : l_id;
    return l_tile;
}

} // namespace cv
