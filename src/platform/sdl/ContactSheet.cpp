/*
 * Builds a single PNG in which each template and each of its animations appears as a labelled
 * strip of sprites. rowsFor turns the manifest and the prefab JSON into rows of sprite ids.
 * writeContactSheet then works in two passes: it first places a block for each row, which settles
 * the height of the sheet, and then draws the rows at those places through a software renderer.
 * Both passes work out sprite sizes from the same atlas entries and have to agree on them, or
 * blocks would run into each other.
 */
#include "platform/sdl/ContactSheet.h"

#include "cli/AssetsCommand.h"
#include "core/JsonRead.h"
#include "core/Resources.h"
#include "platform/sdl/MessageFont.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace cv {

namespace {

constexpr int SCALE = 2;
constexpr int PAD = 8;
constexpr int LABEL_H = 22;
constexpr int SHEET_W = 2400;

struct Row {
    std::string label;
    std::vector<std::string> sprites;
};

// Walks the prefab tree depth first, taking a node's own components before its children. An id is
// appended only if p_out does not hold it yet, so the order is that of first appearance and a
// sprite shared by several nodes is listed once.
void collectSprites(const nlohmann::json& p_node, std::vector<std::string>& p_out) {
    if (auto l_c = p_node.find("components"); l_c != p_node.end() && l_c->is_array())
        for (const auto& l_s : *l_c)
            for (const char* l_key : {"sprite", "m_topSprite", "m_middleSprite", "m_bottomSprite"}) {
                std::string l_id = json::stringOr(l_s, l_key, "");
                if (!l_id.empty() && std::find(p_out.begin(), p_out.end(), l_id) == p_out.end()) p_out.push_back(l_id);
            }
    if (auto l_children = p_node.find("children"); l_children != p_node.end() && l_children->is_array())
        for (const auto& l_child : *l_children) collectSprites(l_child, p_out);
}

// Yields one row of distinct sprites for each template whose prefab loads, followed by one row for
// each animation found in the assets its components name. Every template entry needs name, layer
// and class strings, as get<std::string>() throws on another type.
std::vector<Row> rowsFor(Resources& p_resources, const nlohmann::json& p_manifest) {
    std::vector<Row> l_rows;
    for (const auto& l_t : p_manifest["templates"]) {
        std::string l_name = l_t["name"].get<std::string>();
        std::string l_path = "Prefabs/" + l_t["layer"].get<std::string>() + "/" + l_name;
        const nlohmann::json* l_node = p_resources.loadJson(l_path);
        // A template without a loadable prefab gets no row at all, not even a label.
        if (!l_node) continue;
        std::string l_class = l_t["class"].get<std::string>();
        Row l_static{l_name + (l_class.empty() ? "" : " (" + l_class + ")"), {}};
        collectSprites(*l_node, l_static.sprites);
        l_rows.push_back(l_static);
        std::vector<std::string> l_assets;
        // A lambda cannot name itself without a declared type, so std::function holds it and the
        // reference capture lets it recurse. Assets are kept once each; otherwise two nodes
        // sharing an asset would repeat all of its animation rows.
        std::function<void(const nlohmann::json&)> l_find = [&](const nlohmann::json& p_n) {
            if (auto l_c = p_n.find("components"); l_c != p_n.end() && l_c->is_array())
                for (const auto& l_s : *l_c)
                    for (const std::string& l_a : json::stringsOr(l_s, "assets"))
                        if (std::find(l_assets.begin(), l_assets.end(), l_a) == l_assets.end()) l_assets.push_back(l_a);
            if (auto l_ch = p_n.find("children"); l_ch != p_n.end() && l_ch->is_array())
                for (const auto& l_child : *l_ch) l_find(l_child);
        };
        l_find(*l_node);
        for (const std::string& l_asset : l_assets) {
            const nlohmann::json* l_anim = p_resources.loadJson(l_asset);
            // An asset may be something other than an animation file; those without an
            // "animations" entry are passed over.
            if (!l_anim || !l_anim->contains("animations")) continue;
            for (const auto& l_a : (*l_anim)["animations"]) {
                Row l_row{l_name + " " + json::stringOr(l_a, "name", ""), {}};
                // Unlike the static row, frames are not deduplicated: a sprite used in three
                // frames is shown three times, so the strip follows the animation's real sequence.
                if (auto l_frames = l_a.find("frameDatas"); l_frames != l_a.end() && l_frames->is_array())
                    for (const auto& l_f : *l_frames) l_row.sprites.push_back(json::stringOr(l_f, "sprite", ""));
                l_rows.push_back(l_row);
            }
        }
    }
    return l_rows;
}

} // namespace

