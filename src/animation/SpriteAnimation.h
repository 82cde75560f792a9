#pragma once

#include "animation/EventList.h"
#include "animation/IAnimationListener.h"
#include "animation/SpriteAnimationData.h"
#include "core/Format.h"
#include "core/SceneObject.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace cv {

class SpriteRenderer;

// Plays frame-by-frame sprite animations on the scene object's SpriteRenderer. Frames advance by a
// clock (scaled game time or real time), late frames are skipped, and start, key frame, finish, loop
// and stop are reported to subscribers. Playback runs at the end of each display frame; the first
// frame of a playback is shown inside the Play call.
class SpriteAnimation : public Component {
public:
    using AnimationEvent = EventList<SpriteAnimation&, const SpriteAnimationData*>;
    using KeyFrameEvent = EventList<SpriteAnimation&, const SpriteAnimationData*, int, const std::string&>;
    using FinishAction = std::function<void(SpriteAnimation&, const SpriteAnimationData*)>;
    using KeyFrameAction = std::function<void(SpriteAnimation&, const SpriteAnimationData*, int, const std::string&)>;
    using AnimationQueue = std::deque<AnimationParamaters>;

    SpriteAnimation();
    ~SpriteAnimation() override;

    // Subscriber lists, raised with (this, the current animation[, frame, event name]).
    AnimationEvent OnStartAnimation;
    AnimationEvent OnAnimationStartLoop;
    AnimationEvent OnFinishAnimation;        // after the last frame's time; at every wrap of a loop
    AnimationEvent OnStopAnimation;          // a playing animation was stopped
    AnimationEvent OnFinishOrStopAnimation;  // raised together with OnFinishAnimation (not on stop)
    AnimationEvent OnFinishedTransitionQueue;
    KeyFrameEvent OnKeyFrameEvent;           // every displayed frame

    // Configuration.
    std::vector<std::shared_ptr<const SpriteAnimationAsset>> assets;
    SpriteAnimationTimeMode mode = SpriteAnimationTimeMode::NORMAL;
    bool overrideTimeScale = false;
    float timeScaleOverride = 0.0f;
    int playFrom = 0;  // read once, when a playback starts
    bool autoStart = false;

    // "assets", "autoStart", "mode", "overrideTimeScale", "timeScaleOverride", "playFrom", "animIdx",
    // "currentIdx", and "playOnStart" (a name played once configured).
    void configure(const nlohmann::json& p_settings) override;
    void onEnable() override;
    void frameUpdate() override;
    void endOfFrame() override;

    int KeyFrameInvokeCount() const { return static_cast<int>(OnKeyFrameEvent.count()); }
    int FinishedInvokeCount() const { return static_cast<int>(OnFinishAnimation.count()); }
    int CurrentFrame() const { return m_currentIdx; }
    void setCurrentFrame(int p_frame) {
        m_currentIdx = p_frame;
        wakeAtEndOfFrame(); // a waiting frame's length is read again
    }
    int CurrentFrameCount() const;
    int animationsCount() const { return static_cast<int>(m_list.size()); }
    const SpriteAnimationData* currentAnim() const;
    // Empty without a current animation.
    const std::string& currentAnimationName() const;
    int currentAnimationIdx() const { return m_animIdx; }
    // The index Play(p_animName) would play, resolved once by callers that play it every step; -1
    // when there is no valid animation of that name. Stays good while the assets do not change.
    int animationId(const std::string& p_animName);

    // True when the animation exists, is valid and started.
    bool Play(const std::string& p_animName);
    // By index into the list (an animationId).
    bool Play(int p_idx);
    // Plays p_id unless it is the current animation already: for callers that ask every step.
    bool playUnlessCurrent(int p_id);
    bool Play();
    bool PlayFormat(const std::string& p_animationState, const std::vector<std::string>& p_args);
    template <typename... Args>
    bool PlayFormat(const std::string& p_animationState, const Args&... p_args) {
        return Play(format(p_animationState, p_args...));
    }

