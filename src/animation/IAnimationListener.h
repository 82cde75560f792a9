#pragma once

#include <string>

namespace cv {

class SpriteAnimation;
struct SpriteAnimationData;

// Told about a player's playback; registered with SpriteAnimation::Register. A listener must
// deregister itself before it goes away.
class IAnimationListener {
public:
    virtual ~IAnimationListener() = default;
    virtual void StartAnimation(SpriteAnimation& /*p_animation*/, const SpriteAnimationData* /*p_data*/) {}
    virtual void FinishAnimation(SpriteAnimation& /*p_animation*/, const SpriteAnimationData* /*p_data*/) {}
    virtual void KeyFrameUpdate(SpriteAnimation& /*p_animation*/, const SpriteAnimationData* /*p_data*/,
                                int /*p_frame*/, const std::string& /*p_id*/) {}
};

} // namespace cv