bool writeContactSheet(const std::filesystem::path& p_contentDir, const std::filesystem::path& p_file, std::string* p_error) {
    Resources l_resources(p_contentDir);
    const SpriteAtlas& l_atlas = l_resources.atlas();
    std::vector<Row> l_rows = rowsFor(l_resources, contentManifest(p_contentDir));

    // Each row becomes a block (its label over its frames); blocks flow left to right and wrap.
    struct Placed {
        int x;
        int y;
    };
    // Width is the larger of the label and the frames, height the label band plus the tallest
    // frame. Twelve pixels a character is a five-column glyph plus one column of gap at text scale
    // 2. A single 20x30 sprite takes 40 + 8 = 48 across and 22 + 60 = 82 down. The width is capped
    // at 2400 - 16 = 2384, so even the widest row fits a line that starts at the left margin.
    auto l_blockSize = [&](const Row& p_row) {
        int l_w = static_cast<int>(p_row.label.size()) * 12, l_h = 0, l_framesW = 0;
        for (const std::string& l_id : p_row.sprites) {
            const SpriteInfo* l_info = l_atlas.find(l_id);
            l_framesW += (l_info ? l_info->w * SCALE : 32) + PAD;
            l_h = std::max(l_h, l_info ? l_info->h * SCALE : 32);
        }
        return std::pair<int, int>{std::min(SHEET_W - 2 * PAD, std::max(l_w, l_framesW)), LABEL_H + l_h};
    };
    // Gets exactly one entry per row, in row order, because the drawing loop uses the same index
    // for both vectors.
    std::vector<Placed> l_placed;
    int l_x = PAD, l_y = PAD, l_lineH = 0;
    for (const Row& l_row : l_rows) {
        auto [l_w, l_h] = l_blockSize(l_row);
        // With blocks 1000 wide, the first sits at x = 8 and the second at 8 + 1000 + 24 = 1032.
        // The third would start at 2056 and end at 3056, past 2392, so it goes back to x = 8,
        // below the tallest block of the line just finished.
        if (l_x + l_w > SHEET_W - PAD) {
            l_x = PAD;
            l_y += l_lineH + PAD * 2;
            l_lineH = 0;
        }
        l_placed.push_back({l_x, l_y});
        l_x += l_w + PAD * 3;
        l_lineH = std::max(l_lineH, l_h);
    }
    // The last line was never added to l_y by a wrap, so its height is added here. With no rows
    // this still gives 16, a valid surface height.
    int l_height = l_y + l_lineH + PAD;

    SDL_Surface* l_surface = SDL_CreateRGBSurfaceWithFormat(0, SHEET_W, l_height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!l_surface) {
        if (p_error) *p_error = SDL_GetError();
        return false;
    }
    // The software renderer draws straight into l_surface, which therefore has to outlive it and
    // holds the finished picture afterwards.
    SDL_Renderer* l_renderer = SDL_CreateSoftwareRenderer(l_surface);
    SDL_SetRenderDrawColor(l_renderer, 40, 44, 56, 255);
    SDL_RenderClear(l_renderer);
    std::map<std::string, SDL_Texture*> l_textures;
    // Loads each sheet once and remembers the result. A failed load is stored as null too, so the
    // file is not tried again for every sprite on it.
    auto l_texture = [&](const std::string& p_sheet) -> SDL_Texture* {
        auto l_it = l_textures.find(p_sheet);
        if (l_it != l_textures.end()) return l_it->second;
        SDL_Texture* l_t = IMG_LoadTexture(l_renderer, (p_contentDir / p_sheet).string().c_str());
        if (l_t) SDL_SetTextureBlendMode(l_t, SDL_BLENDMODE_BLEND);
        return l_textures[p_sheet] = l_t;
    };
    for (size_t r = 0; r < l_rows.size(); ++r) {
        const Row& l_row = l_rows[r];
        MessageFont::draw(l_renderer, l_row.label, l_placed[r].x, l_placed[r].y, 2, SHEET_W, SDL_Color{235, 225, 200, 255});
        int l_x = l_placed[r].x, l_top = l_placed[r].y + LABEL_H;
        for (const std::string& l_id : l_row.sprites) {
            const SpriteInfo* l_info = l_atlas.find(l_id);
            // These sizes repeat the sums in l_blockSize, including the 32-pixel square for an id
            // the atlas does not know. Change both together.
            int l_w = l_info ? l_info->w * SCALE : 32, l_h = l_info ? l_info->h * SCALE : 32;
            SDL_Rect l_dst{l_x, l_top, l_w, l_h};
            // The colour is set for each sprite because the label and the red fallback leave
            // another one behind. The lighter panel shows the sprite's full rectangle through its
            // transparent pixels.
            SDL_SetRenderDrawColor(l_renderer, 60, 66, 82, 255);
            SDL_RenderFillRect(l_renderer, &l_dst);
            // Null either because the atlas has no such id or because its sheet did not load; both
            // end in the red square.
            SDL_Texture* l_t = l_info ? l_texture(l_info->sheet) : nullptr;
            if (l_t) {
                SDL_Rect l_src{l_info->x, l_info->y, l_info->w, l_info->h};
                SDL_RenderCopy(l_renderer, l_t, &l_src, &l_dst);
            } else {
                SDL_SetRenderDrawColor(l_renderer, 220, 40, 60, 255); // a missing sprite shows as red
                SDL_RenderFillRect(l_renderer, &l_dst);
            }
            l_x += l_w + PAD;
        }
    }
    // SDL may queue draw calls, so presenting makes sure they have reached the surface before it
    // is saved.
    SDL_RenderPresent(l_renderer);
    // Textures belong to the renderer and have to go before it does.
    for (auto& [l_sheet, l_t] : l_textures)
        if (l_t) SDL_DestroyTexture(l_t);
    SDL_DestroyRenderer(l_renderer);
    bool l_ok = IMG_SavePNG(l_surface, p_file.string().c_str()) == 0;
    if (!l_ok && p_error) *p_error = IMG_GetError();
    SDL_FreeSurface(l_surface);
    return l_ok;
}

} // namespace cv
