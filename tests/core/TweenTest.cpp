/*
 * Checks easing curves and tweens against values worked out by hand. Each tween test builds its
 * own Engine and moves time itself with frame(seconds), so no test waits on a real clock or
 * inherits state from another. The tweens write into a renderer or object, which is read back
 * between frames.
 */
#include "core/Engine.h"
#include "core/Tweens.h"

#include <gtest/gtest.h>

namespace cv {

TEST(Ease, NamedEasesAtKeyPoints) {
    struct Case { Ease ease; float t; float expected; };
    // OutBack runs past its target: at t = 0.5 it gives 1 - 2.70158 * 0.125 + 1.70158 * 0.25 =
    // 1.0876975. InBack mirrors it as 1 - 1.0876975. Flash is at its target by half time.
    const Case l_cases[] = {
        {Ease::Linear, 0.25f, 0.25f}, {Ease::Linear, 1.0f, 1.0f},
        {Ease::OutBack, 0.0f, 0.0f},  {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::OutBack, 1.0f, 1.0f},
        {Ease::InBack, 0.5f, -0.0876975f}, {Ease::InBack, 1.0f, 1.0f},
        {Ease::Flash, 0.0f, 0.0f},    {Ease::Flash, 0.5f, 1.0f},  {Ease::Flash, 1.0f, 1.0f},
    };
    for (const Case& l_c : l_cases) EXPECT_NEAR(evaluateEase(l_c.ease, l_c.t), l_c.expected, 1e-5f) << l_c.t;
    EXPECT_EQ(easeFromName("OutBack"), Ease::OutBack);
    EXPECT_EQ(easeFromName("nonsense"), Ease::OutQuad);
}

TEST(Tween, FadeReachesTargetAndCallsBackOnce) {
    Engine l_engine{"."};
    SceneObject& l_o = l_engine.createRoot("o");
    auto& l_r = l_o.addComponent<SpriteRenderer>();
    int l_done = 0;
    tweens::fade(l_r, 0.0f, 0.6f).setEase(Ease::Linear).onComplete([&] { ++l_done; });
    l_engine.frame(0.3);
    EXPECT_NEAR(l_r.color.a, 0.5f, 1e-5f);
    // Now 0.7 s have passed, more than the fade's 0.6 s, so alpha must stop at exactly 0. The
    // frame after this one would expose a repeated callback.
    l_engine.frame(0.4);
    EXPECT_FLOAT_EQ(l_r.color.a, 0.0f);
    l_engine.frame(0.4);
    EXPECT_EQ(l_done, 1);
}

TEST(Tween, EndlessSequenceRestartsFromTheBeginning) {
    Engine l_engine{"."};
    SceneObject& l_o = l_engine.createRoot("o");
    auto& l_r = l_o.addComponent<SpriteRenderer>();
    TweenHandle l_seq = l_engine.tweens().sequence(&l_o);
    l_seq.append(tweens::fade(l_r, 0.5f, 0.36f).setEase(Ease::Linear));
    l_seq.append(tweens::fade(l_r, 1.0f, 0.28f).setEase(Ease::Linear));
    l_seq.setLoops(-1);
    l_engine.frame(0.36);
    EXPECT_NEAR(l_r.color.a, 0.5f, 1e-4f);
    // This ends the 0.64 s round. Alpha is 1 at both ends of a round, so only the next frame
    // proves the restart.
    l_engine.frame(0.28);
    EXPECT_NEAR(l_r.color.a, 1.0f, 1e-4f);
    l_engine.frame(0.18); // half way down again in the second round
    EXPECT_NEAR(l_r.color.a, 0.75f, 1e-3f);
    EXPECT_TRUE(l_seq.isActive());
}

TEST(Tween, DelayedCallsRunOnTheirOwnClock) {
    Engine l_engine{"."};
    // With game time stopped, only a call whose last argument is true can come due.
    l_engine.clock().setTimeScale(0.0);
    bool l_real = false, l_game = false;
    l_engine.tweens().delayedCall(0.12f, [&] { l_real = true; }, true);
    l_engine.tweens().delayedCall(0.12f, [&] { l_game = true; }, false);
    l_engine.frame(0.2);
    EXPECT_TRUE(l_real);
    EXPECT_FALSE(l_game);
}

TEST(Tween, CompleteJumpsToTheEndAndKillStopsSilently) {
    Engine l_engine{"."};
    SceneObject& l_o = l_engine.createRoot("o");
    int l_done = 0;
    TweenHandle l_move = tweens::localMove(l_o, {4, 0, 0}, 1.0f).onComplete([&] { ++l_done; });
    l_move.complete();
    EXPECT_EQ(l_o.localPosition(), (Vec3{4, 0, 0}));
    EXPECT_EQ(l_done, 1);
    EXPECT_FALSE(l_move.isActive());

    TweenHandle l_back = tweens::localMove(l_o, {0, 0, 0}, 1.0f).onComplete([&] { ++l_done; });
    l_back.kill();
    // Two seconds outlast the killed move, so a tween still running would show in the position or
    // the count.
    l_engine.frame(2.0);
    EXPECT_EQ(l_o.localPosition(), (Vec3{4, 0, 0}));
    EXPECT_EQ(l_done, 1);
}

TEST(Tween, PunchReturnsToStart) {
    Engine l_engine{"."};
    SceneObject& l_o = l_engine.createRoot("o");
    l_o.setLocalPosition({1, 2, 0});
    tweens::punchPosition(l_o, {0, -0.5f, 0}, 0.48f, 100, 0.1f);
    l_engine.frame(0.1);
    EXPECT_NE(l_o.localPosition(), (Vec3{1, 2, 0}));
    // 0.6 s in all outlasts the 0.48 s punch; the start must come back exactly, hence no
    // tolerance.
    l_engine.frame(0.5);
    EXPECT_EQ(l_o.localPosition(), (Vec3{1, 2, 0}));
}

} // namespace cv
