/*
 * Builds small animations in code and records what the player does with them, for tests that
 * compare logs and shown sprites. makeAnimation and makeAsset produce the data, and
 * AnimationTest::give hands it to a player that sits on one object with a renderer. runTo then
 * advances the engine by hand, while EventRecorder and MessageRecorder write down signals,
 * listener calls and messages in the order they arrive.
 */
#pragma once

#include "animation/SpriteAnimation.h"
#include "core/Engine.h"
#include "core/Format.h"
#include "core/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace cv::test {

using Lines = std::vector<std::string>;

// Frames "<name>/<i>" of p_time seconds each; p_events[i], when given, is frame i's event name.
inline SpriteAnimationData makeAnimation(const std::string& p_name, int p_frames, float p_time,
                                         SpriteAnimationLoopMode p_loop = SpriteAnimationLoopMode::NOLOOP,
                                         int p_frameToLoop = 0, std::vector<std::string> p_events = {}) {
    SpriteAnimationData l_data;
    l_data.name = p_name;
    l_data.loop = p_loop;
    l_data.frameToLoop = p_frameToLoop;
    for (int i = 0; i < p_frames; ++i) {
        SpriteAnimationFrameData l_frame;
        l_frame.sprite = format("{0}/{1}", p_name, i);
        l_frame.time = p_time;
        // The event list may be shorter than the animation: two frames with {"step"} give frame 0
        // the event and leave frame 1 its default. Surplus entries are ignored.
        if (i < static_cast<int>(p_events.size())) l_frame.eventName = p_events[i];
        l_data.frameDatas.push_back(l_frame);
    }
    return l_data;
}

inline std::shared_ptr<const SpriteAnimationAsset> makeAsset(std::vector<SpriteAnimationData> p_animations) {
    auto l_asset = std::make_shared<SpriteAnimationAsset>();
    l_asset->animations = std::move(p_animations);
    return l_asset;
}

// Writes everything the player reports, in order, into one log.
class EventRecorder : public IAnimationListener {
public:
    std::vector<std::string> log;

    // The handlers capture this, so the recorder must stay at its address and live as long as the
    // animation can still raise events.
    void subscribe(SpriteAnimation& p_anim) {
        // Builds one handler per signal, each with its own label. The label is kept as a bare
        // pointer, which is fine for the literals passed below but not for a temporary string's
        // text.
        auto l_on = [this](const char* p_what) {
            return [this, p_what](SpriteAnimation&, const SpriteAnimationData* p_data) {
                log.push_back(std::string(p_what) + " " + (p_data ? p_data->name : "-"));
            };
        };
        p_anim.OnStartAnimation.add(l_on("start"));
        p_anim.OnAnimationStartLoop.add(l_on("loop"));
        p_anim.OnFinishAnimation.add(l_on("finish"));
        p_anim.OnStopAnimation.add(l_on("stop"));
        p_anim.OnFinishOrStopAnimation.add(l_on("finishOrStop"));
        p_anim.OnFinishedTransitionQueue.add(l_on("queueDone"));
        p_anim.OnKeyFrameEvent.add([this](SpriteAnimation&, const SpriteAnimationData* p_data, int p_frame,
                                          const std::string& p_id) {
            log.push_back(format("key {0} {1}{2}", p_data ? p_data->name : "-", p_frame, p_id.empty() ? "" : " " + p_id));
        });
    }
    // Only the key-frame entries' frame numbers.
    std::vector<int> frames() const {
        std::vector<int> l_out;
        for (const auto& l_line : log) {
            // Matches at the start of the line, so the "L-key" entries written by the listener
            // interface are left out.
            if (l_line.rfind("key ", 0) != 0) continue;
            // Takes the word after the animation name: in "key WALK 1 blink" the search from 4
            // finds the space at 8, so the number starts at 9. Without an event name there is no
            // later space and substr runs to the end. An animation name with a space in it would
            // break this.
            size_t l_from = l_line.find(' ', 4) + 1;
            l_out.push_back(std::stoi(l_line.substr(l_from, l_line.find(' ', l_from) - l_from)));
        }
        return l_out;
    }

    // The "L-" prefix tells calls through the listener interface from the signals of subscribe, so
    // a test can use both in one log.
    void StartAnimation(SpriteAnimation&, const SpriteAnimationData* p_data) override {
        log.push_back("L-start " + p_data->name);
    }
    void FinishAnimation(SpriteAnimation&, const SpriteAnimationData* p_data) override {
        log.push_back("L-finish " + p_data->name);
    }
    void KeyFrameUpdate(SpriteAnimation&, const SpriteAnimationData*, int p_frame, const std::string&) override {
        log.push_back(format("L-key {0}", p_frame));
    }
};

// Receives the key frames' named messages.
class MessageRecorder : public Component {
public:
    // Borrowed from the test, which must keep it alive; while null, messages are taken but not
    // written down.
    std::vector<std::string>* log = nullptr;
    bool receiveMessage(const std::string& p_name) override {
        if (log) log->push_back("msg " + p_name);
        return true;
    }
};

// One animated object; the clock is driven by hand.
class AnimationTest : public ::testing::Test {
protected:
    // Declared first because the references below point into objects it owns; members are built in
    // this order and destroyed in reverse.
    Engine m_engine{"."};
    SceneObject& m_object = m_engine.createRoot("sprite");
    SpriteRenderer& m_renderer = m_object.addComponent<SpriteRenderer>();
    SpriteAnimation& m_anim = m_object.addComponent<SpriteAnimation>();

    void give(std::vector<SpriteAnimationData> p_animations) {
        m_anim.assets.push_back(makeAsset(std::move(p_animations)));
        m_anim.UpdateAnimations();
    }
    // Display frames of p_seconds until the clock reads p_time.
    void runTo(double p_time, double p_seconds = 0.01) {
        // The last step is cut to fit: from 0 to 0.025 the steps are 0.01, 0.01 and 0.005. The
        // 1e-9 absorbs rounding, which could otherwise add a tiny extra frame. The clock must be
        // advancing, or the loop doesn't end.
        while (m_engine.clock().time() + 1e-9 < p_time)
            m_engine.frame(std::min(p_seconds, p_time - m_engine.clock().time()));
    }
    const std::string& shown() const { return m_renderer.sprite; }
};

} // namespace cv::test
