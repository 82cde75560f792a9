/*
 * Draws the scene's sprites with the interface over them, repainting only what changed. Two
 * pictures are kept between frames: m_world in art pixels, and m_window at the output's size with
 * the world scaled up and the interface on top. draw() collects and sorts the sprites, place()
 * finds where each lands and signs its look, and findChanges() compares this with the last frame
 * to get dirty rectangles. These are widened until a clipped repaint matches a whole one. So
 * placeOne() and the draw methods must agree on position, size and what affects the look.
 */
#include "platform/sdl/SceneRenderer.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "core/SpriteRenderer.h"
#include "platform/sdl/FrameSignature.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace cv {

namespace {

// The forms are bits that add up to an index into a sheet's textures: 0 plain, 1 white, 2
// mirrored, 3 both.
constexpr int WHITE_FORM = 1;
constexpr int MIRRORED_FORM = 2;
// Past this share of the picture one whole redraw costs less than the pieces.
constexpr float WHOLE_REDRAW_SHARE = 0.6f;

// Goes depth first, a parent's components before its children's. The stable sort in draw() keeps
// this order between sprites of equal sortingOrder. An inactive object hides everything below it.
void collect(const SceneObject& p_object, std::vector<const SpriteRenderer*>& p_renderers,
             std::vector<const SpriteMask*>& p_masks) {
    if (!p_object.activeSelf()) return;
    for (size_t i = 0; i < p_object.componentCount(); ++i) {
        const Component& l_c = p_object.component(i);
        if (!l_c.enabled()) continue;
        if (auto l_r = dynamic_cast<const SpriteRenderer*>(&l_c)) {
            // A sprite faded to nothing is left out here, so findChanges() sees it as gone and
            // repaints the place it had.
            if (!l_r->sprite.empty() && l_r->color.a > 0.0f) p_renderers.push_back(l_r);
        } else if (auto l_m = dynamic_cast<const SpriteMask*>(&l_c)) {
            if (!l_m->sprite.empty()) p_masks.push_back(l_m);
        }
    }
    for (size_t i = 0; i < p_object.childCount(); ++i) collect(p_object.child(i), p_renderers, p_masks);
}

// Uses floor so the result lies from 0 up to 1 for negative values too: -0.25 gives 0.75.
float fractional(float p_value) { return p_value - std::floor(p_value); }

// Allows for float error: 2.9995 counts as whole, 2.99 does not.
bool whole(float p_value) { return std::fabs(p_value - std::round(p_value)) < 1e-3f; }

struct Span {
    float from;
    float to;
};

// At most two: one at each end.
struct Cuts {
    Span spans[2];
    int count = 0;
    // Does not check for room; cutTiles() adds at most one span for each end.
    void add(float p_from, float p_to) { spans[count++] = {p_from, p_to}; }
    const Span* begin() const { return spans; }
    const Span* end() const { return spans + count; }
};

// Along one axis of a tiled area, the part from p_start to p_end on screen with tiles from p_base:
// the tiles cut by its edges to a length off the pixel grid.
Cuts cutTiles(float p_base, float p_start, float p_end, float p_tile) {
    // With p_base 0, tiles of 32 and a part from 10.5 to 100, the first edge inside is 32 and the
    // last 96. The piece from 10.5 to 32 is 21.5 long and is reported; the one from 96 to 100 is a
    // whole 4 and is not.
    const float l_first = p_base + std::ceil((p_start - p_base) / p_tile) * p_tile;
    const float l_last = p_base + std::floor((p_end - p_base) / p_tile) * p_tile;
    Cuts l_cut;
    // No tile edge lies inside the part, so it is a piece of one tile and is reported whole or not
    // at all.
    if (l_first >= p_end) {
        if (!whole(p_end - p_start)) l_cut.add(p_start, p_end);
        return l_cut;
    }
    if (!whole(l_first - p_start)) l_cut.add(p_start, l_first);
    if (!whole(p_end - l_last)) l_cut.add(l_last, p_end);
    return l_cut;
}

// Rectangles that merely touch do not intersect. p_out is left untouched on false, which
// placeOne() relies on by passing in an empty one.
bool intersect(const SDL_FRect& p_a, const SDL_FRect& p_b, SDL_FRect& p_out) {
    float l_x0 = std::max(p_a.x, p_b.x), l_y0 = std::max(p_a.y, p_b.y);
    float l_x1 = std::min(p_a.x + p_a.w, p_b.x + p_b.w), l_y1 = std::min(p_a.y + p_a.h, p_b.y + p_b.h);
    if (l_x1 <= l_x0 || l_y1 <= l_y0) return false;
    p_out = {l_x0, l_y0, l_x1 - l_x0, l_y1 - l_y0};
    return true;
}

// The smallest whole-pixel rectangle around p_r: from x 3.2 with width 4.5 it covers 3 to 8.
SDL_Rect outward(const SDL_FRect& p_r) {
    int l_x0 = static_cast<int>(std::floor(p_r.x)), l_y0 = static_cast<int>(std::floor(p_r.y));
    int l_x1 = static_cast<int>(std::ceil(p_r.x + p_r.w)), l_y1 = static_cast<int>(std::ceil(p_r.y + p_r.h));
    return {l_x0, l_y0, l_x1 - l_x0, l_y1 - l_y0};
}

// What lies outside comes back as a rectangle of no size, which callers detect by its width or
// height.
SDL_Rect within(const SDL_Rect& p_rect, int p_width, int p_height) {
    SDL_Rect l_area{0, 0, p_width, p_height}, l_out{0, 0, 0, 0};
    if (!SDL_IntersectRect(&p_rect, &l_area, &l_out)) return {0, 0, 0, 0};
    return l_out;
}

// Grown to whole art pixels of a picture scaled p_scale times from p_origin.
SDL_Rect toGrid(const SDL_Rect& p_rect, int p_originX, int p_originY, int p_scale) {
    // With origin 10 and scale 3, the span 12 to 17 grows to 10 to 19. Floor and ceil work on
    // floats because integer division rounds towards zero and would go the wrong way left of the
    // origin.
    auto l_down = [&](int p_v, int p_o) { return p_o + static_cast<int>(std::floor(static_cast<float>(p_v - p_o) / p_scale)) * p_scale; };
    auto l_up = [&](int p_v, int p_o) { return p_o + static_cast<int>(std::ceil(static_cast<float>(p_v - p_o) / p_scale)) * p_scale; };
    int l_x0 = l_down(p_rect.x, p_originX), l_y0 = l_down(p_rect.y, p_originY);
    return {l_x0, l_y0, l_up(p_rect.x + p_rect.w, p_originX) - l_x0, l_up(p_rect.y + p_rect.h, p_originY) - l_y0};
}

} // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* p_renderer, Engine& p_engine)
    : m_renderer(p_renderer), m_engine(p_engine), m_canvas(p_renderer, p_engine, [this](const std::string& p_sheet) {
          // The interface takes its plain textures from the same cache as the sprites. The
          // function captures this, so the renderer must stay where it was built.
          Sheet* l_sheet = sheet(p_sheet);
          return l_sheet ? form(*l_sheet, false, false) : nullptr;
      }) {
    // SDL reads this hint when a texture is created, so it has to be set before the first sheet is
    // loaded; "0" is nearest-pixel sampling.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
}

