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

void collect(const SceneObject& p_object, std::vector<const SpriteRenderer*>& p_renderers,
             std::vector<const SpriteMask*>& p_masks) {
    if (!p_object.activeSelf()) return;
    for (size_t i = 0; i < p_object.componentCount(); ++i) {
        const Component& l_c = p_object.component(i);
        if (!l_c.enabled()) continue;
        if (auto l_r = dynamic_cast<const SpriteRenderer*>(&l_c)) {
            if (!l_r->sprite.empty() && l_r->color.a > 0.0f) p_renderers.push_back(l_r);
        } else if (auto l_m = dynamic_cast<const SpriteMask*>(&l_c)) {
            if (!l_m->sprite.empty()) p_masks.push_back(l_m);
        }
    }
    for (size_t i = 0; i < p_object.childCount(); ++i) collect(p_object.child(i), p_renderers, p_masks);
}

float fractional(float p_value) { return p_value - std::floor(p_value); }

uint64_t signatureOf(const std::vector<const SpriteRenderer*>& p_renderers, const Camera& p_camera, int p_w, int p_h,
                     float p_ppu) {
    FrameSignature l_s;
    l_s.add(p_w);
    l_s.add(p_h);
    // The camera is drawn in whole art pixels; a glide smaller than that changes nothing on screen.
    l_s.add(std::round(p_camera.position.x * p_ppu));
    l_s.add(std::round(p_camera.position.y * p_ppu));
    l_s.add(p_camera.orthographicSize);
    l_s.add(p_camera.backgroundColor);
    for (const SpriteRenderer* l_r : p_renderers) {
        const SceneObject& l_o = l_r->object();
        l_s.add(l_r->sprite);
        l_s.add(l_o.worldPosition());
        l_s.add(l_o.worldRotation());
        l_s.add(l_o.worldScale());
        l_s.add(l_r->sortingOrder);
        l_s.add(l_r->color);
        l_s.add(l_r->flipX);
        l_s.add(l_r->flipY);
        l_s.add(l_r->material);
        l_s.add(l_r->drawMode);
        l_s.add(l_r->size);
        l_s.add(l_r->textureOffset);
        l_s.add(l_r->maskInteraction);
    }
    return l_s.value();
}

bool intersect(const SDL_FRect& p_a, const SDL_FRect& p_b, SDL_FRect& p_out) {
    float l_x0 = std::max(p_a.x, p_b.x), l_y0 = std::max(p_a.y, p_b.y);
    float l_x1 = std::min(p_a.x + p_a.w, p_b.x + p_b.w), l_y1 = std::min(p_a.y + p_a.h, p_b.y + p_b.h);
    if (l_x1 <= l_x0 || l_y1 <= l_y0) return false;
    p_out = {l_x0, l_y0, l_x1 - l_x0, l_y1 - l_y0};
    return true;
}

SDL_Rect outward(const SDL_FRect& p_r) {
    int l_x0 = static_cast<int>(std::floor(p_r.x)), l_y0 = static_cast<int>(std::floor(p_r.y));
    int l_x1 = static_cast<int>(std::ceil(p_r.x + p_r.w)), l_y1 = static_cast<int>(std::ceil(p_r.y + p_r.h));
    return {l_x0, l_y0, l_x1 - l_x0, l_y1 - l_y0};
}

} // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* p_renderer, Engine& p_engine)
    : m_renderer(p_renderer), m_engine(p_engine), m_canvas(p_renderer, p_engine, [this](const std::string& p_sheet) {
          const Sheet* l_sheet = sheet(p_sheet);
          return l_sheet ? l_sheet->normal.get() : nullptr;
      }) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
}

SceneRenderer::~SceneRenderer() = default;

