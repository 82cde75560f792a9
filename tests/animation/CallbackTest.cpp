/*
 * Checks what the animation player does when a callback changes the player, its subscriptions or
 * its data while events are being raised. The first test drives the event list alone; the others
 * play small animations with known frame times, move the clock with runTo and look at what the
 * callbacks saw. Log lines are added as the events arrive, so a wrong order fails just as a
 * missing event does. The last test builds an object of its own, because its callback destroys it.
 */
#include "AnimationFixture.h"

#include "animation/EventList.h"

namespace cv::test {

using Loop = SpriteAnimationLoopMode;

TEST(EventList, RemovesByIdAndRaisesTheSubscribersPresentAtTheStart) {
    EventList<int> l_list;
    Lines l_log;
    // Declared ahead of both subscriptions because the first callback captures it by reference and
    // reads it during the raise, after the second add has filled it in.
    SubscriptionId l_second = 0;
    l_list.add([&](int p_v) {
        l_log.push_back(format("1:{0}", p_v));
        l_list.remove(l_second);
        l_list.add([&](int p_w) { l_log.push_back(format("3:{0}", p_w)); });
    });
    l_second = l_list.add([&](int p_v) { l_log.push_back(format("2:{0}", p_v)); });
    // During this raise the first callback removes the second and adds a third, yet 2 still runs
    // and 3 has to wait for the next raise.
    l_list.raise(7);
    EXPECT_EQ(l_log, (Lines{"1:7", "2:7"}));
    l_log.clear();
    l_list.remove(999);
    l_list.raise(8);
    EXPECT_EQ(l_log, (Lines{"1:8", "3:8"}));
    // The first subscriber is left, plus one "3" added by each of the two raises.
    EXPECT_EQ(l_list.count(), 3u);
}

TEST_F(AnimationTest, PlayWithCallBackRunsOnlyTheLatestActionOnceAtTheNextFinish) {
    give({makeAnimation("A", 3, 0.1f, Loop::LOOPTOSTART), makeAnimation("B", 2, 0.1f)});
    Lines l_calls;
    m_anim.PlayWithCallBack("A", [&] { l_calls.push_back("first"); });
    // A starts again at 0.15, so its three frames of 0.1 s wrap at 0.45 instead of 0.3.
    runTo(0.15);
    m_anim.PlayWithCallBack("A", [&](SpriteAnimation&, const SpriteAnimationData* p_data) {
        l_calls.push_back("second " + p_data->name);
    });
    EXPECT_EQ(m_anim.FinishedInvokeCount(), 1);
    runTo(0.44);
    EXPECT_TRUE(l_calls.empty());
    runTo(0.46); // the first wrap of the looping animation
    EXPECT_EQ(l_calls, (Lines{"second A"}));
    EXPECT_EQ(m_anim.FinishedInvokeCount(), 0);
    runTo(2.0);
    EXPECT_EQ(l_calls, (Lines{"second A"}));

    // Replaced by a plain Play, the action waits for whatever finishes next.
    l_calls.clear();
    m_anim.PlayWithCallBack("A", [&](SpriteAnimation&, const SpriteAnimationData* p_data) {
        l_calls.push_back(p_data->name);
    });
    m_anim.Play("B");
    // B began at 2.0 and lasts 0.2 s, so its finish at 2.2 runs the action that was handed in with
    // A.
    runTo(2.25);
    EXPECT_EQ(l_calls, (Lines{"B"}));

    EXPECT_FALSE(m_anim.PlayWithCallBack("NOPE", [] {}));
    // The failed call still leaves its action waiting for a later finish.
    EXPECT_EQ(m_anim.FinishedInvokeCount(), 1);
}

TEST_F(AnimationTest, PlayWithOnKeyFrameEventSeesTheSecondToLastFrameThenDetaches) {
    give({makeAnimation("A", 4, 0.1f, Loop::LOOPTOSTART, 0, {"", "", "hit"})});
    Lines l_seen;
    m_anim.PlayWithOnKeyFrameEvent("A", [&](SpriteAnimation&, const SpriteAnimationData* p_data, int p_frame,
                                            const std::string& p_id) {
        l_seen.push_back(format("{0} {1} {2}", p_data->name, p_frame, p_id));
    });
    EXPECT_EQ(m_anim.KeyFrameInvokeCount(), 1);
    runTo(1.0);
    // Frame 0 is raised while the play call is still running, so the action does not get it. It is
    // gone after frame 3, although A loops on until 1.0.
    EXPECT_EQ(l_seen, (Lines{"A 1 ", "A 2 hit", "A 3 "}));
    EXPECT_EQ(m_anim.KeyFrameInvokeCount(), 0);

    std::vector<int> l_frames;
    m_anim.PlayWithOnKeyFrameEvent("A", [&](int p_frame) { l_frames.push_back(p_frame); });
    runTo(2.0);
    EXPECT_EQ(l_frames, (std::vector<int>{1, 2, 3}));
}

TEST_F(AnimationTest, TransitionQueuePlaysEachStepAtTheNextFinish) {
    give({makeAnimation("CUR", 1, 0.1f), makeAnimation("A", 1, 0.1f), makeAnimation("B1", 1, 0.1f)});
    EventRecorder l_rec;
    l_rec.subscribe(m_anim);
    m_anim.Play("CUR");
    // The second step is a pattern with its argument: "B{0}" filled with "1" names B1.
    m_anim.PlayTransition(SpriteAnimation::AnimationQueue{{"A"}, {"B{0}", {"1"}}});
    m_anim.PlayTransition(SpriteAnimation::AnimationQueue{}); // nothing to queue: nothing changes
    // The one-frame animations finish at 0.1, 0.2 and 0.3, so by 0.35 the whole queue has run.
    runTo(0.35);
    EXPECT_EQ(l_rec.log, (Lines{"start CUR", "key CUR 0",
                                "finish CUR", "stop CUR", "start A", "key A 0",
                                "finish A", "stop A", "start B1", "key B1 0",
                                "finish B1", "queueDone A", "finishOrStop B1"}));
    EXPECT_EQ(m_anim.FinishedInvokeCount(), 1);
}

TEST_F(AnimationTest, AFinishCallbackThatPlaysAnotherAnimationEndsTheOldRun) {
    give({makeAnimation("A", 2, 0.1f, Loop::LOOPTOSTART), makeAnimation("B", 2, 0.1f)});
    EventRecorder l_rec;
    l_rec.subscribe(m_anim);
    // The recorder subscribed earlier, so it logs "finish A" before this action replaces A with B.
    m_anim.PlayWithCallBack("A", [&] { m_anim.Play("B"); });
    runTo(1.0);
    EXPECT_EQ(l_rec.log, (Lines{"start A", "key A 0", "key A 1",
                                "finish A", "stop A", "start B", "key B 0",  // A neither wraps nor goes on
                                "key B 1", "finish B", "finishOrStop B"}));
    EXPECT_EQ(shown(), "B/1");
    EXPECT_EQ(m_anim.currentAnimationName(), "B");
}

TEST_F(AnimationTest, AListenerThatStopsPlaybackCutsTheRestOfTheFrame) {
    struct StopAtFrame : IAnimationListener {
        int frame = 1;
        void KeyFrameUpdate(SpriteAnimation& p_anim, const SpriteAnimationData*, int p_frame, const std::string&) override {
            if (p_frame == frame) p_anim.Stop();
        }
    } l_stopper;
    give({makeAnimation("A", 3, 0.1f, Loop::NOLOOP, 0, {"", "step"})});
    EventRecorder l_rec;
    l_rec.subscribe(m_anim);
    m_object.addComponent<MessageRecorder>().log = &l_rec.log;
    m_anim.Register(l_stopper);
    m_anim.Play("A");
    runTo(1.0);
    // Neither "msg step" nor "key A 1" follows, because the listener runs before both and has
    // already stopped the player. The image is set earlier still, which is why A/1 shows.
    EXPECT_EQ(l_rec.log, (Lines{"start A", "key A 0", "stop A"}));
    EXPECT_EQ(shown(), "A/1");
    EXPECT_FALSE(m_anim.isPlaying());
}

TEST_F(AnimationTest, DroppingTheAssetDuringAKeyFrameKeepsTheDataAliveForTheRaise) {
    give({makeAnimation("A", 3, 0.1f)});
    // Added before the recorder, so the recorder's handler for frame 1 runs after the assets are
    // gone and must still read the name A.
    m_anim.OnKeyFrameEvent.add([&](SpriteAnimation&, const SpriteAnimationData*, int p_frame, const std::string&) {
        if (p_frame != 1) return;
        m_anim.assets.clear();
        m_anim.UpdateAnimations();
    });
    EventRecorder l_rec;
    l_rec.subscribe(m_anim);
    m_anim.Play("A");
    runTo(1.0);
    EXPECT_EQ(l_rec.log, (Lines{"start A", "key A 0", "key A 1", "finish -", "finishOrStop -"}));
    EXPECT_EQ(m_anim.currentAnimationName(), "");
}

TEST_F(AnimationTest, ACallbackMayDestroyThePlayer) {
    SceneObject& l_other = m_engine.createRoot("other");
    l_other.addComponent<SpriteRenderer>();
    auto& l_anim = l_other.addComponent<SpriteAnimation>();
    l_anim.assets.push_back(makeAsset({makeAnimation("A", 2, 0.1f)}));
    int l_calls = 0;
    l_anim.OnKeyFrameEvent.add([&](SpriteAnimation&, const SpriteAnimationData*, int, const std::string&) {
        ++l_calls;
        // Destroys the object, and with it the player, in the middle of Play. Neither reference
        // may be used once that call has returned.
        l_other.detach().reset();
    });
    l_anim.OnKeyFrameEvent.add([&](SpriteAnimation&, const SpriteAnimationData*, int, const std::string&) { ++l_calls; });
    EXPECT_TRUE(l_anim.Play("A"));
    EXPECT_EQ(l_calls, 2); // the raise that was under way completes
    EXPECT_EQ(m_engine.findRoot("other"), nullptr);
    runTo(1.0);
    EXPECT_EQ(l_calls, 2);
}

} // namespace cv::test