SceneRenderer::~SceneRenderer() = default;

// A sheet that failed to load keeps its entry, and form() remembers the attempt, so a missing file
// is not opened again each frame. The returned pointers are stored in m_placed and m_lastPlaced,
// and nothing here erases an entry.
SceneRenderer::Sheet* SceneRenderer::sheet(const std::string& p_path) {
    auto l_it = m_sheets.find(p_path);
    if (l_it == m_sheets.end()) {
        l_it = m_sheets.emplace(p_path, Sheet{}).first;
        l_it->second.path = p_path;
    }
    Sheet& l_sheet = l_it->second;
    return form(l_sheet, false, false) ? &l_sheet : nullptr;
}

SDL_Texture* SceneRenderer::form(Sheet& p_sheet, bool p_white, bool p_mirrored) {
    const int l_form = (p_white ? WHITE_FORM : 0) | (p_mirrored ? MIRRORED_FORM : 0);
    if (p_sheet.tried[l_form]) return p_sheet.forms[l_form].get();
    // Set before the work, so a failure at any step below is final for this form. Only the plain
    // form reports a file that cannot be loaded.
    p_sheet.tried[l_form] = true;
    // Read from the file again rather than kept as pixels: most sheets never need their other forms.
    std::string l_file = (m_engine.resources().contentDir() / p_sheet.path).string();
    SDL_Surface* l_loaded = IMG_Load(l_file.c_str());
    if (!l_loaded) {
        if (l_form == 0) Log::warning("Could not load sprite sheet " + p_sheet.path + ": " + IMG_GetError());
        return nullptr;
    }
    // The layout SDL's fastest blending copies take.
    SDL_Surface* l_argb = SDL_ConvertSurfaceFormat(l_loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(l_loaded);
    if (!l_argb) return nullptr;
    // drawSimple() needs the width to find a sprite's place in the mirrored form.
    p_sheet.width = l_argb->w;
    SDL_LockSurface(l_argb);
    for (int y = 0; y < l_argb->h; ++y) {
        // Rows are stepped by pitch in bytes, as SDL may pad them. In this layout the top byte is
        // the alpha, which the white mask below leaves as it was.
        auto* l_row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(l_argb->pixels) + y * l_argb->pitch);
        if (p_mirrored) std::reverse(l_row, l_row + l_argb->w);
        // The all-white material: every visible pixel turned white.
        if (p_white)
            for (int x = 0; x < l_argb->w; ++x) l_row[x] |= 0x00FFFFFFu;
    }
    SDL_UnlockSurface(l_argb);
    SDL_Texture* l_texture = SDL_CreateTextureFromSurface(m_renderer, l_argb);
    SDL_FreeSurface(l_argb);
    if (l_texture) {
        SDL_SetTextureBlendMode(l_texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(l_texture, SDL_ScaleModeNearest);
    }
    p_sheet.forms[l_form].reset(l_texture);
    return l_texture;
}

SceneRenderer::Screen SceneRenderer::toScreen(Vec3 p_world) const {
    // The camera moves in whole art pixels so the picture does not shimmer as it glides.
    const Camera& l_cam = m_engine.camera();
    // With 32 pixels per unit, a camera at x 1.01 is at 32.32 and is taken as 32. In a picture 320
    // wide a sprite at x 2 then lands at 64 - 32 + 160 = 192. World y grows upwards and screen y
    // downwards, hence the reversed sign for y.
    float l_camX = std::round(l_cam.position.x * m_ppu), l_camY = std::round(l_cam.position.y * m_ppu);
    return {p_world.x * m_ppu - l_camX + m_width * 0.5f, m_height * 0.5f - (p_world.y * m_ppu - l_camY)};
}

bool SceneRenderer::prepareTexture(Texture& p_texture, int p_width, int p_height) {
    int l_w = 0, l_h = 0;
    // A picture of the right size is kept along with its contents, which is what makes partial
    // redraws possible.
    if (p_texture && SDL_QueryTexture(p_texture.get(), nullptr, nullptr, &l_w, &l_h) == 0 && l_w == p_width && l_h == p_height)
        return true;
    // A new picture holds nothing yet: the next frame draws it whole.
    m_haveWorld = false;
    p_texture.reset(SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, p_width, p_height));
    if (!p_texture) return false;
    SDL_SetTextureScaleMode(p_texture.get(), SDL_ScaleModeNearest);
    // The pictures are opaque: copying one replaces what is below it.
    SDL_SetTextureBlendMode(p_texture.get(), SDL_BLENDMODE_NONE);
    return true;
}