const SceneRenderer::Sheet* SceneRenderer::sheet(const std::string& p_path) {
    auto l_it = m_sheets.find(p_path);
    if (l_it != m_sheets.end()) return l_it->second.normal ? &l_it->second : nullptr;
    Sheet& l_sheet = m_sheets[p_path];
    std::string l_file = (m_engine.resources().contentDir() / p_path).string();
    SDL_Surface* l_loaded = IMG_Load(l_file.c_str());
    if (!l_loaded) {
        Log::warning("Could not load sprite sheet " + p_path + ": " + IMG_GetError());
        return nullptr;
    }
    SDL_Surface* l_rgba = SDL_ConvertSurfaceFormat(l_loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(l_loaded);
    if (!l_rgba) return nullptr;
    l_sheet.width = l_rgba->w;
    auto l_upload = [&](SDL_Surface* p_surface) {
        SDL_Texture* l_t = SDL_CreateTextureFromSurface(m_renderer, p_surface);
        if (l_t) {
            SDL_SetTextureBlendMode(l_t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(l_t, SDL_ScaleModeNearest);
        }
        return l_t;
    };
    auto l_mirror = [](SDL_Surface* p_surface) {
        SDL_LockSurface(p_surface);
        for (int y = 0; y < p_surface->h; ++y) {
            auto* l_row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(p_surface->pixels) + y * p_surface->pitch);
            std::reverse(l_row, l_row + p_surface->w);
        }
        SDL_UnlockSurface(p_surface);
    };
    l_sheet.normal.reset(l_upload(l_rgba));
    l_mirror(l_rgba);
    l_sheet.normalMirrored.reset(l_upload(l_rgba));
    // The all-white material: every visible pixel turned white.
    SDL_LockSurface(l_rgba);
    auto* l_pixels = static_cast<Uint8*>(l_rgba->pixels);
    for (int y = 0; y < l_rgba->h; ++y) {
        Uint8* l_row = l_pixels + y * l_rgba->pitch;
        for (int x = 0; x < l_rgba->w; ++x) l_row[x * 4] = l_row[x * 4 + 1] = l_row[x * 4 + 2] = 255;
    }
    SDL_UnlockSurface(l_rgba);
    l_sheet.whiteMirrored.reset(l_upload(l_rgba));
    l_mirror(l_rgba);
    l_sheet.white.reset(l_upload(l_rgba));
    SDL_FreeSurface(l_rgba);
    return l_sheet.normal ? &l_sheet : nullptr;
}

SceneRenderer::Screen SceneRenderer::toScreen(Vec3 p_world) const {
    // The camera moves in whole art pixels so the picture does not shimmer as it glides.
    const Camera& l_cam = m_engine.camera();
    float l_camX = std::round(l_cam.position.x * m_ppu), l_camY = std::round(l_cam.position.y * m_ppu);
    return {p_world.x * m_ppu - l_camX + m_width * 0.5f, m_height * 0.5f - (p_world.y * m_ppu - l_camY)};
}

bool SceneRenderer::prepareTarget(int p_width, int p_height) {
    if (m_target && m_targetWidth == p_width && m_targetHeight == p_height) return true;
    m_target.reset(SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, p_width, p_height));
    m_targetWidth = p_width;
    m_targetHeight = p_height;
    if (m_target) SDL_SetTextureScaleMode(m_target.get(), SDL_ScaleModeNearest);
    return m_target != nullptr;
}

bool SceneRenderer::draw(bool p_force) {
    int l_windowW = 0, l_windowH = 0;
    SDL_GetRendererOutputSize(m_renderer, &l_windowW, &l_windowH);
    Camera& l_cam = m_engine.camera();
    l_cam.pixelWidth = l_windowW;
    l_cam.pixelHeight = l_windowH;
    // Whole screen pixels per art pixel; what the window does not divide is a border.
    const float l_artPerUnit = static_cast<float>(WholeScale::ART_PIXELS_PER_UNIT);
    int l_multiple = l_cam.orthographicSize > 0.0f
                         ? static_cast<int>(std::lround(l_windowH / (2.0f * l_cam.orthographicSize * l_artPerUnit)))
                         : 1;
    WholeScale l_whole = WholeScale::withScale(l_windowW, l_windowH, l_multiple);
    int l_artW = l_whole.artWidth, l_artH = l_whole.artHeight;
    bool l_offscreen = l_artW > 0 && l_artH > 0 && l_artW <= 4096 && l_artH <= 4096 &&
                       prepareTarget(l_artW, l_artH) && SDL_SetRenderTarget(m_renderer, m_target.get()) == 0;
    m_width = l_offscreen ? l_artW : l_windowW;
    m_height = l_offscreen ? l_artH : l_windowH;
    m_ppu = m_height / (2.0f * l_cam.orthographicSize);

    std::vector<const SpriteRenderer*> l_renderers;
    m_masks.clear();
    for (size_t i = 0; i < m_engine.rootCount(); ++i) collect(m_engine.root(i), l_renderers, m_masks);
    std::stable_sort(l_renderers.begin(), l_renderers.end(),
                     [](const SpriteRenderer* p_a, const SpriteRenderer* p_b) { return p_a->sortingOrder < p_b->sortingOrder; });
    // A still frame (nothing moved, nothing animated) is not drawn again: an idle level costs little.
    uint64_t l_signature = signatureOf(l_renderers, l_cam, l_windowW, l_windowH, m_ppu) * 1099511628211ull ^ m_canvas.prepare();
    if (!p_force && l_signature == m_lastSignature) {
        if (l_offscreen) SDL_SetRenderTarget(m_renderer, nullptr);
        return false;
    }
    m_lastSignature = l_signature;

    const Color& l_bg = l_cam.backgroundColor;
    SDL_SetRenderDrawColor(m_renderer, static_cast<Uint8>(l_bg.r * 255), static_cast<Uint8>(l_bg.g * 255),
                           static_cast<Uint8>(l_bg.b * 255), 255);
    SDL_RenderClear(m_renderer);
    m_drawn = 0;
    for (const SpriteRenderer* l_r : l_renderers) drawRenderer(*l_r);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    if (l_offscreen) {
        SDL_SetRenderTarget(m_renderer, nullptr);
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
        SDL_Rect l_world{(l_windowW - l_artW * l_whole.scale) / 2, (l_windowH - l_artH * l_whole.scale) / 2,
                         l_artW * l_whole.scale, l_artH * l_whole.scale};
        SDL_RenderCopy(m_renderer, m_target.get(), nullptr, &l_world);
    }
    m_canvas.draw();
    return true;
}

