/*
 * Checks how loadSoundTable turns a JSON file into sounds, music clips and ambience clips, and
 * what it does with bad input. A bad entry costs only itself and one warning, while an unusable
 * file still gives a table, only an empty one. The tests write their broken files into the content
 * directory first and then load them through a new Resources.
 */
#include "AudioFixture.h"

#include "audio/SoundTable.h"
#include "core/Log.h"

#include <gtest/gtest.h>

namespace cv {

TEST(SoundTable, ReadsEntriesMusicAndAmbience) {
    Resources l_resources{audioContentDir()};
    LogCapture l_log;
    auto l_table = loadSoundTable(l_resources);
    ASSERT_EQ(l_table->sounds.size(), 5u);
    EXPECT_TRUE(l_log.warnings().empty());

    // Entries keep the order of the file, which is why the tests can pick them by index.
    const Audio& l_bat = l_table->sounds[2];
    EXPECT_EQ(l_bat.key, "Bat/Death");
    EXPECT_EQ(l_bat.randomClips, (std::vector<std::string>{"sfx/bat_1.wav", "sfx/bat_2.wav"}));
    EXPECT_FLOAT_EQ(l_bat.volume, 0.5f);

    const Audio& l_jingle = l_table->sounds[3];
    EXPECT_EQ(l_jingle.type, AudioType::Music);
    EXPECT_FALSE(l_jingle.loop);
    EXPECT_FLOAT_EQ(l_jingle.volume, 0.7f);

    const Audio& l_plain = l_table->sounds[4]; // type and volume left out
    EXPECT_EQ(l_plain.type, AudioType::Sound);
    EXPECT_FLOAT_EQ(l_plain.volume, 1.0f);
    EXPECT_TRUE(l_plain.randomClips.empty());

    EXPECT_EQ(l_table->gameplayMusic, "music/gameplay.ogg");
    EXPECT_EQ(l_table->egyptMusic, "music/egypt.ogg");
    EXPECT_EQ(l_table->menuMusic, "music/menu.ogg");
    EXPECT_EQ(l_table->titleAmbience, "ambience/title.ogg");
    EXPECT_EQ(l_table->heartbeatAmbience, "ambience/heartbeat.ogg");
}

TEST(SoundTable, BadEntriesAreSkippedWithAWarning) {
    // Each bad entry breaks one rule only, so its warning can have one cause. "AlsoGood" shows
    // that a number is accepted as type, 1 being Music, and that randomClips can stand in for a
    // clip. Music and ambience are filled in because the warnings are compared as a whole list and
    // a missing name would add to it.
    writeContent("audio/bad_entries.json", R"({
      "sounds": [
        { "key": "Good", "clip": "sfx/good.wav" },
        42,
        { "type": "Sound", "clip": "sfx/nameless.wav" },
        { "key": "Noise", "type": "Noise", "clip": "sfx/noise.wav" },
        { "key": "Silent", "volume": 1.0 },
        { "key": "AlsoGood", "type": 1, "randomClips": ["music/a.ogg"] }
      ],
      "music": { "gameplay": "g.ogg", "egypt": "e.ogg", "menu": "m.ogg" },
      "ambience": { "title": "t.ogg", "heartbeat": "h.ogg" }
    })");
    Resources l_resources{audioContentDir()};
    LogCapture l_log;
    auto l_table = loadSoundTable(l_resources, "audio/bad_entries.json");
    ASSERT_EQ(l_table->sounds.size(), 2u);
    EXPECT_EQ(l_table->sounds[0].key, "Good");
    EXPECT_EQ(l_table->sounds[1].key, "AlsoGood");
    EXPECT_EQ(l_table->sounds[1].type, AudioType::Music);
    // Entries without a usable key are named by their index, counted from zero: 42 is entry 1.
    // Once the key is known, the warning names the key instead.
    EXPECT_EQ(l_log.warnings(), (std::vector<std::string>{
                                    "Sound table audio/bad_entries.json: entry 1 is not an object; skipped",
                                    "Sound table audio/bad_entries.json: entry 2 has no key; skipped",
                                    "Sound table audio/bad_entries.json: Noise has an unknown type; skipped",
                                    "Sound table audio/bad_entries.json: Silent has no clip; skipped",
                                }));
}

TEST(SoundTable, UnusableFilesGiveAnEmptyTable) {
    writeContent("audio/not_json.json", "{ \"sounds\": [ ");
    // Valid JSON that lacks both the list of sounds and the "egypt" clip, so it serves two of the
    // cases below.
    writeContent("audio/no_sounds.json", R"({ "music": { "menu": "m.ogg" } })");
    struct Case {
        const char* path;
        const char* warning;
    };
    const Case l_cases[] = {
        {"audio/missing.json", "Sound table audio/missing.json is missing or unreadable; no sounds will play"},
        {"audio/not_json.json", "Sound table audio/not_json.json is missing or unreadable; no sounds will play"},
        {"audio/no_sounds.json", "Sound table audio/no_sounds.json has no list of sounds"},
        {"audio/no_sounds.json", "Sound table audio/no_sounds.json names no music clip \"egypt\""},
    };
    for (const Case& l_c : l_cases) {
        Resources l_resources{audioContentDir()};
        // A new capture for each case keeps the warnings of one from satisfying the next.
        LogCapture l_log;
        auto l_table = loadSoundTable(l_resources, l_c.path);
        // Callers read the table without a null check, so even a missing file has to yield an
        // object.
        ASSERT_NE(l_table, nullptr);
        EXPECT_TRUE(l_table->sounds.empty()) << l_c.path;
        // Looks for one warning among possibly several, since no_sounds.json gives more than one.
        EXPECT_TRUE(l_log.hasWarning(l_c.warning)) << l_c.warning;
    }
}

} // namespace cv
