/*
 * Checks how the audio manager turns a sound key into a one-shot on the output: which clip is
 * picked, how loud it is, and when nothing plays. A key is looked up in the loaded table; an entry
 * of type Sound becomes a one-shot, while one of type Music goes to the music source. The later
 * tests build their own engine to follow the manager's setup, from template to table to output,
 * and the lookup of its instance.
 */
#include "AudioFixture.h"

#include "audio/AudioComponents.h"
#include "core/Log.h"

#include <gtest/gtest.h>

#include <map>

namespace cv {

using SoundEffects = AudioFixture;

TEST_F(SoundEffects, DistanceVolumeFallsLinearlyToNothingAtTwelveTiles) {
    struct Case {
        Vec2 point;
        float expected; // < 0: nothing plays
    };
    // "Door/Open" has volume 2; with the caller's 0.3 the full scaled volume is 0.6.
    const Case l_cases[] = {
        {{4, 2}, 0.6f},          {{10, 2}, 0.3f},        {{7, 6}, 0.6f * 7.0f / 12.0f},
        {{15.9f, 2}, 0.005f},    {{16, 2}, -1.0f},       {{4, 20}, -1.0f},
    };
    // The volume is full * (1 - distance / 12). (10, 2) is 6 tiles away: 0.6 * 0.5 = 0.3. (7, 6)
    // is 5 away: 0.6 * 7 / 12 = 0.35. (15.9, 2) is 11.9 away: 0.6 * 0.1 / 12 = 0.005. At exactly
    // 12 tiles no one-shot is made at all, not even a silent one.
    const Vec2 l_ear{4, 2};
    for (const Case& l_c : l_cases) {
        // Each case reads the first one-shot, so those of the case before have to go.
        output.clearOneShots();
        manager->playDistanceSound("Door/Open", l_ear, l_c.point, 0, 0.3f);
        if (l_c.expected < 0.0f) {
            EXPECT_TRUE(output.oneShots().empty()) << l_c.point.x << "," << l_c.point.y;
            continue;
        }
        ASSERT_EQ(output.oneShots().size(), 1u) << l_c.point.x << "," << l_c.point.y;
        EXPECT_EQ(output.oneShots()[0].clip, "sfx/door_open.wav");
        EXPECT_NEAR(output.oneShots()[0].volume, l_c.expected, 1e-5f) << l_c.point.x << "," << l_c.point.y;
    }
}

TEST_F(SoundEffects, EntryVolumeAppliesToPlainPlaysAndKeyedDistanceSoundsOnly) {
    const Audio& l_door = manager->storage()[1];
    manager->play("Door/Open");
    // Six tiles halve the volume. Handing over the entry itself leaves its volume of 2 out: 0.5 *
    // 0.5 = 0.25. Going by key, as in the next call, brings it in: 2 * 0.5 = 1.0.
    manager->playDistanceSound(l_door, {0, 0}, {0, 6}, 0.5f);
    manager->playDistanceSound("Door/Open", {0, 0}, {0, 6});
    ASSERT_EQ(output.oneShots().size(), 3u);
    EXPECT_FLOAT_EQ(output.oneShots()[0].volume, 2.0f); // raw; the output clamps
    EXPECT_NEAR(output.oneShots()[1].volume, 0.25f, 1e-6f);
    EXPECT_NEAR(output.oneShots()[2].volume, 1.0f, 1e-6f);
}

TEST_F(SoundEffects, UnknownKeysWarnAndPlayNothingButReachTheObserver) {
    std::vector<std::string> l_seen;
    // The lambda holds l_seen by reference, while the manager belongs to the fixture and outlives
    // this body. No key may be played once the test has returned.
    manager->setKeyObserver([&](const std::string& p_key) { l_seen.push_back(p_key); });
    LogCapture l_log;
    manager->play("Hunter/Fly");
    manager->play("hunter/step"); // keys are case-sensitive
    manager->playDistanceSound("Ghost/Moan", {0, 0}, {1, 0});
    manager->play("Hunter/Step");
    EXPECT_EQ(l_log.warnings(), (std::vector<std::string>{"Couldn't play Hunter/Fly because it does not exist!",
                                                          "Couldn't play hunter/step because it does not exist!",
                                                          "Couldn't play Ghost/Moan because it does not exist!"}));
    ASSERT_EQ(output.oneShots().size(), 1u);
    EXPECT_EQ(output.oneShots()[0].clip, "sfx/step.wav"); // the first of two entries with the key
    // The observer hears each requested key once and in call order, whether or not the table knows
    // it.
    EXPECT_EQ(l_seen, (std::vector<std::string>{"Hunter/Fly", "hunter/step", "Ghost/Moan", "Hunter/Step"}));
}

TEST_F(SoundEffects, SoundOffSilencesNewEffectsAndHeartbeatButNotWhatAlreadyPlays) {
    std::vector<std::string> l_seen;
    manager->setKeyObserver([&](const std::string& p_key) { l_seen.push_back(p_key); });
    manager->playHeartbeatAmbient();
    ASSERT_TRUE(heartbeat().isPlaying());

    manager->setPlaySound(false);
    EXPECT_FALSE(manager->isPlayingSound());
    EXPECT_TRUE(heartbeat().isPlaying());
    // Switching sound off left the running heartbeat alone. It is stopped first, or the refused
    // restart could not be told from the old one still playing.
    manager->stopHeartbeatAmbient();
    manager->playHeartbeatAmbient();
    manager->play("Hunter/Step");
    manager->playDistanceSound("Door/Open", {0, 0}, {1, 0});
    EXPECT_FALSE(heartbeat().isPlaying());
    EXPECT_TRUE(output.oneShots().empty());
    // The observer still hears keys while sound is off. The heartbeat is not played by key and so
    // does not appear.
    EXPECT_EQ(l_seen, (std::vector<std::string>{"Hunter/Step", "Door/Open"}));

    // Music is the other switch.
    manager->play("Jingle");
    EXPECT_TRUE(music().isPlaying());

    manager->setPlaySound(true);
    manager->play("Hunter/Step");
    EXPECT_EQ(output.oneShots().size(), 1u);
}

TEST_F(SoundEffects, RandomClipsAreBothPickedAndTheFixedClipNever) {
    std::map<std::string, int> l_counts;
    for (int i = 0; i < 200; ++i) manager->play("Bat/Death");
    for (const auto& l_shot : output.oneShots()) ++l_counts[l_shot.clip];
    // Must come before the two lookups below, because operator[] would add a missing clip to the
    // map. Two clips in all means the entry's fixed clip was never used.
    EXPECT_EQ(l_counts.size(), 2u);
    // An even choice gives about 100 of 200 plays to each clip, so 50 leaves a wide margin.
    EXPECT_GT(l_counts["sfx/bat_1.wav"], 50);
    EXPECT_GT(l_counts["sfx/bat_2.wav"], 50);

    // The engine's seeded source decides, so a second run with the same seed hears the same.
    RecordingAudioOutput l_again;
    // A fresh engine begins its random sequence anew, so the first pick here lines up with the
    // first pick above.
    Engine l_engine{audioContentDir()};
    auto& l_manager = l_engine.createRoot("persistent").addComponent<AudioManager>();
    l_manager.loadTable(l_engine.resources());
    l_manager.setOutput(l_again);
    // Distance zero keeps every play in range. Matching clips also show that plain and distance
    // plays draw from the random source in the same way.
    for (int i = 0; i < 200; ++i) l_manager.playDistanceSound("Bat/Death", {0, 0}, {0, 0});
    ASSERT_EQ(l_again.oneShots().size(), 200u);
    for (size_t i = 0; i < 200; ++i) EXPECT_EQ(l_again.oneShots()[i].clip, output.oneShots()[i].clip) << i;
}

TEST_F(SoundEffects, MusicEntryTakesOverTheMusicSource) {
    // The entry brings its own clip, volume and loop flag to the music source, replacing the
    // looping menu setup there.
    manager->play("Jingle");
    EXPECT_EQ(music().clip(), "music/jingle.ogg");
    EXPECT_FLOAT_EQ(music().volume(), 0.7f);
    EXPECT_FALSE(music().loop());
    EXPECT_TRUE(music().isPlaying());
    EXPECT_TRUE(output.oneShots().empty());

    manager->stopMusic();
    manager->setPlayMusic(false);
    manager->play("Jingle");
    EXPECT_FALSE(music().isPlaying());
}

TEST(AudioManagerSetup, TemplateConfiguresTheTableAndTheOutputGetsItsClips) {
    // Declared before the engine and so destroyed after it: the output outlives the manager it is
    // handed to.
    RecordingAudioOutput l_output;
    Engine l_engine{audioContentDir()};
    // The template names its component by the type string "AudioManager", so the type has to be
    // registered before the template is instantiated.
    registerAudioComponents(l_engine.resources().components());
    SceneObject* l_root = l_engine.resources().instantiateJson(
        l_engine, nlohmann::json::parse(R"({"components": [{"type": "AudioManager", "table": "audio/sounds.json"}]})"),
        "AudioManager", nullptr);
    ASSERT_NE(l_root, nullptr);
    AudioManager* l_manager = AudioManager::Instance(l_engine);
    ASSERT_EQ(l_manager, l_root->getComponent<AudioManager>());
    EXPECT_EQ(l_manager->storage().size(), 5u);

    // The template has already loaded the table, so the output can now be given the clips to
    // prepare, random ones included, and the sources their clips and loop flags.
    l_manager->setOutput(l_output);
    const auto& l_prepared = l_output.prepared();
    for (const char* l_clip : {"sfx/step.wav", "sfx/bat_1.wav", "sfx/bat_2.wav", "music/egypt.ogg", "ambience/heartbeat.ogg"})
        EXPECT_NE(std::find(l_prepared.begin(), l_prepared.end(), l_clip), l_prepared.end()) << l_clip;
    EXPECT_EQ(l_output.source(AudioSourceRole::TitleAmbience).clip(), "ambience/title.ogg");
    EXPECT_TRUE(l_output.source(AudioSourceRole::TitleAmbience).loop());
    EXPECT_EQ(l_output.source(AudioSourceRole::HeartbeatAmbience).clip(), "ambience/heartbeat.ogg");
    EXPECT_EQ(l_output.source(AudioSourceRole::Music).clip(), "music/menu.ogg");
    EXPECT_TRUE(l_output.source(AudioSourceRole::Music).loop());
}

TEST(AudioManagerSetup, InstanceIsFoundOnceAndForgottenWhenDestroyed) {
    Engine l_engine{audioContentDir()};
    EXPECT_EQ(AudioManager::Instance(l_engine), nullptr);

    // Created before "persistent", so that a manager added here later comes first in a search
    // through the roots.
    SceneObject& l_menu = l_engine.createRoot("menu");
    SceneObject& l_persistent = l_engine.createRoot("persistent");
    auto& l_stored = l_persistent.createChild("audio").addComponent<AudioManager>();
    EXPECT_EQ(AudioManager::Instance(l_engine), &l_stored);

    // One that a search would now meet first does not replace the stored instance ...
    auto& l_earlier = l_menu.addComponent<AudioManager>();
    EXPECT_EQ(AudioManager::Instance(l_engine), &l_stored);

    // ... until that one is gone.
    l_persistent.destroy();
    // A frame of zero length lets the destruction finish without advancing time. The next request
    // then has to search again and meets the one on "menu".
    l_engine.frame(0.0);
    EXPECT_EQ(AudioManager::Instance(l_engine), &l_earlier);
}

} // namespace cv
