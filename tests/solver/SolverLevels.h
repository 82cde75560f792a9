#pragma once

// Small levels drawn as pictures over the shipped object templates.

#include "levels/Level.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace cv::test {

// What each picture letter places: (file layer, tile id). '.' is empty.
inline const std::map<char, std::pair<int, std::string>>& solverLegend() {
    static const std::map<char, std::pair<int, std::string>> LEGEND = {
        {'#', {1, "WallMC"}},    {'X', {1, "NoStakeWallMC"}}, {'H', {1, "LadderMC"}},
        {'E', {1, "ExitMC"}},    {'+', {1, "CrossMC"}},       {'^', {1, "SpikesMC"}},
        {'P', {2, "PlayerMC"}},  {'w', {2, "WalkerMC%"}},     {'S', {2, "SwapStatueMC"}},
        {'C', {2, "CrateMC"}},
    };
    return LEGEND;
}

// A level file from a picture, rows from the top.
inline std::string pictureLevel(const std::vector<std::string>& p_rows) {
    int l_height = static_cast<int>(p_rows.size());
    int l_width = l_height ? static_cast<int>(p_rows[0].size()) : 0;
    size_t l_cells = static_cast<size_t>(l_width * l_height);
    std::vector<std::vector<std::string>> l_layers(6, std::vector<std::string>(l_cells, "-"));
    for (int r = 0; r < l_height; ++r)
        for (int c = 0; c < l_width; ++c) {
            auto l_it = solverLegend().find(p_rows[static_cast<size_t>(r)][static_cast<size_t>(c)]);
            if (l_it == solverLegend().end()) continue;
            l_layers[static_cast<size_t>(l_it->second.first)][static_cast<size_t>(r * l_width + c)] = l_it->second.second;
        }
    nlohmann::json l_file;
    l_file["level"] = {{"name", "solver test"}, {"width", l_width}, {"height", l_height}};
    for (size_t l = 0; l < l_layers.size(); ++l) {
        std::string l_joined;
        for (size_t i = 0; i < l_cells; ++i) l_joined += (i ? "," : "") + l_layers[l][i];
        l_file["layers"][std::string(Level::LAYER_NAMES[l])] = l_joined;
    }
    return l_file.dump();
}

// Five cells of floor to the exit.
inline std::string corridorLevel() {
    return pictureLevel({
        "#########",
        "#P....E.#",
        "#########",
    });
}

// The cross lies two cells behind the hunter, the exit four ahead.
inline std::string crossBehindLevel() {
    return pictureLevel({
        "##########",
        "#+.P...E.#",
        "##########",
    });
}

// The exit is upstairs, up a ladder through the floor.
inline std::string ladderLevel() {
    return pictureLevel({
        "#########",
        "#....E..#",
        "####H####",
        "#P..H...#",
        "#########",
    });
}

// A step two tiles high: a jump falls short, a stake pinned as a peg makes the climb.
inline std::string stepLevel() {
    return pictureLevel({
        "##########",
        "#........#",
        "#.....E..#",
        "#...######",
        "#P..######",
        "##########",
    });
}

// A wall of stone between the hunter and the exit, in a passage too low to jump in.
inline std::string walledOffLevel() {
    return pictureLevel({
        "#########",
        "#P..#.E.#",
        "#########",
    });
}

// A vampire walks at the hunter down a low passage: it must be staked before it arrives.
inline std::string vampireLevel() {
    return pictureLevel({
        "###########",
        "#P...w..E.#",
        "###########",
    });
}

} // namespace cv::test
