#pragma once

#include <memory>
#include <string>
#include <vector>

namespace cv {

enum class SpriteAnimationLoopMode { NOLOOP = 0, LOOPTOSTART = 1, LOOPTOFRAME = 2 };

// Other values (from content) make the clock read 0.
enum class SpriteAnimationTimeMode { NORMAL = 0, TIMESCALEINDEPENDENT = 1 };

struct SpriteAnimationFrameData {
    std::string sprite;    // sprite id, "<sheet>/<name>"
    float time = 0.0f;     // seconds at speed ratio 1
    bool eventEnabled = false;
    std::string eventName; // empty: no named message
};

struct SpriteAnimationData {
    float speedRatio = 1.0f;
    SpriteAnimationLoopMode loop = SpriteAnimationLoopMode::NOLOOP;
    int frameToLoop = 0;
    std::vector<SpriteAnimationFrameData> frameDatas;
    std::string name;
    // Authoring state, kept so an asset reads back as written; playback ignores it.
    int selectedIndex = 0;
    float newFramesTime = 0.05f;
    float setFramesTime = 0.1f;

    // Only valid animations are ever played.
    bool Valid() const { return speedRatio > 0.0f && frameToLoop >= 0 && !frameDatas.empty(); }
    int frameCount() const { return static_cast<int>(frameDatas.size()); }
};

struct SpriteAnimationAsset {
    bool editorConfirmations = true;
    std::vector<SpriteAnimationData> animations;
};

// One entry of a player's flattened animation list. `file` keeps `animation` alive.
struct AnimationListItem {
    std::string animationName;
    const SpriteAnimationData* animation = nullptr;
    std::shared_ptr<const SpriteAnimationAsset> file;
};

// One queued step of a transition: a name pattern with "{0}", "{1}", ... and the texts for them.
struct AnimationParamaters {
    AnimationParamaters(std::string p_animationState, std::vector<std::string> p_arguments = {})
        : animationState(std::move(p_animationState)), arguments(std::move(p_arguments)) {}
    std::string animationState;
    std::vector<std::string> arguments;
};

} // namespace cv
