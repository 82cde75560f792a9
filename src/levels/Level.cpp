/*
 * Turns the JSON text of a level file into a Level. Level::decode() has LevelReader fill a fresh
 * Level in the order header, layers, connections, paths; the layers need the width and height from
 * the header, and the points need the height. Each step returns an empty string or a message, and
 * the first message stops the rest. Integers pass through Level::getInt() and parseInt32(), layer
 * texts through RLE::uncompress().
 */
#include "levels/Level.h"

#include "core/Format.h"
#include "core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>

namespace cv {

using nlohmann::json;

// Strips at most one sign, then gathers the digits in 64 bits so that the range can be tested
// afterwards. "-12" gives -12, while "", "-", "+-3" and " 7" give nullopt.
std::optional<int> parseInt32(std::string_view p_text) {
    bool l_negative = false;
    if (!p_text.empty() && (p_text.front() == '-' || p_text.front() == '+')) {
        l_negative = p_text.front() == '-';
        p_text.remove_prefix(1);
    }
    if (p_text.empty()) return std::nullopt;
    std::int64_t l_value = 0;
    for (char l_c : p_text) {
        if (l_c < '0' || l_c > '9') return std::nullopt;
        l_value = l_value * 10 + (l_c - '0');
        // The bound is one above INT_MAX because the sign is applied later: 2147483648 has to pass
        // here for "-2147483648" to be accepted, and without a minus it fails the last range test.
        // Leaving early also keeps a long run of digits from overflowing l_value.
        if (l_value > std::int64_t{INT_MAX} + 1) return std::nullopt;
    }
    if (l_negative) l_value = -l_value;
    if (l_value < INT_MIN || l_value > INT_MAX) return std::nullopt;
    return static_cast<int>(l_value);
}

// Cuts the text at p_separator and expands token by token. With ':' and ',' the text "-:2,7,,5:0"
// gives "-", "-", "7" and one empty cell, since a count of zero or less adds nothing.
std::vector<std::string> RLE::uncompress(const std::string& p_string, char p_index, char p_separator, bool* p_ok,
                                         std::size_t p_limit) {
    std::vector<std::string> l_cells;
    std::size_t l_start = 0;
    // Tokens after the limit is reached are not looked at, so a bad count among them does not
    // clear *p_ok.
    while (l_cells.size() < p_limit) {
        std::size_t l_end = p_string.find(p_separator, l_start);
        if (l_end == std::string::npos) l_end = p_string.size();
        std::string_view l_token = std::string_view(p_string).substr(l_start, l_end - l_start);

        std::size_t l_colon = l_token.find(p_index);
        if (l_colon == std::string_view::npos) {
            l_cells.emplace_back(l_token);
        } else {
            std::string_view l_rest = l_token.substr(l_colon + 1);
            // The count ends at a second index sign: "4:3:9" gives three cells of "4".
            std::optional<int> l_count = parseInt32(l_rest.substr(0, l_rest.find(p_index)));
            if (!l_count) {
                if (p_ok) *p_ok = false;
            } else if (*l_count > 0) {
                // Caps the copies at the room left, so a huge count cannot grow the list past
                // p_limit. The loop condition guarantees that the subtraction does not wrap.
                std::size_t l_copies = std::min<std::size_t>(static_cast<std::size_t>(*l_count), p_limit - l_cells.size());
                l_cells.insert(l_cells.end(), l_copies, std::string(l_token.substr(0, l_colon)));
            }
        }
        // Leaving only when the token reached the end of the text means a trailing separator still
        // yields an empty cell: "a," gives "a" and "".
        if (l_end == p_string.size()) break;
        l_start = l_end + 1;
    }
    return l_cells;
}

std::string Level::getString(const json& p_obj, const std::string& p_key) {
    auto l_it = p_obj.find(p_key);
    if (l_it == p_obj.end()) return "";
    if (l_it->is_string()) return l_it->get<std::string>();
    // The replace handler puts U+FFFD in place of invalid UTF-8, where the default handler would
    // throw.
    return l_it->dump(-1, ' ', false, json::error_handler_t::replace);
}

std::optional<int> Level::getInt(const json& p_obj, const std::string& p_key) {
    auto l_it = p_obj.find(p_key);
    if (l_it == p_obj.end()) return 0;
    // Has to come before is_number_integer(), which is true for unsigned numbers as well; a value
    // above the signed 64-bit range would be misread there.
    if (l_it->is_number_unsigned()) {
        auto l_value = l_it->get<std::uint64_t>();
        if (l_value > static_cast<std::uint64_t>(INT_MAX)) return std::nullopt;
        return static_cast<int>(l_value);
    }
    if (l_it->is_number_integer()) {
        auto l_value = l_it->get<std::int64_t>();
        if (l_value < INT_MIN || l_value > INT_MAX) return std::nullopt;
        return static_cast<int>(l_value);
    }
    if (l_it->is_string()) return parseInt32(l_it->get_ref<const std::string&>());
    // Fractions, booleans, null, lists and objects end here, and so does 3.0, which the parser
    // holds as a floating-point number.
    return std::nullopt;
}

namespace {

// Reads one level file into a fresh Level; an empty result means success, anything else names
// the fault.
class LevelReader {
public:
    explicit LevelReader(Level& p_level) : m_level(p_level) {}

