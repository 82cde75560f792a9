#pragma once

namespace cv {

// A component that wants to know when the pointer goes down on its object (a press, before any
// release): a switch that flips at once, a click sound. The canvas tells the first object under
// the pointer, or above it, that has such components.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown() = 0;
};

} // namespace cv