SDL_FRect SceneRenderer::maskRect(const SpriteMask& p_mask) const {
    const SpriteInfo* l_info = m_engine.resources().atlas().find(p_mask.sprite);
    if (!l_info) return {0, 0, 0, 0};
    Vec2 l_scale = p_mask.object().worldScale();
    float l_k = m_ppu / 32.0f;
    float l_w = l_info->w * std::fabs(l_scale.x) * l_k, l_h = l_info->h * std::fabs(l_scale.y) * l_k;
    Screen l_s = toScreen(p_mask.object().worldPosition());
    return {l_s.x - l_info->pivotX * std::fabs(l_scale.x) * l_k, l_s.y - l_info->pivotY * std::fabs(l_scale.y) * l_k, l_w, l_h};
}

void SceneRenderer::drawRenderer(const SpriteRenderer& p_renderer) {
    const SpriteInfo* l_info = m_engine.resources().atlas().find(p_renderer.sprite);
    if (!l_info) {
        if (m_reportedMissing.insert(p_renderer.sprite).second) Log::warning("No sprite named " + p_renderer.sprite);
        return;
    }
    const Sheet* l_sheet = sheet(l_info->sheet);
    if (!l_sheet || outsideView(p_renderer, *l_info)) return;
    bool l_white = p_renderer.material == SpriteMaterial::White && l_sheet->white;
    const Color& l_c = p_renderer.color;
    for (SDL_Texture* l_texture : {l_white ? l_sheet->white.get() : l_sheet->normal.get(),
                                   l_white ? l_sheet->whiteMirrored.get() : l_sheet->normalMirrored.get()}) {
        if (!l_texture) continue;
        SDL_SetTextureColorMod(l_texture, static_cast<Uint8>(std::clamp(l_c.r, 0.0f, 1.0f) * 255),
                           static_cast<Uint8>(std::clamp(l_c.g, 0.0f, 1.0f) * 255),
                           static_cast<Uint8>(std::clamp(l_c.b, 0.0f, 1.0f) * 255));
        SDL_SetTextureAlphaMod(l_texture, static_cast<Uint8>(std::clamp(l_c.a, 0.0f, 1.0f) * 255));
    }
    ++m_drawn;
    drawClipped(p_renderer, *l_info, *l_sheet, l_white ? l_sheet->white.get() : l_sheet->normal.get());
}

bool SceneRenderer::outsideView(const SpriteRenderer& p_renderer, const SpriteInfo& p_info) const {
    if (p_renderer.drawMode != DrawMode::Simple) return false;
    // However it is turned or pivoted, the sprite stays within its width plus height of its position.
    Vec2 l_scale = p_renderer.object().worldScale();
    float l_k = m_ppu / 32.0f;
    float l_reach = (p_info.w * std::fabs(l_scale.x) + p_info.h * std::fabs(l_scale.y)) * l_k;
    Screen l_s = toScreen(p_renderer.object().worldPosition());
    return l_s.x + l_reach < 0 || l_s.y + l_reach < 0 || l_s.x - l_reach > m_width || l_s.y - l_reach > m_height;
}

