/*
 * Lays out and paints the interface canvases, redrawing only what changed where it can. prepare()
 * comes first in a frame: it keeps each active canvas's layout, hashes the look of its elements
 * and compares them with the last frame's list. draw() then walks the same layouts in the same
 * order, so a running index finds each element's bounds in m_items. Both take places and colours
 * from the same helpers, and only what enters the hash or the bounds can mark an element as
 * changed.
 */
#include "platform/sdl/CanvasRenderer.h"

#include "core/Button.h"
#include "core/Engine.h"
#include "core/Image.h"
#include "core/Log.h"
#include "core/Text.h"
#include "platform/sdl/FrameSignature.h"
#include "platform/sdl/MessageFont.h"

#include <algorithm>
#include <cmath>

namespace cv {

namespace {

// The smallest whole-pixel rectangle that holds p_r: x 10.3 with width 5.2 ends at 15.5, so it
// becomes 10 to 16, width 6.
SDL_Rect outwardRect(const SDL_FRect& p_r) {
    int l_x0 = static_cast<int>(std::floor(p_r.x)), l_y0 = static_cast<int>(std::floor(p_r.y));
    int l_x1 = static_cast<int>(std::ceil(p_r.x + p_r.w)), l_y1 = static_cast<int>(std::ceil(p_r.y + p_r.h));
    return {l_x0, l_y0, l_x1 - l_x0, l_y1 - l_y0};
}

// Adding a half rounds to the nearest step: 0.5 gives 128, and 1.0 gives 255. The clamp keeps
// tints above 1 from wrapping round.
Uint8 channel(float p_value) { return static_cast<Uint8>(std::clamp(p_value, 0.0f, 1.0f) * 255.0f + 0.5f); }

Color times(Color p_a, Color p_b, float p_alpha) {
    return {p_a.r * p_b.r, p_a.g * p_b.g, p_a.b * p_b.b, p_a.a * p_b.a * p_alpha};
}

// The colour a picture is drawn in: its own, tinted by a button on the same object.
Color imageColor(const Image& p_image, const CanvasElement& p_element) {
    Color l_tint = Color::white();
    if (auto l_button = p_element.object->getComponent<Button>(); l_button && l_button->enabled())
        l_tint = l_button->tint(l_button->interactable && p_element.group.interactable);
    return times(p_image.color, l_tint, p_element.group.alpha);
}

// The button whose face an element is: on the element or, for a label, on its parent.
const Button* faceButton(const CanvasElement& p_element) {
    // Looks at two objects at most: the step goes from the element to its parent, and from the
    // parent to null. An enabled button on the element itself wins.
    for (SceneObject* l_o = p_element.object; l_o; l_o = l_o == p_element.object ? l_o->parent() : nullptr)
        if (auto l_button = l_o->getComponent<Button>(); l_button && l_button->enabled()) return l_button;
    return nullptr;
}

// Lamplight on a dark rim, with the corners cut like the game's panels.
constexpr SDL_Color FOCUS_LIGHT{255, 243, 196, 255};
constexpr SDL_Color FOCUS_RIM{30, 20, 28, 255};
// In canvas units; both users scale it to pixels and keep it at 2 or more.
constexpr float FOCUS_FRAME_UNITS = 3.0f;

void fillRect(SDL_Renderer* p_renderer, float p_x, float p_y, float p_w, float p_h) {
    SDL_FRect l_r{p_x, p_y, p_w, p_h};
    SDL_RenderFillRectF(p_renderer, &l_r);
}

// Each bar stops p_t short of the corners, which leaves a p_t square open at each one, and no two
// bars overlap, so a see-through colour would stay even. A 40 by 20 frame with p_t 2 has 36 by 2
// bars above and below and 2 by 16 bars at the sides.
void drawCutFrame(SDL_Renderer* p_renderer, const SDL_FRect& p_r, float p_t, SDL_Color p_color) {
    SDL_SetRenderDrawColor(p_renderer, p_color.r, p_color.g, p_color.b, p_color.a);
    fillRect(p_renderer, p_r.x + p_t, p_r.y, p_r.w - 2 * p_t, p_t);
    fillRect(p_renderer, p_r.x + p_t, p_r.y + p_r.h - p_t, p_r.w - 2 * p_t, p_t);
    fillRect(p_renderer, p_r.x, p_r.y + p_t, p_t, p_r.h - 2 * p_t);
    fillRect(p_renderer, p_r.x + p_r.w - p_t, p_r.y + p_t, p_t, p_r.h - 2 * p_t);
}

} // namespace

CanvasRenderer::CanvasRenderer(SDL_Renderer* p_renderer, Engine& p_engine, SheetLookup p_sheets)
    : m_renderer(p_renderer), m_engine(p_engine), m_sheets(std::move(p_sheets)) {}

bool CanvasRenderer::prepare(DirtyRegion& p_changed) {
    m_prepared.clear();
    std::vector<Canvas*> l_canvases;
    for (size_t i = 0; i < m_engine.rootCount(); ++i) m_engine.root(i).getComponentsInChildren(l_canvases);
    std::vector<Item> l_items;
    m_drawn = 0;
    for (const Canvas* l_canvas : l_canvases) {
        // A canvas that is switched off adds no items, so hiding one that had elements changes the
        // list's length and brings a full redraw.
        if (!l_canvas->enabled() || !l_canvas->object().activeInHierarchy()) continue;
        Prepared l_p{l_canvas, l_canvas->scaleFactor(), l_canvas->screenSize().y, l_canvas->layout()};
        for (const CanvasElement& l_e : l_p.layout) {
            // Everything of the element that reaches the screen, and where it can reach.
            FrameSignature l_hash;
            l_hash.add(l_p.scale);
            // Hashed before rounding, so a move of less than a pixel also counts as a change.
            l_hash.add(l_e.rect);
            l_hash.add(l_e.group.alpha);
            SDL_FRect l_rect = toScreen(l_p, l_e.rect);
            SDL_Rect l_bounds = outwardRect(l_rect);
            if (auto l_image = l_e.object->getComponent<Image>(); l_image && l_image->enabled()) {
                l_hash.add(l_image->sprite);
                l_hash.add(imageColor(*l_image, l_e));
                // Pictures and texts are counted apart: an element that shows both adds two.
                if (l_e.group.alpha > 0.0f && imageColor(*l_image, l_e).a > 0.0f) ++m_drawn;
            }
            // A label takes its colour from the button on its parent, so the button's state
            // belongs in the label's hash too.
            if (const Button* l_button = faceButton(l_e)) {
                l_hash.add(l_button->focused());
                l_hash.add(l_button->interactable && l_e.group.interactable);
                // The frame lies outside the button's own rectangle. Without the wider bounds, its
                // pixels would stay on screen after the focus moves on.
                if (l_button->focused()) {
                    SDL_FRect l_frame = focusRect(l_p, l_rect);
                    l_bounds = unite(l_bounds, outwardRect(l_frame));
                }
            }
            if (auto l_text = l_e.object->getComponent<Text>(); l_text && l_text->enabled()) {
                l_hash.add(l_text->text);
                l_hash.add(l_text->size);
                l_hash.add(l_text->color);
                l_hash.add(l_text->alignment);
                TextPlace l_place = placeText(l_p, l_e, *l_text);
                // Two lines for "a\nb". The width from placeText counts the newline as a character
                // as well, so it is no less than the longest line needs.
                int l_lines = 1 + static_cast<int>(std::count(l_text->text.begin(), l_text->text.end(), '\n'));
                l_bounds = unite(l_bounds, {l_place.x, l_place.y, l_place.width + l_place.scale,
                                            l_lines * (MessageFont::GLYPH_H + 3) * l_place.scale});
                if (l_e.group.alpha > 0.0f && !l_text->text.empty()) ++m_drawn;
            }
            // One spare pixel on each side, for edges that spill over when drawn: 10,10 sized 20
            // by 20 becomes 9,9 sized 22 by 22.
            l_items.push_back({l_e.object, l_hash.value(), {l_bounds.x - 1, l_bounds.y - 1, l_bounds.w + 2, l_bounds.h + 2}});
        }
        m_prepared.push_back(std::move(l_p));
    }
    // Elements come and go, or move in the drawing order: the whole window again.
    bool l_whole = l_items.size() != m_items.size();
    // Items are matched by position in the list, so the same object must stand at the same index.
    // The loop stops at the first mismatch, since single rectangles no longer matter then.
    for (size_t i = 0; !l_whole && i < l_items.size(); ++i) {
        const Item& l_old = m_items[i];
        const Item& l_new = l_items[i];
        if (l_old.object != l_new.object) l_whole = true;
        else if (l_old.look != l_new.look || !SDL_RectEquals(&l_old.bounds, &l_new.bounds)) {
            // Both places need painting: the old one to uncover what lay beneath, the new one to
            // show the element.
            p_changed.add(l_old.bounds);
            p_changed.add(l_new.bounds);
        }
    }
    // Replaced even when the whole window is redrawn, because draw() and widened() read this
    // frame's bounds from here.
    m_items = std::move(l_items);
    return l_whole;
}

SDL_Rect CanvasRenderer::widened(const SDL_Rect& p_rect) const {
    SDL_Rect l_rect = p_rect;
    // Each item is tested against the rectangle as grown so far, so one element can pull in a
    // later one that the original rectangle did not touch.
    for (const Item& l_item : m_items)
        if (overlaps(l_item.bounds, l_rect)) l_rect = unite(l_rect, l_item.bounds);
    return l_rect;
}

void CanvasRenderer::draw(const SDL_Rect& p_clip) {
    // This mode governs filled rectangles, such as plain panels and the focus frame, which need it
    // for their alpha. Textures carry a blend mode of their own.
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    size_t l_index = 0;
    for (const Prepared& l_canvas : m_prepared) {
        for (const CanvasElement& l_e : l_canvas.layout) {
            const bool l_under = l_index < m_items.size() && overlaps(m_items[l_index].bounds, p_clip);
            // Advanced before any skip. Otherwise one invisible element would shift all later ones
            // onto the wrong bounds.
            ++l_index;
            if (l_e.group.alpha <= 0.0f || !l_under) continue;
            drawImage(l_canvas, l_e);
            drawFocus(l_canvas, l_e);
            drawText(l_canvas, l_e);
        }
    }
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
}

// The outer edge of the focus frame, 4 thicknesses out on every side. At scale 1 the thickness is
// 3, so a 100 by 40 button gets a 124 by 64 frame; at scale 0.5 it is 2.
SDL_FRect CanvasRenderer::focusRect(const Prepared& p_canvas, const SDL_FRect& p_rect) const {
    float l_t = std::max(2.0f, std::round(FOCUS_FRAME_UNITS * p_canvas.scale));
    // Clear of the button's own edge by a gap: a dark rim, then a thick lamplit band, then the gap.
    return {std::round(p_rect.x - 4 * l_t), std::round(p_rect.y - 4 * l_t), std::round(p_rect.w + 8 * l_t), std::round(p_rect.h + 8 * l_t)};
}

CanvasRenderer::TextPlace CanvasRenderer::placeText(const Prepared& p_canvas, const CanvasElement& p_element, const Text& p_text) const {
    SDL_FRect l_box = toScreen(p_canvas, p_element.rect);
    // The font is drawn in whole pixels: the nearest scale that keeps the line near its size.
    int l_scale = std::max(1, static_cast<int>(std::lround(p_text.size * p_canvas.scale / MessageFont::GLYPH_H)));
    // Each character takes its glyph and one column of space; the space after the last is taken
    // off. Empty text gives minus one scale, which prepare() evens out to 0 by adding the scale
    // back.
    int l_width = static_cast<int>(p_text.text.size()) * (MessageFont::GLYPH_W + 1) * l_scale - l_scale;
    float l_x = l_box.x;
    if (p_text.alignment == TextAlign::Center) l_x += (l_box.w - l_width) * 0.5f;
    else if (p_text.alignment == TextAlign::Right) l_x += l_box.w - l_width;
    float l_y = l_box.y + (l_box.h - MessageFont::GLYPH_H * l_scale) * 0.5f;
    return {static_cast<int>(std::lround(l_x)), static_cast<int>(std::lround(l_y)), l_scale, l_width};
}

// Canvas y grows upwards and screen y downwards, so the rectangle's top edge becomes its screen y.
// With scale 2 and a screen height of 600, min.y 10 and height 50 give y = 600 - 60 * 2 = 480 and
// a height of 100.
SDL_FRect CanvasRenderer::toScreen(const Prepared& p_canvas, const Rect& p_rect) const {
    float l_k = p_canvas.scale;
    return {p_rect.min.x * l_k, p_canvas.screenHeight - (p_rect.min.y + p_rect.size.y) * l_k, p_rect.size.x * l_k,
            p_rect.size.y * l_k};
}

void CanvasRenderer::drawImage(const Prepared& p_canvas, const CanvasElement& p_element) {
    auto l_image = p_element.object->getComponent<Image>();
    if (!l_image || !l_image->enabled()) return;
    Color l_c = imageColor(*l_image, p_element);
    if (l_c.a <= 0.0f) return;
    SDL_FRect l_dst = toScreen(p_canvas, p_element.rect);
    // An element without a sprite name is a plain panel in its colour.
    if (l_image->sprite.empty()) {
        SDL_SetRenderDrawColor(m_renderer, channel(l_c.r), channel(l_c.g), channel(l_c.b), channel(l_c.a));
        SDL_RenderFillRectF(m_renderer, &l_dst);
        return;
    }
    const SpriteInfo* l_info = m_engine.resources().atlas().find(l_image->sprite);
    SDL_Texture* l_texture = l_info ? m_sheets(l_info->sheet) : nullptr;
    if (!l_texture) {
        // insert() reports true only for a new name, so a missing sprite or sheet is logged once
        // and not every frame.
        if (m_reportedMissing.insert(l_image->sprite).second) Log::warning("No sprite named " + l_image->sprite);
        return;
    }
    // These settings stay on the texture, which other sprites of the sheet share, so they are set
    // anew before each copy, even for plain white.
    SDL_SetTextureColorMod(l_texture, channel(l_c.r), channel(l_c.g), channel(l_c.b));
    SDL_SetTextureAlphaMod(l_texture, channel(l_c.a));
    const int* l_b = l_info->border;
    if (l_b[0] || l_b[1] || l_b[2] || l_b[3]) {
        drawSliced(l_texture, *l_info, l_dst, l_image->pixelScale * p_canvas.scale);
        return;
    }
    SDL_Rect l_src{l_info->x, l_info->y, l_info->w, l_info->h};
    SDL_RenderCopyF(m_renderer, l_texture, &l_src, &l_dst);
}

void CanvasRenderer::drawFocus(const Prepared& p_canvas, const CanvasElement& p_element) {
    auto l_button = p_element.object->getComponent<Button>();
    auto l_image = p_element.object->getComponent<Image>();
    // A see-through button (a whole screen that leads on) has no face to frame.
    if (!l_button || !l_button->focused() || !l_image || imageColor(*l_image, p_element).a <= 0.0f) return;
    // The same thickness as in focusRect(); the two must change together, or the frame no longer
    // fits the bounds that prepare() reported.
    float l_t = std::max(2.0f, std::round(FOCUS_FRAME_UNITS * p_canvas.scale));
    SDL_FRect l_r = focusRect(p_canvas, toScreen(p_canvas, p_element.rect));
    drawCutFrame(m_renderer, l_r, l_t, FOCUS_RIM);
    // Inset by the rim and twice as thick: with thickness 3, a rim of 3, a band of 6 and a gap of
    // 3 fill the 12 pixels around the button.
    SDL_FRect l_band{l_r.x + l_t, l_r.y + l_t, l_r.w - 2 * l_t, l_r.h - 2 * l_t};
    drawCutFrame(m_renderer, l_band, 2 * l_t, FOCUS_LIGHT);
}

// Draws the sprite as a grid of nine parts, so a panel can grow without distorting its border.
// Corners keep their proportions, edges stretch along one direction and the middle takes up the
// rest.
void CanvasRenderer::drawSliced(SDL_Texture* p_texture, const SpriteInfo& p_info, const SDL_FRect& p_dst, float p_border) {
    const int l_bl = p_info.border[0], l_bb = p_info.border[1], l_br = p_info.border[2], l_bt = p_info.border[3];
    // Borders shrink together when the rectangle is smaller than they are.
    float l_fit = std::min({1.0f, p_dst.w / std::max(1.0f, (l_bl + l_br) * p_border), p_dst.h / std::max(1.0f, (l_bt + l_bb) * p_border)});
    // Screen pixels per border pixel. Borders of 10 left and right at p_border 2 need 40 pixels;
    // in a width of 20, l_fit is 0.5, so l_k is 1 and each side gets 10. The floor of 1 in the
    // divisors avoids dividing by zero when an axis has no border.
    float l_k = p_border * l_fit;
    const int l_srcX[4] = {p_info.x, p_info.x + l_bl, p_info.x + p_info.w - l_br, p_info.x + p_info.w};
    // The sheet's y runs down, so the top border comes first here although it is stored last. The
    // source and target cuts must keep the same order.
    const int l_srcY[4] = {p_info.y, p_info.y + l_bt, p_info.y + p_info.h - l_bb, p_info.y + p_info.h};
    const float l_dstX[4] = {p_dst.x, p_dst.x + l_bl * l_k, p_dst.x + p_dst.w - l_br * l_k, p_dst.x + p_dst.w};
    const float l_dstY[4] = {p_dst.y, p_dst.y + l_bt * l_k, p_dst.y + p_dst.h - l_bb * l_k, p_dst.y + p_dst.h};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            SDL_Rect l_src{l_srcX[i], l_srcY[j], l_srcX[i + 1] - l_srcX[i], l_srcY[j + 1] - l_srcY[j]};
            SDL_FRect l_part{l_dstX[i], l_dstY[j], l_dstX[i + 1] - l_dstX[i], l_dstY[j + 1] - l_dstY[j]};
            // A border of 0 leaves an empty row or column, and a small target may leave no middle.
            if (l_src.w <= 0 || l_src.h <= 0 || l_part.w <= 0 || l_part.h <= 0) continue;
            SDL_RenderCopyF(m_renderer, p_texture, &l_src, &l_part);
        }
    }
}

void CanvasRenderer::drawText(const Prepared& p_canvas, const CanvasElement& p_element) {
    auto l_text = p_element.object->getComponent<Text>();
    if (!l_text || !l_text->enabled() || l_text->text.empty()) return;
    Color l_tint = Color::white();
    // The label of a button that cannot be used is as dull as its face.
    if (const Button* l_button = faceButton(p_element); l_button && !(l_button->interactable && p_element.group.interactable))
        l_tint = l_button->disabledColor;
    // The button's disabled colour multiplies the text's own and does not replace it, so a
    // coloured label keeps its hue when the dull tint is grey.
    Color l_c = times(l_text->color, l_tint, p_element.group.alpha);
    if (l_c.a <= 0.0f) return;
    TextPlace l_place = placeText(p_canvas, p_element, *l_text);
    MessageFont::draw(m_renderer, l_text->text, l_place.x, l_place.y, l_place.scale,
                      l_place.width + 2 * l_place.scale * (MessageFont::GLYPH_W + 1),
                      {channel(l_c.r), channel(l_c.g), channel(l_c.b), channel(l_c.a)});
}

} // namespace cv
