#pragma once

#include "core/SceneObject.h"

namespace cv {

class GameController;

// The hint in the level: a faint, breathing ghost of the hunter in the cell his next move takes
// him to (for a throw, a stake in flight beside him), until he moves or undoes.
class HintMarker final : public Component {
public:
    static constexpr float LOW_ALPHA = 0.25f;
    static constexpr float HIGH_ALPHA = 0.6f;
    static constexpr float BREATH_SECONDS = 1.2f;

    // p_move: L R U D or T.
    void show(GameController& p_controller, char p_move);
    void clear();
    bool showing() const { return m_ghost != nullptr; }
    void frameUpdate() override;

private:
    GameController* m_controller = nullptr;
    SceneObject* m_ghost = nullptr;
    int m_undoCount = 0;
    double m_seconds = 0.0;
};

} // namespace cv
