#pragma once

#include "app/View.h"

namespace cv {

// A short note over the game ("copied"): it shows for a moment and goes by itself.
class NoteView final : public View {
public:
    static constexpr float NOTE_SECONDS = 1.8f;

    void open() override;
};

} // namespace cv