    std::string read(const std::string& p_json) {
        // The false argument turns parse exceptions off; bad text comes back as a discarded value
        // instead.
        json l_root = json::parse(p_json, nullptr, false);
        if (l_root.is_discarded()) return "the text is not JSON";
        if (!l_root.is_object()) return "the text is not a JSON object";
        auto l_header = l_root.find("level");
        if (l_header == l_root.end() || !l_header->is_object()) return "no \"level\" object";
        auto l_layers = l_root.find("layers");
        if (l_layers == l_root.end() || !l_layers->is_object()) return "no \"layers\" object";

        std::string l_error = readHeader(*l_header);
        if (l_error.empty()) l_error = readLayers(*l_layers);
        if (l_error.empty()) l_error = readConnections(l_root);
        if (l_error.empty()) l_error = readPaths(l_root);
        return l_error;
    }

private:
    // Writes p_out only on success. A missing key counts as success and writes 0, so callers
    // report an error only for a value that is present and unusable.
    static bool readInt(const json& p_obj, const char* p_key, int& p_out) {
        std::optional<int> l_value = Level::getInt(p_obj, p_key);
        if (!l_value) return false;
        p_out = *l_value;
        return true;
    }

    std::string readHeader(const json& p_header) {
        m_level.name = Level::getString(p_header, "name");
        // Pairs each key with the field it fills, so that one loop can read them and name the
        // first bad key in its message.
        const std::pair<const char*, int*> l_fields[] = {
            {"width", &m_level.width},         {"height", &m_level.height},
            {"startX", &m_level.startX},       {"startY", &m_level.startY},
            {"turnFrames", &m_level.turnFrames}, {"playerWalkPhase", &m_level.playerWalkPhase},
            {"enemyWalkPhase", &m_level.enemyWalkPhase}};
        for (const auto& [l_key, l_field] : l_fields)
            if (!readInt(p_header, l_key, *l_field)) return format("\"{0}\" of \"level\" is not an integer", l_key);

        if (m_level.width < 0 || m_level.height < 0)
            return format("size {0} x {1} is negative", m_level.width, m_level.height);
        // The product is taken in 64 bits. 256 x 64 is 16384 cells and just fits; 256 x 65 is
        // 16640 and is refused although both sides are within MAX_SIDE.
        if (m_level.width > Level::MAX_SIDE || m_level.height > Level::MAX_SIDE ||
            std::int64_t{m_level.width} * m_level.height > Level::MAX_CELLS)
            return format("size {0} x {1} is too large: a level has at most {2} columns, {2} rows and {3} cells",
                          m_level.width, m_level.height, Level::MAX_SIDE, Level::MAX_CELLS);
        return "";
    }

    std::string readLayers(const json& p_layers) {
        // readHeader() has already bounded both sides, so this lies between 0 and MAX_CELLS.
        const std::size_t l_cellCount = static_cast<std::size_t>(m_level.width) * m_level.height;
        for (std::string_view l_name : Level::LAYER_NAMES) {
            // A missing or empty layer keeps this grid of "-" cells. Each layer name therefore
            // adds a grid, and the index in m_level.level matches the one in LAYER_NAMES.
            LayerGrid l_grid(m_level.height, std::vector<std::string>(m_level.width, "-"));
            auto l_member = p_layers.find(std::string(l_name));
            if (l_member != p_layers.end()) {
                if (!l_member->is_string()) return format("layer \"{0}\" is not a text", l_name);
                const std::string& l_text = l_member->get_ref<const std::string&>();
                if (!l_text.empty()) {
                    bool l_ok = true;
                    // With the cell count as the limit, surplus cells are dropped and only a layer
                    // that is too short fails below.
                    std::vector<std::string> l_cells = RLE::uncompress(l_text, ':', ',', &l_ok, l_cellCount);
                    if (!l_ok) return format("layer \"{0}\" has a count that is not an integer", l_name);
                    if (l_cells.size() < l_cellCount)
                        return format("layer \"{0}\" has {1} cells, expected {2}", l_name,
                                      static_cast<int>(l_cells.size()), static_cast<int>(l_cellCount));
                    // The cells run row by row from the top: at width 10, row 2 and column 3 take
                    // cell 23.
                    for (int r = 0; r < m_level.height; ++r)
                        for (int c = 0; c < m_level.width; ++c)
                            l_grid[r][c] = std::move(l_cells[static_cast<std::size_t>(r) * m_level.width + c]);
                }
            }
            m_level.level.push_back(std::move(l_grid));
        }
        return "";
    }

