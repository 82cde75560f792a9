#pragma once

#include "core/Math.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace cv {

class SceneObject;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack, InBack, Flash };

float evaluateEase(Ease p_ease, float p_t);
// "Linear", "OutBack", "InBack", "Flash", ...; unknown names give the default OutQuad.
Ease easeFromName(const std::string& p_name);

using TweenId = uint64_t;
class TweenManager;

// A light reference to a running tween, sequence or delayed call. Safe to use after it ended.
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(TweenManager* p_manager, TweenId p_id) : m_manager(p_manager), m_id(p_id) {}

    bool isActive() const;
    void kill(bool p_complete = false);
    void complete();
    TweenHandle& onComplete(std::function<void()> p_action);
    TweenHandle& setEase(Ease p_ease);
    TweenHandle& setLoops(int p_loops); // -1: endless, each repetition restarting from the beginning
    TweenHandle& setDelay(float p_seconds);
    TweenHandle& setIgnoreTimeScale(bool p_ignore);
    TweenId id() const { return m_id; }

    // Sequence building; these do nothing on a plain tween.
    TweenHandle& append(TweenHandle p_tween);
    TweenHandle& join(TweenHandle p_tween);
    TweenHandle& appendInterval(float p_seconds);
    TweenHandle& appendCallback(std::function<void()> p_action);

private:
    TweenManager* m_manager = nullptr;
    TweenId m_id = 0;
};

// Runs tweens, sequences and delayed calls on the display frame, in game or real time.
class TweenManager {
public:
    TweenManager() = default;
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // p_capture runs when the tween starts (to read start values); p_apply gets the eased progress.
    TweenHandle create(SceneObject* p_owner, float p_duration, std::function<void()> p_capture,
                       std::function<void(float)> p_apply);
    TweenHandle sequence(SceneObject* p_owner);
    TweenHandle delayedCall(float p_seconds, std::function<void()> p_action, bool p_ignoreTimeScale = false,
                            SceneObject* p_owner = nullptr);

    void update(double p_scaledDelta, double p_unscaledDelta);
    // Kills every tween owned by the object, without completing it (the object is going away).
    void killOwner(const SceneObject* p_owner);
    void killAll();
    size_t activeCount() const;

private:
    friend class TweenHandle;
    struct Tween;
    struct SequenceItem {
        float start = 0.0f;
        std::unique_ptr<Tween> tween;
        std::function<void()> callback;
        bool fired = false;
    };
    struct Tween {
        TweenId id = 0;
        SceneObject* owner = nullptr;
        float duration = 0.0f;
        float delay = 0.0f;
        double delayLeft = 0.0;
        double elapsed = 0.0;
        Ease ease = Ease::OutQuad;
        int loops = 1;
        int loopsDone = 0;
        bool ignoreTimeScale = false;
        bool started = false;
        bool finished = false;
        bool killed = false;
        bool isSequence = false;
        std::function<void()> capture;
        std::function<void(float)> apply;
        std::function<void()> onComplete;
        std::vector<SequenceItem> items;
    };

    Tween* find(TweenId p_id) const;
    std::unique_ptr<Tween> extract(TweenId p_id);
    void advance(Tween& p_tween, double p_delta);
    void applyAt(Tween& p_tween, double p_elapsed);
    void finishChildren(Tween& p_tween);
    void completeNow(Tween& p_tween);
    float sequenceEnd(const Tween& p_sequence) const;
    static void startIfNeeded(Tween& p_tween);

    std::vector<std::unique_ptr<Tween>> m_tweens;
    std::unordered_map<TweenId, Tween*> m_byId;
    TweenId m_nextId = 1;
};

} // namespace cv
