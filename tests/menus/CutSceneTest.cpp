/*
 * Runs the intro, the end screen and the ride to Egypt on the fixture's clock and checks their
 * sounds, pictures and endings. With frames of 0.1 s the tests stop just before and just after a
 * moment that matters, so small rounding errors in the summed time do not decide the result.
 */
#include "menus/MenuFixture.h"

#include "app/EndGameView.h"
#include "app/IntroView.h"
#include "app/LondonToEgyptTransition.h"
#include "core/CanvasAnimator.h"
#include "core/CanvasGroup.h"

namespace cv::test {
namespace {

using CutSceneTest = MenuFixture;

TEST_F(CutSceneTest, TheIntroSignsInPlaysItsCuesAndFinishesAfterFiveSeconds) {
    IntroView& l_intro = open<IntroView>(ViewDefinition::INTRO);
    EXPECT_EQ(m_provider.authentications, 1);
    // 4.9 s have passed here and 5.1 s after the next two frames, on either side of the five
    // seconds.
    frames(49);
    EXPECT_FALSE(l_intro.finished);
    frames(2);
    EXPECT_TRUE(l_intro.finished);
    EXPECT_EQ(m_sounds, (std::vector<std::string>{"coffin-open", "Bat/Death", "zorby"}));
    EXPECT_EQ(l_intro.m_introAnimator->current(), "Intro") << "the bats open the coffin";
    EXPECT_EQ(l_intro.m_trovaneLogo->current(), "Shine");
    EXPECT_TRUE(m_log.warnings().empty()) << m_log.warnings().front();
}

TEST_F(CutSceneTest, TheEndScreenFlashesIntoItsPictureAndLetsGoOnlyAfterElevenSeconds) {
    EndGameView& l_end = open<EndGameView>(ViewDefinition::END_GAME);
    int l_exits = 0;
    l_end.addExitAction([&] { ++l_exits; });
    EXPECT_EQ(m_sounds, std::vector<std::string>{"ending-laugh"});
    EXPECT_FALSE(l_end.m_endScreen->activeSelf());
    // The running totals are 7.0 s here, then 7.2, 10.9 and 11.1 s, so the picture and the exit
    // button are tested close to their moments at 7 and 11 s.
    frames(70);
    EXPECT_NEAR(l_end.m_whiteOverlay->alpha, 1.0f, 0.05f);
    frames(2);
    EXPECT_TRUE(l_end.m_endScreen->activeSelf()) << "shown under the white at 7 s";
    frames(37);
    l_end.m_exitButton->click();
    EXPECT_EQ(l_exits, 0) << "at 10.9 s";
    EXPECT_FLOAT_EQ(l_end.m_whiteOverlay->alpha, 0.0f);
    frames(2);
    l_end.m_exitButton->click();
    EXPECT_EQ(l_exits, 1);
}

TEST_F(CutSceneTest, TheRideToEgyptEndsOnItsOwnOrWhenSkipped) {
    LondonToEgyptTransition& l_ride = open<LondonToEgyptTransition>(ViewDefinition::TRANSITION_LONDON_TO_EGYPT);
    ASSERT_GT(l_ride.m_animationTime, 1.0f);
    // The cast rounds down: a ride of 4.25 s would give 42 steps, checked as unfinished after 41
    // frames (4.1 s) and finished after 43 (4.3 s).
    int l_steps = static_cast<int>(l_ride.m_animationTime * 10);
    frames(l_steps - 1);
    EXPECT_FALSE(l_ride.finished());
    frames(2);
    EXPECT_TRUE(l_ride.finished());
    EXPECT_FALSE(l_ride.m_countDown);
    EXPECT_EQ(m_sounds, (std::vector<std::string>{"horse-start", "horse", "horse-end"}));
    // The finished ride is taken away before the same view is opened again for the skipped one.
    m_shell.views->closeImmediate(ViewDefinition::TRANSITION_LONDON_TO_EGYPT);
    frames(1);

    LondonToEgyptTransition& l_skipped = open<LondonToEgyptTransition>(ViewDefinition::TRANSITION_LONDON_TO_EGYPT);
    frames(3);
    l_skipped.m_skipButton->click();
    EXPECT_TRUE(l_skipped.finished());
    EXPECT_EQ(l_skipped.m_skipButton->listenerCount(), 0u);
    float l_timer = l_skipped.m_animationTimer;
    frames(3);
    EXPECT_FLOAT_EQ(l_skipped.m_animationTimer, l_timer) << "no more counting";
}

TEST_F(CutSceneTest, TheHorseFollowsItsStartAQuarterSecondLaterEvenWhenTheGameIsSlowed) {
    LondonToEgyptTransition& l_ride = open<LondonToEgyptTransition>(ViewDefinition::TRANSITION_LONDON_TO_EGYPT);
    // With game time stopped, the second sound can come only from a delay that runs on real time.
    // It is due at 0.25 s, between the second frame (0.2 s) and the third (0.3 s).
    m_engine.clock().setTimeScale(0.0);
    m_sounds.clear();
    l_ride.OnCutSceneStart();
    EXPECT_EQ(m_sounds, std::vector<std::string>{"horse-start"});
    frames(2);
    EXPECT_EQ(m_sounds.size(), 1u);
    frames(1);
    EXPECT_EQ(m_sounds, (std::vector<std::string>{"horse-start", "horse"}));
}

} // namespace
} // namespace cv::test
