#pragma once

#include "core/Math.h"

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

} // namespace cv