void SceneRenderer::drawClipped(const SpriteRenderer& p_renderer, const SpriteInfo& p_info, const Sheet& p_sheet,
                                SDL_Texture* p_texture) {
    auto l_drawOnce = [&] {
        switch (p_renderer.drawMode) {
        case DrawMode::Simple: drawSimple(p_renderer, p_info, p_sheet, p_texture == p_sheet.white.get()); break;
        case DrawMode::Tiled: drawTiled(p_renderer, p_info, p_texture); break;
        case DrawMode::Sliced: drawSliced(p_renderer, p_info, p_texture); break;
        }
    };
    if (p_renderer.maskInteraction == MaskInteraction::None || m_masks.empty()) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        l_drawOnce();
        return;
    }
    // Masks are drawn as their sprites' rectangles: enough for the doors and frames that use them.
    const SDL_FRect l_screen{0, 0, static_cast<float>(m_width), static_cast<float>(m_height)};
    for (const SpriteMask* l_mask : m_masks) {
        SDL_FRect l_m = maskRect(*l_mask);
        if (p_renderer.maskInteraction == MaskInteraction::VisibleInsideMask) {
            SDL_FRect l_clip;
            if (!intersect(l_m, l_screen, l_clip)) continue;
            SDL_Rect l_rect = outward(l_clip);
            SDL_RenderSetClipRect(m_renderer, &l_rect);
            l_drawOnce();
        }
    }
    if (p_renderer.maskInteraction == MaskInteraction::VisibleOutsideMask) {
        const SDL_FRect l_m = maskRect(*m_masks.front());
        const SDL_FRect l_parts[4] = {{0, 0, l_screen.w, l_m.y},
                                      {0, l_m.y + l_m.h, l_screen.w, l_screen.h - (l_m.y + l_m.h)},
                                      {0, l_m.y, l_m.x, l_m.h},
                                      {l_m.x + l_m.w, l_m.y, l_screen.w - (l_m.x + l_m.w), l_m.h}};
        for (const SDL_FRect& l_part : l_parts) {
            if (l_part.w <= 0 || l_part.h <= 0) continue;
            SDL_Rect l_rect = outward(l_part);
            SDL_RenderSetClipRect(m_renderer, &l_rect);
            l_drawOnce();
        }
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
}

