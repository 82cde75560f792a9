#pragma once

#include "core/SceneObject.h"

#include <vector>

namespace cv {

class SpriteRenderer;

// The fading copies that an undo leaves where each sprite stood. Their objects are made once and
// reused, and one pass per frame fades them all, so an undo costs no allocation per ghost.
class UndoGhostPool final : public Component {
public:
    // A ghost of p_source, turned and scaled as p_pose, fading out over p_seconds of game time.
    void leave(const SpriteRenderer& p_source, const SceneObject& p_pose, float p_seconds);
    void frameUpdate() override;
    int fading() const { return static_cast<int>(m_live.size()); }
    const SpriteRenderer& ghost(int p_index) const { return *m_live[static_cast<size_t>(p_index)].sprite; }

private:
    struct Ghost {
        SpriteRenderer* sprite;
        float fromAlpha;
        double startTime;
        float seconds;
    };

    SpriteRenderer& take();
    // Whether the pool stands at the world's origin, unturned and unscaled, so a ghost's place
    // in the world is its place in the pool. Read once a frame: the ghosts of one undo share it.
    bool poolAtOrigin();

    std::vector<Ghost> m_live;
    std::vector<SpriteRenderer*> m_free;
    long m_placeReadIn = -1;
    bool m_atOrigin = false;
};

} // namespace cv
