#pragma once

#include "core/Math.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <climits>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cv {

// A switch link: `source` is the worked thing (trap door, portcullis, jar), `target` its switch.
struct Connection {
    Vec2 source;
    Vec2 target;
};

// The route of a path-following object standing at `target`.
struct NodePath {
    Vec2 target;
    std::vector<Vec2> points;
};

// One layer of tile ids: grid[row][column], row 0 at the top.
using LayerGrid = std::vector<std::vector<std::string>>;

// A decoded level file.
struct Level {
    // The index is the file layer index; the names are also the template folders.
    static constexpr std::array<std::string_view, 6> LAYER_NAMES = {
        "background", "tile", "entity", "playerMissile", "enemyMissile", "levelControl"};

    // The largest level the game plays at full speed (bench/level_size_bench.cpp); larger files
    // are refused.
    static constexpr int MAX_SIDE = 256;
    static constexpr int MAX_CELLS = 16384;

    std::string name;
    int width = 0;
    int height = 0;
    int startX = 0;
    int startY = 0;
    int turnFrames = 0;
    // Kept as read; the characters take their shared walk phases from here after a decode.
    int playerWalkPhase = 0;
    int enemyWalkPhase = 0;
    std::vector<LayerGrid> level;
    std::vector<Connection> connections;
    std::vector<NodePath> paths;

    // Fills every field from a level file text. A file that cannot be decoded leaves the level
    // as it was, logs a warning and returns false with p_error (when given) saying what is wrong.
    bool decode(const std::string& p_json, std::string* p_error = nullptr);

    // The member as text; "" when missing. Numbers and other values give their JSON text.
    static std::string getString(const nlohmann::json& p_obj, const std::string& p_key);
    // The member as a signed 32-bit integer (a JSON integer or a text of decimal digits); 0 when
    // missing, nullopt when present but not such an integer.
    static std::optional<int> getInt(const nlohmann::json& p_obj, const std::string& p_key);
};

// Run-length cell lists: "id" is one cell, "id:count" that many copies.
class RLE {
public:
    // Expands p_string; empty tokens stay empty cells. Stops once p_limit cells are out. A count
    // that is not a decimal 32-bit integer adds nothing and clears *p_ok.
    static std::vector<std::string> uncompress(const std::string& p_string, char p_index, char p_separator,
                                               bool* p_ok = nullptr, std::size_t p_limit = SIZE_MAX);
};

// A decimal 32-bit integer with an optional sign and nothing else around it.
std::optional<int> parseInt32(std::string_view p_text);

} // namespace cv