void SceneRenderer::drawSimple(const SpriteRenderer& p_renderer, const SpriteInfo& p_info, const Sheet& p_sheet, bool p_white) {
    const SceneObject& l_o = p_renderer.object();
    Vec2 l_scale = l_o.worldScale();
    bool l_flipH = p_renderer.flipX != (l_scale.x < 0);
    bool l_flipV = p_renderer.flipY != (l_scale.y < 0);
    float l_k = m_ppu / 32.0f;
    float l_sx = std::fabs(l_scale.x) * l_k, l_sy = std::fabs(l_scale.y) * l_k;
    float l_w = p_info.w * l_sx, l_h = p_info.h * l_sy;
    SDL_FPoint l_pivot{l_flipH ? l_w - p_info.pivotX * l_sx : p_info.pivotX * l_sx,
                       l_flipV ? l_h - p_info.pivotY * l_sy : p_info.pivotY * l_sy};
    Screen l_s = toScreen(l_o.worldPosition());
    SDL_FRect l_dst{std::round(l_s.x - l_pivot.x), std::round(l_s.y - l_pivot.y), l_w, l_h};
    float l_angle = -l_o.worldRotation();
    SDL_Texture* l_mirrored = p_white ? p_sheet.whiteMirrored.get() : p_sheet.normalMirrored.get();
    if (l_flipH && l_mirrored) {
        // The mirrored sheet holds the same rect at the mirrored place.
        SDL_Rect l_src{p_sheet.width - p_info.x - p_info.w, p_info.y, p_info.w, p_info.h};
        if (l_angle == 0.0f && !l_flipV) SDL_RenderCopyF(m_renderer, l_mirrored, &l_src, &l_dst);
        else SDL_RenderCopyExF(m_renderer, l_mirrored, &l_src, &l_dst, l_angle, &l_pivot, l_flipV ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
        return;
    }
    SDL_Texture* l_texture = p_white ? p_sheet.white.get() : p_sheet.normal.get();
    SDL_Rect l_src{p_info.x, p_info.y, p_info.w, p_info.h};
    if (l_angle == 0.0f && !l_flipH && !l_flipV) {
        SDL_RenderCopyF(m_renderer, l_texture, &l_src, &l_dst);
        return;
    }
    int l_flip = (l_flipH ? SDL_FLIP_HORIZONTAL : 0) | (l_flipV ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(m_renderer, l_texture, &l_src, &l_dst, l_angle, &l_pivot, static_cast<SDL_RendererFlip>(l_flip));
}

void SceneRenderer::drawTiled(const SpriteRenderer& p_renderer, const SpriteInfo& p_info, SDL_Texture* p_texture) {
    const SceneObject& l_o = p_renderer.object();
    Vec2 l_scale = l_o.worldScale();
    float l_k = m_ppu / 32.0f;
    float l_tileW = p_info.w * std::fabs(l_scale.x) * l_k, l_tileH = p_info.h * std::fabs(l_scale.y) * l_k;
    if (l_tileW < 0.5f || l_tileH < 0.5f) return;
    float l_areaW = p_renderer.size.x * std::fabs(l_scale.x) * m_ppu, l_areaH = p_renderer.size.y * std::fabs(l_scale.y) * m_ppu;
    Screen l_s = toScreen(l_o.worldPosition());
    float l_left = l_s.x - (p_info.pivotX / p_info.w) * l_areaW;
    float l_top = l_s.y - (p_info.pivotY / p_info.h) * l_areaH;
    // A positive offset slides the texture left (and up), as a scrolling material does.
    float l_shiftX = fractional(p_renderer.textureOffset.x) * l_tileW;
    float l_shiftY = fractional(p_renderer.textureOffset.y) * l_tileH;
    const SDL_FRect l_full{l_left, l_top, l_areaW, l_areaH};
    const SDL_FRect l_screen{0, 0, static_cast<float>(m_width), static_cast<float>(m_height)};
    SDL_FRect l_area;
    if (!intersect(l_full, l_screen, l_area)) return;
    int l_flip = (p_renderer.flipX != (l_scale.x < 0) ? SDL_FLIP_HORIZONTAL : 0);
    // Start at the first tile that reaches the visible part of the area.
    float l_startX = l_left - l_shiftX + std::floor((l_area.x - (l_left - l_shiftX)) / l_tileW) * l_tileW;
    float l_startY = l_top - l_shiftY + std::floor((l_area.y - (l_top - l_shiftY)) / l_tileH) * l_tileH;
    for (float l_y = l_startY; l_y < l_area.y + l_area.h; l_y += l_tileH) {
        for (float l_x = l_startX; l_x < l_area.x + l_area.w; l_x += l_tileW) {
            SDL_FRect l_tile{l_x, l_y, l_tileW, l_tileH}, l_part;
            if (!intersect(l_tile, l_area, l_part)) continue;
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
    const int l_bl = p_info.border[0], l_bb = p_info.border[1], l_br = p_info.border[2], l_bt = p_info.border[3];
    const int l_srcX[4] = {p_info.x, p_info.x + l_bl, p_info.x + p_info.w - l_br, p_info.x + p_info.w};
    const int l_srcY[4] = {p_info.y, p_info.y + l_bt, p_info.y + p_info.h - l_bb, p_info.y + p_info.h};
    const float l_dstX[4] = {l_left, l_left + l_bl * l_k, l_left + l_areaW - l_br * l_k, l_left + l_areaW};
    const float l_dstY[4] = {l_top, l_top + l_bt * l_k, l_top + l_areaH - l_bb * l_k, l_top + l_areaH};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            SDL_Rect l_src{l_srcX[i], l_srcY[j], l_srcX[i + 1] - l_srcX[i], l_srcY[j + 1] - l_srcY[j]};
            SDL_FRect l_dst{l_dstX[i], l_dstY[j], l_dstX[i + 1] - l_dstX[i], l_dstY[j + 1] - l_dstY[j]};
            if (l_src.w <= 0 || l_src.h <= 0 || l_dst.w <= 0 || l_dst.h <= 0) continue;
            SDL_RenderCopyF(m_renderer, p_texture, &l_src, &l_dst);
        }
    }
}

} // namespace cv
