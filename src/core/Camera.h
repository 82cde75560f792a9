#pragma once

#include "core/Math.h"

#include <cmath>

namespace cv {

// An orthographic camera: orthographicSize is half the visible height in world units.
struct Camera {
    Vec3 position{0, 0, -10};
    float orthographicSize = 5.0f;
    int pixelWidth = 1280;
    int pixelHeight = 720;
    Color backgroundColor = Color::black();

    float aspect() const { return pixelHeight > 0 ? static_cast<float>(pixelWidth) / pixelHeight : 1.0f; }
    float halfHeight() const { return orthographicSize; }
    float halfWidth() const { return orthographicSize * aspect(); }
    float pixelsPerUnit() const { return orthographicSize > 0 ? pixelHeight / (2.0f * orthographicSize) : 1.0f; }
};

// The world drawn in whole multiples of the art pixel, so that no art pixel is wider than another.
struct WholeScale {
    static constexpr int ART_PIXELS_PER_UNIT = 32;
    int scale = 1;     // screen pixels per art pixel
    int artWidth = 0;  // the picture in art pixels; the window's remainder is a border
    int artHeight = 0;

    // The multiple that shows nearest p_tiles across (on screens wider than p_maxAspect, nearest
    // p_tiles / p_maxAspect high), halves rounded toward more tiles.
    static WholeScale fit(int p_width, int p_height, float p_tiles, float p_maxAspect) {
        WholeScale l_s;
        if (p_width <= 0 || p_height <= 0 || p_tiles <= 0.0f) return l_s;
        float l_aspect = static_cast<float>(p_width) / static_cast<float>(p_height);
        float l_tileWidth = l_aspect <= p_maxAspect ? p_width / p_tiles : p_height * p_maxAspect / p_tiles;
        float l_multiple = l_tileWidth / ART_PIXELS_PER_UNIT;
        l_s.scale = l_multiple - 0.5f > 1.0f ? static_cast<int>(std::ceil(l_multiple - 0.5f)) : 1;
        return withScale(p_width, p_height, l_s.scale);
    }
    static WholeScale withScale(int p_width, int p_height, int p_scale) {
        WholeScale l_s;
        l_s.scale = p_scale < 1 ? 1 : p_scale;
        l_s.artWidth = p_width / l_s.scale;
        l_s.artHeight = p_height / l_s.scale;
        return l_s;
    }
    // Half the height the camera sees, in world units.
    float orthographicSize() const { return artHeight / (2.0f * ART_PIXELS_PER_UNIT); }
};

} // namespace cv