// p_force does not repaint anything by itself: it makes the kept pictures go to the output again
// even if nothing changed. The result tells the caller whether there is something to present; it
// is false when nothing was drawn, for an unusable size or when a texture cannot be made.
bool SceneRenderer::draw(bool p_force) {
    int l_windowW = 0, l_windowH = 0;
    SDL_GetRendererOutputSize(m_renderer, &l_windowW, &l_windowH);
    Camera& l_cam = m_engine.camera();
    l_cam.pixelWidth = l_windowW;
    l_cam.pixelHeight = l_windowH;
    // Whole screen pixels per art pixel; what the window does not divide is a border.
    const float l_artPerUnit = static_cast<float>(WholeScale::ART_PIXELS_PER_UNIT);
    // Twice orthographicSize units fill the window's height, and the nearest whole number of
    // screen pixels per art pixel is chosen. A size of zero or less falls back to 1.
    int l_multiple = l_cam.orthographicSize > 0.0f
                         ? static_cast<int>(std::lround(l_windowH / (2.0f * l_cam.orthographicSize * l_artPerUnit)))
                         : 1;
    WholeScale l_whole = WholeScale::withScale(l_windowW, l_windowH, l_multiple);
    const int l_artW = l_whole.artWidth, l_artH = l_whole.artHeight;
    if (l_artW <= 0 || l_artH <= 0 || l_artW > 4096 || l_artH > 4096 || l_windowW <= 0 || l_windowH <= 0) return false;
    if (!prepareTexture(m_world, l_artW, l_artH) || !prepareTexture(m_window, l_windowW, l_windowH)) {
        Log::warning("Could not make the pictures the frame is drawn in: " + std::string(SDL_GetError()));
        return false;
    }
    m_width = l_artW;
    m_height = l_artH;
    // Art pixels per world unit: 180 rows showing 2 x 3 units give 30. toScreen(), maskRect() and
    // place() depend on it and on the size above, so these are set first.
    m_ppu = m_height / (2.0f * l_cam.orthographicSize);

    std::vector<const SpriteRenderer*> l_renderers;
    m_masks.clear();
    for (size_t i = 0; i < m_engine.rootCount(); ++i) collect(m_engine.root(i), l_renderers, m_masks);
    std::stable_sort(l_renderers.begin(), l_renderers.end(),
                     [](const SpriteRenderer* p_a, const SpriteRenderer* p_b) { return p_a->sortingOrder < p_b->sortingOrder; });
    place(l_renderers);

    // What every sprite shares: the camera in whole art pixels, the sky, the masks.
    FrameSignature l_scene;
    l_scene.add(l_artW);
    l_scene.add(l_artH);
    l_scene.add(std::round(l_cam.position.x * m_ppu));
    l_scene.add(std::round(l_cam.position.y * m_ppu));
    l_scene.add(l_cam.orthographicSize);
    l_scene.add(l_cam.backgroundColor);
    // A mask that moves, changes size, appears or goes alters this signature and the world is
    // redrawn whole, so single sprites need not sign the masks.
    for (const SpriteMask* l_mask : m_masks) l_scene.add(maskRect(*l_mask));
    // The order of the tests matters: findChanges() comes last, as it fills m_worldDirty and is of
    // use only when the last frame can still be built on.
    const bool l_wholeWorld = !m_haveWorld || l_scene.value() != m_lastSceneLook || findChanges();
    const long long l_worldArea = static_cast<long long>(l_artW) * l_artH;
    if (!l_wholeWorld) {
        widenOverInexact(m_worldDirty);
        // For a world of 320x180, which is 57600 pixels, the limit is 34560.
        if (m_worldDirty.area() > WHOLE_REDRAW_SHARE * l_worldArea) m_worldDirty.clear(), m_worldDirty.add({0, 0, l_artW, l_artH});
    } else {
        m_worldDirty.clear();
        m_worldDirty.add({0, 0, l_artW, l_artH});
    }
    // Stored after the comparison. If the method returns below with nothing to do, nothing
    // differed, so these still describe the kept picture.
    m_lastPlaced = m_placed;
    m_lastSceneLook = l_scene.value();

    // The window: the world's changes scaled up, and the interface's own.
    const int l_scale = l_whole.scale;
    // Centres the picture: 341 art pixels at scale 4 take 1364 of 1366 screen pixels and leave a
    // border of 1 on each side.
    const int l_originX = (l_windowW - l_artW * l_scale) / 2, l_originY = (l_windowH - l_artH * l_scale) / 2;
    DirtyRegion l_canvasChanges;
    const bool l_wholeCanvas = m_canvas.prepare(l_canvasChanges);
    m_windowDirty.clear();
    if (!m_haveWorld || l_wholeCanvas) {
        m_windowDirty.add({0, 0, l_windowW, l_windowH});
    } else {
        DirtyRegion l_region = l_canvasChanges;
        for (const SDL_Rect& l_r : m_worldDirty.rects())
            l_region.add({l_originX + l_r.x * l_scale, l_originY + l_r.y * l_scale, l_r.w * l_scale, l_r.h * l_scale});
        // Stretched interface pictures are drawn whole, on the art pixel grid, so no seam shows.
        for (bool l_grew = true; l_grew;) {
            // Growing one rectangle may make it reach another stretched picture, so the passes
            // repeat until none changes.
            l_grew = false;
            DirtyRegion l_next;
            for (const SDL_Rect& l_r : l_region.rects()) {
                SDL_Rect l_grown = within(toGrid(m_canvas.widened(l_r), l_originX, l_originY, l_scale), l_windowW, l_windowH);
                l_grew = l_grew || !SDL_RectEquals(&l_grown, &l_r);
                l_next.add(l_grown);
            }
            l_region = l_next;
        }
        m_windowDirty = l_region;
    }
    if (!p_force && m_worldDirty.empty() && m_windowDirty.empty()) return false;

    SDL_SetRenderTarget(m_renderer, m_world.get());
    long long l_redrawn = 0;
    for (const SDL_Rect& l_r : m_worldDirty.rects()) {
        drawWorld(l_r);
        l_redrawn += static_cast<long long>(l_r.w) * l_r.h;
    }
    // Is 1 when the world was redrawn whole and 0 when only the interface changed or the output
    // was refreshed.
    m_redrawnShare = static_cast<float>(l_redrawn) / static_cast<float>(l_worldArea);
    SDL_SetRenderTarget(m_renderer, m_window.get());
    for (const SDL_Rect& l_w : m_windowDirty.rects()) {
        SDL_RenderSetClipRect(m_renderer, &l_w);
        // Black clears what was there and remains as the border where the world does not reach.
        fill(l_w, Color{0, 0, 0, 1});
        // The world under this part, in whole art pixels.
        SDL_Rect l_art = within(toGrid({l_w.x - l_originX, l_w.y - l_originY, l_w.w, l_w.h}, 0, 0, l_scale), l_artW * l_scale, l_artH * l_scale);
        if (l_art.w > 0 && l_art.h > 0) {
            // The divisions leave no remainder, because toGrid() put the edges on multiples of
            // l_scale. The copy may reach past l_w; the clip set above cuts it.
            SDL_Rect l_src{l_art.x / l_scale, l_art.y / l_scale, l_art.w / l_scale, l_art.h / l_scale};
            SDL_Rect l_dst{l_originX + l_art.x, l_originY + l_art.y, l_art.w, l_art.h};
            SDL_RenderCopy(m_renderer, m_world.get(), &l_src, &l_dst);
        }
        m_canvas.draw(l_w);
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderTarget(m_renderer, nullptr);
    // Copied whole even after a small change, since the back buffer need not keep its contents
    // from one present to the next.
    SDL_RenderCopy(m_renderer, m_window.get(), nullptr, nullptr);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    // Set only once both pictures are painted; until then the next frame draws everything.
    m_haveWorld = true;
    return true;
}

void SceneRenderer::place(const std::vector<const SpriteRenderer*>& p_renderers) {
    m_placed.clear();
    for (const SpriteRenderer* l_r : p_renderers) {
        Placed l_p{l_r, m_engine.resources().atlas().find(l_r->sprite), nullptr, 0, {0, 0, 0, 0}, {}, 0};
        if (!l_p.info) {
            // insert() reports a new name just once, so a missing sprite is logged a single time
            // and not every frame.
            if (m_reportedMissing.insert(l_r->sprite).second) Log::warning("No sprite named " + l_r->sprite);
            continue;
        }
        l_p.sheet = sheet(l_p.info->sheet);
        if (l_p.sheet && placeOne(*l_r, l_p)) m_placed.push_back(l_p);
    }
}

// Two rules hold partial redraws together: the look must include whatever alters the sprite's
// pixels, and the bounds must cover every pixel it can touch. False means that none of it is on
// screen; it is then left out of m_placed, and findChanges() clears the place it had.
bool SceneRenderer::placeOne(const SpriteRenderer& p_renderer, Placed& p_placed) const {
    const SpriteInfo& l_info = *p_placed.info;
    const SceneObject& l_o = p_renderer.object();
    Vec2 l_scale = l_o.worldScale();
    // Turns sheet pixels, 32 to a unit, into art pixels. At 32 art pixels per unit it is 1 and an
    // unscaled sprite is copied pixel for pixel.
    const float l_k = m_ppu / 32.0f;
    Screen l_s = toScreen(l_o.worldPosition());
    FrameSignature l_look;
    l_look.add(p_renderer.sprite);
    l_look.add(p_renderer.color);
    l_look.add(p_renderer.flipX);
    l_look.add(p_renderer.flipY);
    l_look.add(p_renderer.material);
    l_look.add(p_renderer.drawMode);
    l_look.add(p_renderer.maskInteraction);
    l_look.add(p_renderer.sortingOrder);
    SDL_FRect l_bounds;
    if (p_renderer.drawMode == DrawMode::Simple) {
        // Where drawSimple puts it, to the pixel: a glide smaller than a pixel changes nothing.
        float l_w = l_info.w * std::fabs(l_scale.x) * l_k, l_h = l_info.h * std::fabs(l_scale.y) * l_k;
        // A flip and a negative scale cancel out, so flipX with a scale of -1 is drawn unmirrored.
        bool l_flipH = p_renderer.flipX != (l_scale.x < 0), l_flipV = p_renderer.flipY != (l_scale.y < 0);
        // Mirroring moves the pivot to the other side: 10 in a sprite 32 wide becomes 22.
        float l_pivotX = (l_flipH ? l_info.w - l_info.pivotX : l_info.pivotX) * std::fabs(l_scale.x) * l_k;
        float l_pivotY = (l_flipV ? l_info.h - l_info.pivotY : l_info.pivotY) * std::fabs(l_scale.y) * l_k;
        float l_angle = l_o.worldRotation();
        // The rounding must stay the same as in drawSimple(), or the bounds would miss pixels that
        // are drawn.
        l_bounds = {std::round(l_s.x - l_pivotX), std::round(l_s.y - l_pivotY), l_w, l_h};
        l_look.add(l_bounds);
        l_look.add(l_angle);
        l_look.add(l_flipH);
        l_look.add(l_flipV);
        if (l_angle != 0.0f) {
            // However it is turned, the sprite stays within its width plus height of its pivot.
            float l_reach = l_w + l_h;
            l_bounds = {l_s.x - l_reach, l_s.y - l_reach, 2 * l_reach, 2 * l_reach};
        }
        const bool l_exact = static_cast<int>(l_w) == l_info.w && static_cast<int>(l_h) == l_info.h;
        SDL_Rect l_rect = outward(l_bounds);
        // A pixel of margin for the renderer's own rounding of what is not on whole pixels.
        if (!l_exact) l_rect = {l_rect.x - 1, l_rect.y - 1, l_rect.w + 2, l_rect.h + 2};
        p_placed.bounds = within(l_rect, m_width, m_height);
        // The entries in stretched are areas that widenOverInexact() never lets a dirty rectangle
        // cut through.
        if (!l_exact) p_placed.stretched[p_placed.stretchedCount++] = p_placed.bounds;
    } else {
        float l_areaW = p_renderer.size.x * std::fabs(l_scale.x) * m_ppu, l_areaH = p_renderer.size.y * std::fabs(l_scale.y) * m_ppu;
        // The pivot counts as a share of the sprite: 16 in a width of 32 puts the position at the
        // middle of the area, whatever its size.
        l_bounds = {l_s.x - (l_info.pivotX / l_info.w) * l_areaW, l_s.y - (l_info.pivotY / l_info.h) * l_areaH, l_areaW, l_areaH};
        l_look.add(l_bounds);
        l_look.add(l_scale);
        l_look.add(p_renderer.size);
        l_look.add(p_renderer.textureOffset);
        SDL_Rect l_rect = outward(l_bounds);
        l_rect = {l_rect.x - 1, l_rect.y - 1, l_rect.w + 2, l_rect.h + 2};
        p_placed.bounds = within(l_rect, m_width, m_height);
        const float l_tileW = l_info.w * std::fabs(l_scale.x) * l_k, l_tileH = l_info.h * std::fabs(l_scale.y) * l_k;
        if (p_renderer.drawMode == DrawMode::Tiled && l_tileW == l_info.w && l_tileH == l_info.h) {
            // Whole tiles are copied pixel for pixel; only a tile cut to a width off the pixel grid stretches.
            float l_shiftX = fractional(p_renderer.textureOffset.x) * l_tileW, l_shiftY = fractional(p_renderer.textureOffset.y) * l_tileH;
            const SDL_FRect l_screen{0, 0, static_cast<float>(m_width), static_cast<float>(m_height)};
            SDL_FRect l_shown{0, 0, 0, 0};
            // For an area off the screen l_shown stays empty, and cutTiles() then has no piece to
            // report.
            intersect(l_bounds, l_screen, l_shown);
            // A tile cut at the left or right edge marks a strip over the full height of the area;
            // the loop below does the same for top and bottom. Together they add at most four
            // entries, which stretched must have room for.
            for (const Span& l_span : cutTiles(l_bounds.x - l_shiftX, l_shown.x, l_shown.x + l_shown.w, l_tileW)) {
                SDL_Rect l_part = within(outward({l_span.from, l_bounds.y, l_span.to - l_span.from, l_bounds.h}), m_width, m_height);
                if (l_part.w > 0) p_placed.stretched[p_placed.stretchedCount++] = within({l_part.x - 1, l_part.y - 1, l_part.w + 2, l_part.h + 2}, m_width, m_height);
            }
            for (const Span& l_span : cutTiles(l_bounds.y - l_shiftY, l_shown.y, l_shown.y + l_shown.h, l_tileH)) {
                SDL_Rect l_part = within(outward({l_bounds.x, l_span.from, l_bounds.w, l_span.to - l_span.from}), m_width, m_height);
                if (l_part.h > 0) p_placed.stretched[p_placed.stretchedCount++] = within({l_part.x - 1, l_part.y - 1, l_part.w + 2, l_part.h + 2}, m_width, m_height);
            }
        } else {
            // Sliced areas, and tiles not at their own size, are stretched all over.
            p_placed.stretched[p_placed.stretchedCount++] = p_placed.bounds;
        }
    }
    p_placed.look = l_look.value();
    return p_placed.bounds.w > 0 && p_placed.bounds.h > 0;
}

bool SceneRenderer::findChanges() {
    m_worldDirty.clear();
    m_lastIndex.clear();
    // The old renderer pointers serve only as keys and are not followed, because their objects may
    // have been destroyed since the last frame.
    for (size_t i = 0; i < m_lastPlaced.size(); ++i) m_lastIndex.emplace(m_lastPlaced[i].renderer, i);
    std::vector<bool> l_kept(m_lastPlaced.size(), false);
    // Sprites known from the last frame must come in rising old positions. After A B C, the order
    // A C B gives 0, 2, 1 and the fall from 2 to 1 asks for a whole redraw. Added and removed
    // sprites do not upset this.
    size_t l_previous = 0;
    bool l_first = true;
    for (const Placed& l_p : m_placed) {
        auto l_it = m_lastIndex.find(l_p.renderer);
        if (l_it == m_lastIndex.end()) {
            m_worldDirty.add(l_p.bounds);
            continue;
        }
        const Placed& l_old = m_lastPlaced[l_it->second];
        // Sprites that kept their looks but swapped places in the drawing order: all of it again.
        if (!l_first && l_it->second < l_previous) return true;
        l_first = false;
        l_previous = l_it->second;
        l_kept[l_it->second] = true;
        // Both places are dirty: the old one to uncover what was behind the sprite, the new one to
        // paint it.
        if (l_old.look != l_p.look || !SDL_RectEquals(&l_old.bounds, &l_p.bounds)) {
            m_worldDirty.add(l_old.bounds);
            m_worldDirty.add(l_p.bounds);
        }
    }
    // Sprites that were removed, hidden or moved off screen since the last frame.
    for (size_t i = 0; i < m_lastPlaced.size(); ++i)
        if (!l_kept[i]) m_worldDirty.add(m_lastPlaced[i].bounds);
    return false;
}

void SceneRenderer::widenOverInexact(DirtyRegion& p_region) const {
    // A stretched sprite cut by a clip samples its texels differently: it is drawn whole instead.
    for (bool l_grew = !p_region.empty(); l_grew;) {
        l_grew = false;
        DirtyRegion l_next;
        // Works on a copy that grows as it meets stretched areas: 0 to 10 meets one at 8 to 20 and
        // becomes 0 to 20, which may now touch another at 18 to 30. One checked earlier in the
        // list is caught by the next pass.
        for (SDL_Rect l_r : p_region.rects()) {
            for (const Placed& l_p : m_placed) {
                for (int i = 0; i < l_p.stretchedCount; ++i) {
                    if (!overlaps(l_p.stretched[i], l_r)) continue;
                    SDL_Rect l_u = unite(l_r, l_p.stretched[i]);
                    if (!SDL_RectEquals(&l_u, &l_r)) l_grew = true;
                    l_r = l_u;
                }
            }
            l_next.add(l_r);
        }
        p_region = l_next;
    }
}

// Overwrites without blending and ignores the colour's alpha, then leaves the renderer in blend
// mode. Channels are clamped so the conversion to a byte cannot overflow.
void SceneRenderer::fill(const SDL_Rect& p_rect, const Color& p_color) {
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, static_cast<Uint8>(std::clamp(p_color.r, 0.0f, 1.0f) * 255),
                           static_cast<Uint8>(std::clamp(p_color.g, 0.0f, 1.0f) * 255),
                           static_cast<Uint8>(std::clamp(p_color.b, 0.0f, 1.0f) * 255), 255);
    SDL_RenderFillRect(m_renderer, &p_rect);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

void SceneRenderer::drawWorld(const SDL_Rect& p_clip) {
    // Kept in a member because drawClipped() and drawTiled() limit their work to it.
    m_clip = p_clip;
    SDL_RenderSetClipRect(m_renderer, &m_clip);
    fill(p_clip, m_engine.camera().backgroundColor);
    // Since the fill wiped the rectangle, all sprites touching it are painted again in order, not
    // just those that changed.
    for (const Placed& l_p : m_placed)
        if (overlaps(l_p.bounds, p_clip)) drawPlaced(l_p);
    SDL_RenderSetClipRect(m_renderer, nullptr);
}

SDL_FRect SceneRenderer::maskRect(const SpriteMask& p_mask) const {
    const SpriteInfo* l_info = m_engine.resources().atlas().find(p_mask.sprite);
    // A mask with an unknown sprite is an empty rectangle at the corner: it shows nothing inside
    // it and hides nothing outside it.
    if (!l_info) return {0, 0, 0, 0};
    Vec2 l_scale = p_mask.object().worldScale();
    float l_k = m_ppu / 32.0f;
    float l_w = l_info->w * std::fabs(l_scale.x) * l_k, l_h = l_info->h * std::fabs(l_scale.y) * l_k;
    Screen l_s = toScreen(p_mask.object().worldPosition());
    return {l_s.x - l_info->pivotX * std::fabs(l_scale.x) * l_k, l_s.y - l_info->pivotY * std::fabs(l_scale.y) * l_k, l_w, l_h};
}

void SceneRenderer::drawPlaced(const Placed& p_placed) {
    const SpriteRenderer& l_r = *p_placed.renderer;
    // If the white form cannot be made, the sprite is drawn from the plain one.
    const bool l_white = l_r.material == SpriteMaterial::White && form(*p_placed.sheet, true, false);
    SDL_Texture* l_texture = form(*p_placed.sheet, l_white, false);
    const Vec2 l_scale = l_r.object().worldScale();
    const bool l_flipH = l_r.flipX != (l_scale.x < 0);
    // Only a mirrored simple sprite reads the mirrored sheet.
    SDL_Texture* l_mirrored = l_r.drawMode == DrawMode::Simple && l_flipH ? form(*p_placed.sheet, l_white, true) : nullptr;
    const Color& l_c = l_r.color;
    // Colour and alpha stay set on a texture that other sprites share, so they are set anew before
    // each sprite. Both textures get them, as drawSimple() may use either.
    for (SDL_Texture* l_t : {l_texture, l_mirrored}) {
        if (!l_t) continue;
        SDL_SetTextureColorMod(l_t, static_cast<Uint8>(std::clamp(l_c.r, 0.0f, 1.0f) * 255),
                               static_cast<Uint8>(std::clamp(l_c.g, 0.0f, 1.0f) * 255),
                               static_cast<Uint8>(std::clamp(l_c.b, 0.0f, 1.0f) * 255));
        SDL_SetTextureAlphaMod(l_t, static_cast<Uint8>(std::clamp(l_c.a, 0.0f, 1.0f) * 255));
    }
    drawClipped(p_placed, l_texture, l_mirrored);
}

void SceneRenderer::drawClipped(const Placed& p_placed, SDL_Texture* p_texture, SDL_Texture* p_mirrored) {
    const SpriteRenderer& l_renderer = *p_placed.renderer;
    auto l_drawOnce = [&] {
        switch (l_renderer.drawMode) {
        case DrawMode::Simple: drawSimple(p_placed, p_texture, p_mirrored); break;
        case DrawMode::Tiled: drawTiled(l_renderer, *p_placed.info, p_texture); break;
        case DrawMode::Sliced: drawSliced(l_renderer, *p_placed.info, p_texture); break;
        }
    };
    // Without any mask in the scene, a sprite that asks for one is drawn in full.
    if (l_renderer.maskInteraction == MaskInteraction::None || m_masks.empty()) {
        l_drawOnce();
        return;
    }
    // Masks are drawn as their sprites' rectangles: enough for the doors and frames that use them.
    auto l_clipTo = [&](const SDL_FRect& p_part) {
        // Cut to m_clip as well, so that a masked sprite does not paint outside the rectangle
        // being redrawn.
        SDL_Rect l_part = outward(p_part), l_clip;
        if (!SDL_IntersectRect(&l_part, &m_clip, &l_clip)) return false;
        SDL_RenderSetClipRect(m_renderer, &l_clip);
        return true;
    };
    const SDL_FRect l_screen{0, 0, static_cast<float>(m_width), static_cast<float>(m_height)};
    for (const SpriteMask* l_mask : m_masks) {
        SDL_FRect l_m = maskRect(*l_mask), l_inside;
        if (l_renderer.maskInteraction == MaskInteraction::VisibleInsideMask && intersect(l_m, l_screen, l_inside) && l_clipTo(l_inside))
            l_drawOnce();
    }
    if (l_renderer.maskInteraction == MaskInteraction::VisibleOutsideMask) {
        // The screen around the first mask is split into four strips that do not overlap. For a
        // mask at 100, 50 of size 40x60 on 320x180 they are the top 50 rows, the bottom 70, and
        // between them 100 columns on the left and 180 on the right.
        const SDL_FRect l_m = maskRect(*m_masks.front());
        const SDL_FRect l_parts[4] = {{0, 0, l_screen.w, l_m.y},
                                      {0, l_m.y + l_m.h, l_screen.w, l_screen.h - (l_m.y + l_m.h)},
                                      {0, l_m.y, l_m.x, l_m.h},
                                      {l_m.x + l_m.w, l_m.y, l_screen.w - (l_m.x + l_m.w), l_m.h}};
        for (const SDL_FRect& l_part : l_parts)
            if (l_part.w > 0 && l_part.h > 0 && l_clipTo(l_part)) l_drawOnce();
    }
    // The next sprite expects the clip that drawWorld() set.
    SDL_RenderSetClipRect(m_renderer, &m_clip);
}

void SceneRenderer::drawSimple(const Placed& p_placed, SDL_Texture* p_texture, SDL_Texture* p_mirrored) {
    const SpriteRenderer& l_renderer = *p_placed.renderer;
    const SpriteInfo& l_info = *p_placed.info;
    const SceneObject& l_o = l_renderer.object();
    Vec2 l_scale = l_o.worldScale();
    bool l_flipH = l_renderer.flipX != (l_scale.x < 0);
    bool l_flipV = l_renderer.flipY != (l_scale.y < 0);
    float l_k = m_ppu / 32.0f;
    float l_sx = std::fabs(l_scale.x) * l_k, l_sy = std::fabs(l_scale.y) * l_k;
    float l_w = l_info.w * l_sx, l_h = l_info.h * l_sy;
    SDL_FPoint l_pivot{l_flipH ? l_w - l_info.pivotX * l_sx : l_info.pivotX * l_sx,
                       l_flipV ? l_h - l_info.pivotY * l_sy : l_info.pivotY * l_sy};
    Screen l_s = toScreen(l_o.worldPosition());
    SDL_FRect l_dst{std::round(l_s.x - l_pivot.x), std::round(l_s.y - l_pivot.y), l_w, l_h};
    // SDL turns clockwise for positive angles, so the sign is reversed.
    float l_angle = -l_o.worldRotation();
    // In a sheet 256 wide, a sprite at x 32 with width 16 is found at 208 in the mirrored form.
    // Without that form the flip is left to SDL further down.
    if (l_flipH && p_mirrored) {
        // The mirrored sheet holds the same rect at the mirrored place.
        SDL_Rect l_src{p_placed.sheet->width - l_info.x - l_info.w, l_info.y, l_info.w, l_info.h};
        if (l_angle == 0.0f && !l_flipV) SDL_RenderCopyF(m_renderer, p_mirrored, &l_src, &l_dst);
        else SDL_RenderCopyExF(m_renderer, p_mirrored, &l_src, &l_dst, l_angle, &l_pivot, l_flipV ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
        return;
    }
    SDL_Rect l_src{l_info.x, l_info.y, l_info.w, l_info.h};
    // The plain copy suffices when nothing is turned or flipped.
    if (l_angle == 0.0f && !l_flipH && !l_flipV) {
        SDL_RenderCopyF(m_renderer, p_texture, &l_src, &l_dst);
        return;
    }
    int l_flip = (l_flipH ? SDL_FLIP_HORIZONTAL : 0) | (l_flipV ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(m_renderer, p_texture, &l_src, &l_dst, l_angle, &l_pivot, static_cast<SDL_RendererFlip>(l_flip));
}

void SceneRenderer::drawTiled(const SpriteRenderer& p_renderer, const SpriteInfo& p_info, SDL_Texture* p_texture) {
    const SceneObject& l_o = p_renderer.object();
    Vec2 l_scale = l_o.worldScale();
    float l_k = m_ppu / 32.0f;
    float l_tileW = p_info.w * std::fabs(l_scale.x) * l_k, l_tileH = p_info.h * std::fabs(l_scale.y) * l_k;
    // Also keeps the divisions by the tile size below from meeting zero and the loops from running
    // over countless tiny tiles.
    if (l_tileW < 0.5f || l_tileH < 0.5f) return;
    float l_areaW = p_renderer.size.x * std::fabs(l_scale.x) * m_ppu, l_areaH = p_renderer.size.y * std::fabs(l_scale.y) * m_ppu;
    Screen l_s = toScreen(l_o.worldPosition());
    float l_left = l_s.x - (p_info.pivotX / p_info.w) * l_areaW;
    float l_top = l_s.y - (p_info.pivotY / p_info.h) * l_areaH;
    // A positive offset slides the texture left (and up), as a scrolling material does.
    float l_shiftX = fractional(p_renderer.textureOffset.x) * l_tileW;
    // Only the fraction of the offset counts: with tiles of 32, both 0.25 and 3.25 shift by 8
    // pixels, and -0.25 by 24.
    float l_shiftY = fractional(p_renderer.textureOffset.y) * l_tileH;
    const SDL_FRect l_full{l_left, l_top, l_areaW, l_areaH};
    // Only the tiles under the clip: a wall across the level costs what shows of it.
    const SDL_FRect l_view{static_cast<float>(m_clip.x), static_cast<float>(m_clip.y), static_cast<float>(m_clip.w),
                           static_cast<float>(m_clip.h)};
    const SDL_FRect l_screen{0, 0, static_cast<float>(m_width), static_cast<float>(m_height)};
    SDL_FRect l_area, l_visible;
    // l_area is all of the area on screen and decides how tiles are cut; l_visible is what the
    // clip leaves and only decides which tiles can be skipped.
    if (!intersect(l_full, l_screen, l_area) || !intersect(l_area, l_view, l_visible)) return;
    int l_flip = (p_renderer.flipX != (l_scale.x < 0) ? SDL_FLIP_HORIZONTAL : 0);
    // Start at the first tile that reaches the area on screen, and step as a whole redraw does, so a
    // tile lands on the same pixel whether the frame is drawn whole or in parts.
    float l_startX = l_left - l_shiftX + std::floor((l_area.x - (l_left - l_shiftX)) / l_tileW) * l_tileW;
    // With the tiling's top at -8, tiles of 32 and the area starting at 100, three tiles are
    // passed over and the first begins at 88.
    float l_startY = l_top - l_shiftY + std::floor((l_area.y - (l_top - l_shiftY)) / l_tileH) * l_tileH;
    for (float l_y = l_startY; l_y < l_area.y + l_area.h; l_y += l_tileH) {
        // Skipped rows still advance l_y by the same additions, so float rounding builds up just
        // as in a whole redraw.
        if (l_y + l_tileH <= l_visible.y || l_y >= l_visible.y + l_visible.h) continue;
        for (float l_x = l_startX; l_x < l_area.x + l_area.w; l_x += l_tileW) {
            SDL_FRect l_tile{l_x, l_y, l_tileW, l_tileH}, l_part, l_shown;
            // The tile is cut to the area and not to the clip, which SDL applies by itself;
            // cutting the source to the clip would change which texels are sampled.
            if (!intersect(l_tile, l_area, l_part) || !intersect(l_part, l_view, l_shown)) continue;
            // The cut as a share of the tile: for a tile of 32 shown from pixel 8, the source
            // starts a quarter in and is 24 wide at full size. The source is kept at least one
            // texel wide and high.
            float l_u0 = (l_part.x - l_x) / l_tileW, l_v0 = (l_part.y - l_y) / l_tileH;
            SDL_Rect l_src{p_info.x + static_cast<int>(std::floor(l_u0 * p_info.w)),
                           p_info.y + static_cast<int>(std::floor(l_v0 * p_info.h)),
                           std::max(1, static_cast<int>(std::round(l_part.w / l_tileW * p_info.w))),
                           std::max(1, static_cast<int>(std::round(l_part.h / l_tileH * p_info.h)))};
            if (l_flip) SDL_RenderCopyExF(m_renderer, p_texture, &l_src, &l_part, 0.0, nullptr, static_cast<SDL_RendererFlip>(l_flip));
            else SDL_RenderCopyF(m_renderer, p_texture, &l_src, &l_part);
        }
    }
}

void SceneRenderer::drawSliced(const SpriteRenderer& p_renderer, const SpriteInfo& p_info, SDL_Texture* p_texture) {
    const SceneObject& l_o = p_renderer.object();
    Vec2 l_scale = l_o.worldScale();
    float l_k = m_ppu / 32.0f;
    float l_areaW = p_renderer.size.x * std::fabs(l_scale.x) * m_ppu, l_areaH = p_renderer.size.y * std::fabs(l_scale.y) * m_ppu;
    Screen l_s = toScreen(l_o.worldPosition());
    float l_left = l_s.x - (p_info.pivotX / p_info.w) * l_areaW;
    float l_top = l_s.y - (p_info.pivotY / p_info.h) * l_areaH;
    // The borders are stored in the order left, bottom, right, top, in sheet pixels.
    const int l_bl = p_info.border[0], l_bb = p_info.border[1], l_br = p_info.border[2], l_bt = p_info.border[3];
    const int l_srcX[4] = {p_info.x, p_info.x + l_bl, p_info.x + p_info.w - l_br, p_info.x + p_info.w};
    const int l_srcY[4] = {p_info.y, p_info.y + l_bt, p_info.y + p_info.h - l_bb, p_info.y + p_info.h};
    // Borders are scaled by l_k alone and not by the object's scale, so the corners keep their
    // size while the middle takes the rest: with borders of 8 and l_k at 1, a width of 100 splits
    // into 8, 84 and 8.
    const float l_dstX[4] = {l_left, l_left + l_bl * l_k, l_left + l_areaW - l_br * l_k, l_left + l_areaW};
    const float l_dstY[4] = {l_top, l_top + l_bt * l_k, l_top + l_areaH - l_bb * l_k, l_top + l_areaH};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            SDL_Rect l_src{l_srcX[i], l_srcY[j], l_srcX[i + 1] - l_srcX[i], l_srcY[j + 1] - l_srcY[j]};
            SDL_FRect l_dst{l_dstX[i], l_dstY[j], l_dstX[i + 1] - l_dstX[i], l_dstY[j + 1] - l_dstY[j]};
            // A border of zero gives an empty piece, and an area narrower than its two borders
            // gives a negative middle; both are skipped.
            if (l_src.w <= 0 || l_src.h <= 0 || l_dst.w <= 0 || l_dst.h <= 0) continue;
            SDL_RenderCopyF(m_renderer, p_texture, &l_src, &l_dst);
        }
    }
}

} // namespace cv
