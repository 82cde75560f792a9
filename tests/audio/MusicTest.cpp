/*
 * Walks the audio manager's music requests through simulated time and checks clip, volume, play
 * state and the number of running tweens. Each test begins with setPlayMusic(true), which starts
 * the title ambience and the menu clip, and the later expectations build on that state. A change
 * to another clip runs as a fade: the volume falls, the clip is swapped at silence, and the volume
 * rises again.
 */
#include "AudioFixture.h"

#include <gtest/gtest.h>

namespace cv {

using Music = AudioFixture;

TEST_F(Music, StartUpPlaysTitleAndMenuClipAndTheMenuRequestNeedsNoFade) {
    manager->setPlayMusic(true);
    EXPECT_TRUE(title().isPlaying());
    EXPECT_TRUE(music().isPlaying());
    EXPECT_EQ(music().clip(), "music/menu.ogg");

    manager->pauseMusic(); // the intro
    manager->playMenuMusic();
    EXPECT_TRUE(music().isPlaying());
    // The first start came from setPlayMusic, the second from playMenuMusic. The source already
    // held the menu clip, so it was started directly and no tween was needed.
    EXPECT_EQ(music().startCount(), 2);
    EXPECT_EQ(engine.tweens().activeCount(), 0u);
}

TEST_F(Music, EgyptLevelsFadeToTheirMusicAndARestartDoesNotFade) {
    manager->setPlayMusic(true);
    // Level 11 still gets the gameplay clip while 12 and 13 get the Egypt one, so the boundary
    // lies between 11 and 12.
    manager->playGameplayMusic(11);
    runSeconds(2.0);
    EXPECT_EQ(music().clip(), "music/gameplay.ogg");
    EXPECT_FLOAT_EQ(music().volume(), 1.0f);

    manager->setMusicVolume(0.5f); // left a level from the pause menu
    manager->playGameplayMusic(12);
    // One second down, one second up. At 0.5 s the old clip is still falling from 0.5, at 1.0 s
    // the new clip starts at zero, and at 2.0 s it reaches 1.0, not the 0.5 the fade began from.
    runSeconds(0.5);
    EXPECT_EQ(music().clip(), "music/gameplay.ogg");
    EXPECT_GT(music().volume(), 0.0f);
    EXPECT_LT(music().volume(), 0.5f);
    runSeconds(0.5);
    EXPECT_EQ(music().clip(), "music/egypt.ogg");
    EXPECT_TRUE(music().isPlaying());
    EXPECT_NEAR(music().volume(), 0.0f, 1e-6f);
    runSeconds(0.75);
    EXPECT_GT(music().volume(), 0.5f);
    EXPECT_LT(music().volume(), 1.0f);
    runSeconds(0.25);
    EXPECT_FLOAT_EQ(music().volume(), 1.0f);
    EXPECT_EQ(engine.tweens().activeCount(), 0u);

    // Asking for the clip that is already playing must leave the source alone: no tween and no new
    // start.
    int l_starts = music().startCount();
    manager->playGameplayMusic(12);
    EXPECT_EQ(engine.tweens().activeCount(), 0u);
    EXPECT_EQ(music().startCount(), l_starts);
    EXPECT_TRUE(music().isPlaying());

    // Not playing: started again, still without a fade.
    manager->stopMusic();
    manager->playGameplayMusic(13);
    EXPECT_EQ(engine.tweens().activeCount(), 0u);
    EXPECT_EQ(music().startCount(), l_starts + 1);
    EXPECT_EQ(music().clip(), "music/egypt.ogg");
}

TEST_F(Music, OfTwoOverlappingChangesTheLaterDecidesTheClip) {
    manager->setPlayMusic(true);
    manager->playGameplayMusic(0);
    runSeconds(0.5);
    manager->playGameplayMusic(12);
    runSeconds(0.5);
    EXPECT_EQ(music().clip(), "music/gameplay.ogg");
    runSeconds(2.0);
    EXPECT_EQ(music().clip(), "music/egypt.ogg");
    EXPECT_TRUE(music().isPlaying());
    EXPECT_FLOAT_EQ(music().volume(), 1.0f);
}

TEST_F(Music, MusicOffSilencesEveryRequestAndOnRestartsTitleAndMusic) {
    manager->setPlayMusic(true);
    manager->setPlayMusic(false);
    EXPECT_FALSE(manager->isPlayingMusic());
    EXPECT_FALSE(title().isPlaying());
    EXPECT_TRUE(music().isPaused());

    manager->playMenuMusic();
    manager->playGameplayMusic(3);
    manager->playTitleAmbient();
    manager->unpauseMusic();
    manager->playMusic();
    // Longer than a whole two-second fade, so a request that was only delayed would show up as a
    // changed clip or a playing source.
    runSeconds(3.0);
    EXPECT_FALSE(title().isPlaying());
    EXPECT_FALSE(music().isPlaying());
    EXPECT_EQ(music().clip(), "music/menu.ogg");

    int l_starts = music().startCount();
    manager->setPlayMusic(true);
    EXPECT_TRUE(title().isPlaying());
    EXPECT_TRUE(music().isPlaying());
    EXPECT_EQ(music().startCount(), l_starts + 1); // from the start, not resumed
}

TEST_F(Music, PauseMenuHalvesTheVolumeOfPlayingMusicOnly) {
    manager->setPlayMusic(true);
    manager->setMusicVolume(0.5f);
    EXPECT_FLOAT_EQ(music().volume(), 0.5f);
    manager->setMusicVolume(1.0f);
    EXPECT_FLOAT_EQ(music().volume(), 1.0f);

    // A paused source keeps its volume, so the 1.0 set above survives the call that follows.
    manager->pauseMusic();
    manager->setMusicVolume(0.5f);
    EXPECT_FLOAT_EQ(music().volume(), 1.0f);
}

} // namespace cv