    // A file cell (x, y from the top) as a grid position.
    std::string readPoint(const json& p_obj, const char* p_xKey, const char* p_yKey, Vec2& p_out) const {
        int l_x = 0;
        int l_y = 0;
        if (!readInt(p_obj, p_xKey, l_x)) return format("\"{0}\" is not an integer", p_xKey);
        if (!readInt(p_obj, p_yKey, l_y)) return format("\"{0}\" is not an integer", p_yKey);
        // Turns y over, as file rows count downwards: at height 12, file y 0 becomes 12 and y 3
        // becomes 9. The subtraction is done in 64 bits because an int would overflow for a y near
        // INT_MIN.
        p_out = {static_cast<float>(l_x), static_cast<float>(std::int64_t{m_level.height} - l_y)};
        return "";
    }

    // Tells three cases apart: a missing key gives "" and a null p_out, a value that is not a list
    // gives a message, and a list gives "" and its address. That pointer refers into p_root and is
    // valid only as long as p_root is.
    static std::string optionalList(const json& p_root, const char* p_key, const json*& p_out) {
        p_out = nullptr;
        auto l_it = p_root.find(p_key);
        if (l_it == p_root.end()) return "";
        if (!l_it->is_array()) return format("\"{0}\" is not a list", p_key);
        p_out = &*l_it;
        return "";
    }

    // The first bad entry ends the reading, and its index, counted from 0, goes in front of the
    // message, as in: connection 2: "sx" is not an integer.
    std::string readConnections(const json& p_root) {
        const json* l_list = nullptr;
        std::string l_error = optionalList(p_root, "conn", l_list);
        if (!l_error.empty() || !l_list) return l_error;
        for (std::size_t i = 0; i < l_list->size(); ++i) {
            const json& l_entry = (*l_list)[i];
            std::string l_where = format("connection {0}", static_cast<int>(i));
            if (!l_entry.is_object()) return l_where + " is not an object";
            Connection l_connection;
            l_error = readPoint(l_entry, "sx", "sy", l_connection.source);
            if (l_error.empty()) l_error = readPoint(l_entry, "mx", "my", l_connection.target);
            if (!l_error.empty()) return l_where + ": " + l_error;
            m_level.connections.push_back(l_connection);
        }
        return "";
    }

    std::string readPaths(const json& p_root) {
        const json* l_list = nullptr;
        std::string l_error = optionalList(p_root, "paths", l_list);
        if (!l_error.empty() || !l_list) return l_error;
        for (std::size_t i = 0; i < l_list->size(); ++i) {
            const json& l_entry = (*l_list)[i];
            std::string l_where = format("path {0}", static_cast<int>(i));
            if (!l_entry.is_object()) return l_where + " is not an object";
            NodePath l_path;
            l_error = readPoint(l_entry, "x", "y", l_path.target);
            if (!l_error.empty()) return l_where + ": " + l_error;
            const json* l_points = nullptr;
            l_error = optionalList(l_entry, "pts", l_points);
            if (!l_error.empty()) return l_where + ": " + l_error;
            // Without a "pts" list l_points is null, the loop is skipped and the path is kept with
            // no points.
            for (std::size_t p = 0; l_points && p < l_points->size(); ++p) {
                const json& l_point = (*l_points)[p];
                std::string l_pointWhere = format("{0} point {1}", l_where, static_cast<int>(p));
                if (!l_point.is_object()) return l_pointWhere + " is not an object";
                Vec2 l_position;
                l_error = readPoint(l_point, "x", "y", l_position);
                if (!l_error.empty()) return l_pointWhere + ": " + l_error;
                l_path.points.push_back(l_position);
            }
            m_level.paths.push_back(std::move(l_path));
        }
        return "";
    }

    Level& m_level;
};

} // namespace

// The reader appends to the layer, connection and path lists, so it needs an empty Level to start
// from. Replacing *this only after success also discards the lists of an earlier decode. On
// success p_error is not written.
bool Level::decode(const std::string& p_json, std::string* p_error) {
    Level l_level;
    std::string l_error = LevelReader(l_level).read(p_json);
    if (!l_error.empty()) {
        Log::warning(format("Level cannot be decoded: {0}", l_error));
        if (p_error) *p_error = l_error;
        return false;
    }
    *this = std::move(l_level);
    return true;
}

} // namespace cv
