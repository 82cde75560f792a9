/*
 * Checks the player's timing against a clock that the tests move by hand: which frame shows at a
 * given moment, which events come with it and in what order. Most tests hand over animations with
 * give, attach a recorder, call Play, advance time and compare the displayed sprite and the log.
 * The sprite text is the animation name and frame number, as in A/1, so one string shows both.
 * Tests that compare many settings build a new engine for each case, so no clock or player state
 * carries over. The rest cover stopping, lookup by name and index, automatic start, and input that
 * is out of range or takes no time.
 */
#include "AnimationFixture.h"

#include "core/Log.h"

#include <nlohmann/json.hpp>

namespace cv::test {

using Loop = SpriteAnimationLoopMode;

TEST_F(AnimationTest, FramesFollowTheClockAndTheLastFrameStays) {
    give({makeAnimation("A", 3, 0.1f)});
    EventRecorder l_rec;
    l_rec.subscribe(m_anim);
    // Playing from 1.0 instead of 0 shows that frames are timed from the start of the run: A/1 is
    // due at 1.1 and A/2 at 1.2.
    m_engine.frame(1.0);
    ASSERT_TRUE(m_anim.Play("A"));
    EXPECT_EQ(shown(), "A/0"); // out before Play returns
    EXPECT_EQ(l_rec.log, (Lines{"start A", "key A 0"}));
    struct Due { double time; const char* sprite; };
    for (Due l_due : {Due{1.05, "A/0"}, Due{1.15, "A/1"}, Due{1.25, "A/2"}, Due{1.29, "A/2"}}) {
        runTo(l_due.time);
        EXPECT_EQ(shown(), std::string(l_due.sprite)) << "at " << l_due.time;
    }
    EXPECT_EQ(l_rec.log, (Lines{"start A", "key A 0", "key A 1", "key A 2"}));
    // The last frame also lasts its 0.1 s, so the finish falls at 1.3, just before this point.
    runTo(1.31);
    runTo(2.0);
    EXPECT_EQ(l_rec.log, (Lines{"start A", "key A 0", "key A 1", "key A 2", "finish A", "finishOrStop A"}));
    EXPECT_EQ(shown(), "A/2");
    // Finishing leaves a run without a loop in place on its last frame; Stop is what ends it.
    EXPECT_TRUE(m_anim.isPlaying());
    EXPECT_EQ(m_anim.CurrentFrame(), 2);
}

TEST_F(AnimationTest, ALateFrameSkipsWhatIsOverButNeverTheLast) {
    give({makeAnimation("A", 3, 0.1f)});
    EventRecorder l_rec;
    l_rec.subscribe(m_anim);
    m_engine.frame(1.0);
    m_anim.Play("A");
    m_engine.frame(0.25); // nothing ran between 1.0 and 1.25
    // Frame 1 covered 1.1 to 1.2 and is over by 1.25, so it is neither shown nor raised.
    EXPECT_EQ(shown(), "A/2");
    EXPECT_EQ(l_rec.log, (Lines{"start A", "key A 0", "key A 2"}));

    // Far too late for every frame: the last one still shows and raises its events, then finishes.
    l_rec.log.clear();
    m_anim.Play("A");
    m_engine.frame(5.0);
    EXPECT_EQ(shown(), "A/2");
    // The log opens with "stop A" because the first run had not finished when Play was called
    // again.
    EXPECT_EQ(l_rec.log, (Lines{"stop A", "start A", "key A 0", "key A 2", "finish A", "finishOrStop A"}));

    // A zero-length frame shows only when it is reached exactly on time (times here are exact in binary).
    SpriteAnimationData l_zero = makeAnimation("Z", 3, 0.125f);
    // Frames 1 and 2 now both start 0.125 s after Play. At exactly 0.125 both are raised in turn;
    // at 0.2 frame 1 is past and frame 2, which lasts until 0.25, comes alone.
    l_zero.frameDatas[1].time = 0.0f;
    give({l_zero});
    struct Case { double late; Lines events; };
    for (const Case& l_case : {Case{0.125, {"key Z 1", "key Z 2"}}, Case{0.2, {"key Z 2"}}}) {
        m_anim.Play("Z");
        // Cleared after Play, so the start and key frame 0 do not count as events of the late
        // frame.
        l_rec.log.clear();
        m_engine.frame(l_case.late);
        EXPECT_EQ(l_rec.log, l_case.events) << "late by " << l_case.late;
    }
}

TEST_F(AnimationTest, LoopModesAndPlayFromGiveTheFrameOrder) {
    // One animation with its loop settings and the frames it must raise within 0.85 s.
    struct Case {
        Loop loop;
        int frames;
        int frameToLoop;
        int playFrom;
        std::vector<int> order;
    };
    // In the third row five frames loop to frame 2, so 0 to 4 is followed by 2, 3, 4 and 2 again.
    // In the fourth the run begins at 5 but wraps to 0, not back to 5.
    const Case l_cases[] = {
        {Loop::NOLOOP, 3, 0, 0, {0, 1, 2}},
        {Loop::LOOPTOSTART, 3, 0, 0, {0, 1, 2, 0, 1, 2, 0, 1, 2}},
        {Loop::LOOPTOFRAME, 5, 2, 0, {0, 1, 2, 3, 4, 2, 3, 4, 2}},
        {Loop::LOOPTOSTART, 8, 0, 5, {5, 6, 7, 0, 1, 2, 3, 4, 5}},
        {Loop::LOOPTOFRAME, 4, 3, 1, {1, 2, 3, 3, 3, 3, 3, 3, 3}},
    };
    for (const Case& l_case : l_cases) {
        Engine l_engine{"."};
        SceneObject& l_object = l_engine.createRoot("sprite");
        l_object.addComponent<SpriteRenderer>();
        auto& l_anim = l_object.addComponent<SpriteAnimation>();
        l_anim.assets.push_back(makeAsset({makeAnimation("A", l_case.frames, 0.1f, l_case.loop, l_case.frameToLoop)}));
        EventRecorder l_rec;
        l_rec.subscribe(l_anim);
        l_anim.playFrom = l_case.playFrom;
        l_anim.Play("A");
        // Put back before the clock moves, so the wraps cannot be taking their target from it.
        l_anim.playFrom = 0;
        // The 85 steps of 0.01 s cover the frame starts at 0, 0.1 and so on up to 0.8, which is
        // why the looping rows list nine frames.
        for (int i = 0; i < 85; ++i) l_engine.frame(0.01);
        EXPECT_EQ(l_rec.frames(), l_case.order) << "loop " << static_cast<int>(l_case.loop) << " from " << l_case.playFrom;
    }
}

TEST_F(AnimationTest, EventsComeInTheirOrderAtStartKeyFramesFinishAndWrap) {
    give({makeAnimation("A", 2, 0.1f, Loop::LOOPTOSTART, 0, {"", "step"})});
    EventRecorder l_rec;
    l_rec.subscribe(m_anim);
    // The recorder is now both an event subscriber and a registered listener; the listener calls
    // are the lines with "L-".
    m_anim.Register(l_rec);
    m_anim.Register(l_rec); // once only
    m_object.addComponent<MessageRecorder>().log = &l_rec.log;
    m_anim.Play("A");
    runTo(0.45);
    // The order differs by event: at start and finish the subscribers come before the listener, at
    // a key frame after it. The message goes out between the two, and only for the frame that has
    // an id. A pass lasts 0.2 s, so wraps fall at 0.2 and 0.4.
    EXPECT_EQ(l_rec.log, (Lines{"start A", "L-start A", "L-key 0", "key A 0",
                                "L-key 1", "msg step", "key A 1 step",
                                "finish A", "finishOrStop A", "L-finish A", "loop A",
                                "L-key 0", "key A 0",
                                "L-key 1", "msg step", "key A 1 step",
                                "finish A", "finishOrStop A", "L-finish A", "loop A",
                                "L-key 0", "key A 0"}));
    m_anim.Deregister(l_rec);
    l_rec.log.clear();
    runTo(0.55);
    // One Deregister is enough after two calls of Register. The message and the event subscription
    // do not depend on it and go on.
    EXPECT_EQ(l_rec.log, (Lines{"msg step", "key A 1 step"}));
}

TEST_F(AnimationTest, StopRaisesOnlyWhenPlayingAndNeverFinishOrStop) {
    give({makeAnimation("A", 2, 0.1f)});
    EventRecorder l_rec;
    l_rec.subscribe(m_anim);
    m_anim.Stop();
    EXPECT_TRUE(l_rec.log.empty());

    m_anim.Play("A");
    m_anim.Stop();
    m_anim.Stop();
    runTo(1.0);
    // Of the three calls of Stop only the middle one finds a run to end, and time passing
    // afterwards raises nothing more.
    EXPECT_EQ(l_rec.log, (Lines{"start A", "key A 0", "stop A"}));
    EXPECT_EQ(shown(), "A/0");

    // A finished animation is still "playing" until stopped.
    m_anim.Play("A");
    runTo(2.0);
    l_rec.log.clear();
    m_anim.Stop();
    EXPECT_EQ(l_rec.log, (Lines{"stop A"}));
}

TEST_F(AnimationTest, UnknownOrInvalidAnimationStopsTheOldOneAndKeepsItsImage) {
    SpriteAnimationData l_invalid = makeAnimation("BAD", 2, 0.1f);
    // A speed ratio of zero makes the animation invalid: it cannot be played or looked up by name.
    l_invalid.speedRatio = 0.0f;
    give({makeAnimation("A", 3, 0.1f, Loop::LOOPTOSTART), l_invalid});
    EventRecorder l_rec;
    l_rec.subscribe(m_anim);
    m_anim.Play("A");
    runTo(0.15);
    l_rec.log.clear();

    EXPECT_FALSE(m_anim.Play("NOPE"));
    EXPECT_EQ(l_rec.log, (Lines{"stop A"}));
    EXPECT_EQ(shown(), "A/1");
    EXPECT_EQ(m_anim.currentAnimationName(), "");
    EXPECT_EQ(m_anim.currentAnimationIdx(), -1);
    EXPECT_EQ(m_anim.CurrentFrameCount(), 0);
    EXPECT_EQ(m_anim.GetCurrentAnimationLength(), 0.0f);
    runTo(1.0);
    // A loops, so its image would have moved on by now if the failed Play had left it running.
    EXPECT_EQ(shown(), "A/1");

    EXPECT_FALSE(m_anim.Play("BAD"));
    EXPECT_EQ(m_anim.GetAnimationData("BAD"), nullptr);
    EXPECT_FALSE(m_anim.Play(2));
    EXPECT_FALSE(m_anim.Play(-1));
    EXPECT_FALSE(m_anim.Play());
    // The four failed plays above raise nothing, since the first failure had already ended the
    // run.
    EXPECT_EQ(l_rec.log, (Lines{"stop A"}));
    EXPECT_TRUE(m_anim.Play(0));
    EXPECT_EQ(m_anim.currentAnimationName(), "A");
}

TEST_F(AnimationTest, TablesKeepDuplicatesButTheNameGoesToTheLaterOne) {
    give({makeAnimation("A", 3, 0.1f), makeAnimation("B", 2, 0.25f)});
    // Added straight to the list, so the tables learn of it when the following Play rebuilds them.
    m_anim.assets.push_back(makeAsset({makeAnimation("A", 4, 0.5f)}));
    EXPECT_EQ(m_anim.animationsCount(), 2); // run-time assets count from the next rebuild
    ASSERT_TRUE(m_anim.Play("A"));
    EXPECT_EQ(m_anim.animationsCount(), 3);
    // The order is A, B, A, and the name leads to the last of them. It has four frames of 0.5 s,
    // hence the highest start frame 3 and the length 2.0.
    EXPECT_EQ(m_anim.currentAnimationIdx(), 2);
    EXPECT_EQ(m_anim.CurrentFrameCount(), 4);
    EXPECT_EQ(m_anim.maxPlayFrom(), 3);
    EXPECT_FLOAT_EQ(m_anim.GetCurrentAnimationLength(), 2.0f);
    ASSERT_TRUE(m_anim.Play(0)); // the earlier "A" by index: the name table still means the later one
    EXPECT_EQ(m_anim.currentAnim()->frameCount(), 3);
    // The count is looked up by the name A and gives 4, while currentAnim is the entry chosen by
    // index, with 3.
    EXPECT_EQ(m_anim.CurrentFrameCount(), 4);
    EXPECT_TRUE(m_anim.PlayFormat("{0}", "B"));
    EXPECT_FLOAT_EQ(m_anim.GetCurrentAnimationLength(), 0.5f);
}

TEST_F(AnimationTest, PlayFormatFillsPlaceholders) {
    give({makeAnimation("READY_2_R_L", 1, 0.1f), makeAnimation("IDLE1", 1, 0.1f)});
    EXPECT_TRUE(m_anim.PlayFormat("READY_{0}_{1}", 2, "R_L"));
    EXPECT_EQ(shown(), "READY_2_R_L/0");
    EXPECT_TRUE(m_anim.PlayFormat("IDLE{0}", std::vector<std::string>{"1"}));
    EXPECT_EQ(m_anim.currentAnimationName(), "IDLE1");
}

TEST_F(AnimationTest, AutoStartStartsEveryChangeOfAnimation) {
    give({makeAnimation("A", 2, 0.1f)});
    m_anim.autoStart = true;
    EventRecorder l_rec;
    l_rec.subscribe(m_anim);
    m_anim.Play("A");
    // Selecting A already starts it, and Play then starts it once more, which first stops the run
    // just begun.
    EXPECT_EQ(l_rec.log, (Lines{"start A", "key A 0", "stop A", "start A", "key A 0"}));
}

TEST_F(AnimationTest, AutoStartPlaysThePresetAnimationAtFirstActivation) {
    give({makeAnimation("A", 2, 0.1f), makeAnimation("B", 2, 0.1f)});
    m_anim.configure(nlohmann::json{{"autoStart", true}, {"animIdx", 1}});
    // Configuring only presets the animation; nothing shows until the first engine frame activates
    // the component.
    EXPECT_EQ(shown(), "");
    m_engine.frame(0.01);
    EXPECT_TRUE(m_anim.isPlaying());
    EXPECT_EQ(shown(), "B/0");
}

TEST_F(AnimationTest, OutOfRangeFrameWarnsAndHoldsTheImage) {
    give({makeAnimation("A", 3, 0.1f), makeAnimation("L", 3, 0.1f, Loop::LOOPTOFRAME, 7)});
    EventRecorder l_rec;
    l_rec.subscribe(m_anim);
    // A sprite that belongs to no animation shows whether the player has touched the renderer.
    m_renderer.sprite = "old";
    LogCapture l_logs;
    m_anim.playFrom = 5;
    EXPECT_TRUE(m_anim.Play("A"));
    m_anim.playFrom = 0;
    EXPECT_TRUE(l_logs.hasWarning("trying to play frame 5 but only 3 frames."));
    EXPECT_EQ(shown(), "old");
    runTo(1.0);
    // Play succeeds and raises the start, but with no valid frame neither a key frame nor a finish
    // follows. The warning comes once, not on each update.
    EXPECT_EQ(l_rec.log, (Lines{"start A"}));
    EXPECT_EQ(l_logs.warnings().size(), 1u);

    l_logs.clear();
    l_rec.log.clear();
    m_anim.Play("L");
    runTo(2.0);
    EXPECT_EQ(l_logs.warnings(), (Lines{"trying to play frame 7 but only 3 frames."}));
    EXPECT_EQ(shown(), "L/2");
    // The bad target matters only at the wrap. The first pass is complete, "loop L" is raised, and
    // then the last image stays.
    EXPECT_EQ(l_rec.log, (Lines{"stop A", "start L", "key L 0", "key L 1", "key L 2", "finish L", "finishOrStop L",
                                "loop L"}));
}

TEST_F(AnimationTest, ALoopThatTakesNoTimeDoesNotHang) {
    give({makeAnimation("Z", 3, 0.0f, Loop::LOOPTOSTART)});
    EventRecorder l_rec;
    l_rec.subscribe(m_anim);
    LogCapture l_logs;
    m_anim.Play("Z");
    // Play itself already runs through one pass, so the warning comes before any engine frame.
    EXPECT_EQ(l_logs.warnings(), (Lines{"animation Z loops without taking any time."}));
    m_engine.frame(0.1);
    m_engine.frame(0.1);
    EXPECT_EQ(l_logs.warnings().size(), 1u);
    EXPECT_EQ(shown(), "Z/2");
    int l_wraps = 0;
    // The comparison adds 1 for each matching line.
    for (const auto& l_line : l_rec.log) l_wraps += l_line == "loop Z";
    EXPECT_EQ(l_wraps, 3); // one pass per display frame
}

TEST_F(AnimationTest, ClockModeAndTimeScaleSetThePace) {
    // A clock mode with its scale settings, the real time that passes and the sprite due at its
    // end.
    struct Case {
        SpriteAnimationTimeMode mode;
        bool overrideTimeScale;
        float timeScaleOverride;
        double timeScale;
        double realSeconds;
        const char* shown;
    };
    // The scale can act twice. At 0.5 in the normal mode frame 0 lasts 0.1 / 0.5 = 0.2 s on a
    // clock running at half speed, so 0.4 real seconds. On the independent clock it lasts 0.2 real
    // seconds, so 0.15 still shows frame 0 and 0.25 shows frame 1. An override of 2 shortens it to
    // 0.05 s.
    const Case l_cases[] = {
        {SpriteAnimationTimeMode::NORMAL, false, 0, 1.0, 0.15, "A/1"},
        {SpriteAnimationTimeMode::NORMAL, false, 0, 0.0, 1.0, "A/0"},                 // paused
        {SpriteAnimationTimeMode::NORMAL, false, 0, 0.5, 0.35, "A/0"},                // slowed twice: 0.4 s
        {SpriteAnimationTimeMode::NORMAL, false, 0, 0.5, 0.45, "A/1"},
        {SpriteAnimationTimeMode::TIMESCALEINDEPENDENT, true, 1, 0.0, 0.15, "A/1"},   // pause menus
        {SpriteAnimationTimeMode::TIMESCALEINDEPENDENT, false, 0, 0.5, 0.15, "A/0"},  // ratio still follows
        {SpriteAnimationTimeMode::TIMESCALEINDEPENDENT, false, 0, 0.5, 0.25, "A/1"},
        {SpriteAnimationTimeMode::NORMAL, true, 2, 1.0, 0.07, "A/1"},
        {static_cast<SpriteAnimationTimeMode>(7), false, 0, 1.0, 5.0, "A/0"},         // that clock reads 0
    };
    for (const Case& l_case : l_cases) {
        Engine l_engine{"."};
        SceneObject& l_object = l_engine.createRoot("sprite");
        auto& l_renderer = l_object.addComponent<SpriteRenderer>();
        auto& l_anim = l_object.addComponent<SpriteAnimation>();
        l_anim.assets.push_back(makeAsset({makeAnimation("A", 3, 0.1f)}));
        l_anim.mode = l_case.mode;
        l_anim.overrideTimeScale = l_case.overrideTimeScale;
        l_anim.timeScaleOverride = l_case.timeScaleOverride;
        l_engine.clock().setTimeScale(l_case.timeScale);
        l_engine.frame(0.01); // the ratio takes up the rate
        l_anim.Play("A");
        // The small margin keeps rounding in the repeated sum from adding one more step than the
        // case asks for.
        for (double l_t = 0; l_t + 1e-9 < l_case.realSeconds; l_t += 0.01) l_engine.frame(0.01);
        EXPECT_EQ(l_renderer.sprite, l_case.shown) << "mode " << static_cast<int>(l_case.mode) << " scale "
                                                    << l_case.timeScale << " after " << l_case.realSeconds;
    }
}

TEST_F(AnimationTest, ARatioChangeReachesTheDisplayedFrame) {
    give({makeAnimation("A", 2, 0.1f)});
    m_anim.overrideTimeScale = true;
    m_anim.timeScaleOverride = 1.0f;
    m_engine.frame(0.01);
    m_anim.Play("A");
    runTo(0.05);
    m_anim.timeScaleOverride = 0.5f; // frame 0 now lasts 0.2 s from its start at 0.01
    // At the old ratio frame 0 would have ended at 0.11. With the new one it ends at 0.01 + 0.1 /
    // 0.5 = 0.21, between the two checks.
    runTo(0.19);
    EXPECT_EQ(shown(), "A/0");
    runTo(0.23);
    EXPECT_EQ(shown(), "A/1");
    EXPECT_FLOAT_EQ(m_anim.speedRatio(), 0.5f);
}

} // namespace cv::test