    // Plays, and calls p_action once at the next finish (of whatever is playing then). A callback
    // still pending from an earlier call is dropped.
    bool PlayWithCallBack(const std::string& p_animation, FinishAction p_action);
    bool PlayWithCallBack(const std::string& p_animation, std::function<void()> p_action);
    // Plays, then calls p_action for every displayed frame after the first, up to and including
    // the last one, and detaches it.
    bool PlayWithOnKeyFrameEvent(const std::string& p_animation, KeyFrameAction p_action);
    bool PlayWithOnKeyFrameEvent(const std::string& p_animation, std::function<void(int)> p_action);
    // Plays the queued animations one after another, starting when the current one finishes.
    void PlayTransition(std::shared_ptr<AnimationQueue> p_animations);
    void PlayTransition(AnimationQueue p_animations);

    void Stop();
    void SetCurrentAnimation(const std::string& p_aName);
    void SetCurrentAnimation(int p_idx);
    // Null when absent or not valid.
    const SpriteAnimationData* GetAnimationData(const std::string& p_animName) const;
    const SpriteAnimationData* GetAnimationData(int p_idx) const;
    // Authored seconds of the current animation (not divided by the speed ratio); 0 without one.
    float GetCurrentAnimationLength() const;
    // Finds the renderer again, and rebuilds the tables when the assets changed since they were built.
    void UpdateAnimations();

    void Register(IAnimationListener& p_listener);
    void Deregister(IAnimationListener& p_listener);
    void RemoveAllListeners();
    // Drops the subscribers of OnStopAnimation, OnFinishOrStopAnimation and OnFinishAnimation.
    void Destroy();

    bool isPlaying() const { return m_playing; }
    // The rate frames play at: the clock's time scale, or the override.
    float speedRatio() const;
    int minPlayFrom() const { return m_minPlayFrom; }
    int maxPlayFrom() const { return m_maxPlayFrom; }
    const std::vector<AnimationListItem>& list() const { return m_list; }
    // Where frames are shown: this object's SpriteRenderer, else the first one below it.
    SpriteRenderer* spriteRenderer() const;

private:
    // Where the playback routine resumes at the next end of frame.
    enum class Resume { None, Wait, Advance };

    void PlayCurrentAnim();
    bool playIfValid();
    void afterAnimationChange();
    void runRoutine(bool p_start, std::uint64_t p_run);
    double GetTime() const;
    double GetCurrentFrameTime() const;
    bool isEndFrame() const;
    bool showFrame();
    void raise(const AnimationEvent& p_event);
    template <typename Call>
    void notifyListeners(const Call& p_call);
    std::shared_ptr<const SpriteAnimationAsset> assetOf(const SpriteAnimationData* p_data) const;

    SubscriptionId m_cacheTransitionAction = 0;  // in OnFinishAnimation
    SubscriptionId m_cacheKeyFrameAction = 0;    // in OnKeyFrameEvent
    SpriteRenderer* m_spriteRenderer = nullptr;
    const SceneObject* m_spriteRendererObject = nullptr;
    std::vector<AnimationListItem> m_list;
    std::vector<IAnimationListener*> m_listeners;
    bool m_playing = false;
    int m_animIdx = -1;
    int m_currentIdx = 0;
    int m_minPlayFrom = 0;
    int m_maxPlayFrom = 0;
    std::map<std::string, const SpriteAnimationData*, std::less<>> m_animationsByName;
    // The assets the tables were built from.
    std::vector<const SpriteAnimationAsset*> m_tablesFor;
    bool m_started = false;

    // The playback routine's own values.
    Resume m_resume = Resume::None;
    std::uint64_t m_run = 0;  // changes whenever playback starts or stops
    double m_cTime = 0.0;
    double m_cfTime = 0.0;
    bool m_loop = false;
    double m_lastWrapTime = 0.0;
    bool m_timelessLoopWarned = false;
    // Expires with the component, so a routine can tell that a callback destroyed it.
    std::shared_ptr<char> m_life = std::make_shared<char>();
};

} // namespace cv
