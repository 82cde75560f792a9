/*
 * Tests the way from JSON files to playing animations. Each test writes its files into a
 * ContentFolder of its own and points an Engine at it, so loading runs through the real resource
 * code. The first test calls the loader directly and checks parsed values, sharing and warnings;
 * the second builds a scene from a template and checks that the components find their assets and
 * that masks follow their renderers. LogCapture has to exist before the step whose warnings are
 * checked.
 */
#include "AnimationFixture.h"

#include "animation/AnimationComponents.h"
#include "animation/SpriteAnimationAssetLoader.h"
#include "animation/SpriteMaskAnimationCopier.h"
#include "core/Log.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace cv::test {

namespace {

// Owns a temporary content directory for the length of a test. It is declared before the Engine
// that reads it, so the engine is destroyed first and the directory is removed after.
class ContentFolder {
public:
    // One folder per process and fixture: ctest runs the cases side by side.
    ContentFolder()
        : m_dir(std::filesystem::path(::testing::TempDir()) /
                ("cv_anim_content_" + std::to_string(::getpid()) + "_" + std::to_string(s_count++))) {
        // Process ids are reused, so a folder left by a run that was cut short could have the same
        // name; its files would otherwise mix with the new ones.
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir / "animations");
    }
    ~ContentFolder() { std::filesystem::remove_all(m_dir); }
    // The stream is a temporary and closes at the end of the statement, so the text is in the file
    // before a loader opens it. The "animations" folder is created by the constructor; another
    // subfolder would have to be created first.
    void write(const std::string& p_file, const std::string& p_text) {
        std::ofstream(m_dir / p_file) << p_text;
    }
    const std::filesystem::path& dir() const { return m_dir; }

private:
    // Tells apart several folders made by one process, which share the process id.
    static inline int s_count = 0;
    std::filesystem::path m_dir;
};

// Each entry covers a case of its own: IDLE0 has all fields and a loop mode by name, WALK gives
// the mode as a number and leaves out speedRatio and the event names, ODD has an unknown mode, and
// NOFRAMES has no frame list.
const char* HUNTER_ASSET = R"({
  "animations": [
    { "name": "IDLE0", "loop": "LOOPTOSTART", "frameToLoop": 0, "speedRatio": 1.0,
      "frameDatas": [ { "sprite": "hunter/idle0_0", "time": 0.1, "eventName": "" },
                      { "sprite": "hunter/idle0_1", "time": 0.1, "eventName": "blink" } ] },
    { "name": "WALK", "loop": 2, "frameToLoop": 1,
      "frameDatas": [ { "sprite": "hunter/walk_0", "time": 0.05 }, { "sprite": "hunter/walk_1", "time": 0.05 } ] },
    { "name": "ODD", "loop": "SIDEWAYS", "frameDatas": [] },
    { "name": "NOFRAMES", "loop": 0 }
  ]
})";

} // namespace

TEST(AnimationAsset, LoadsFromTheContentFolderOncePerPathAndToleratesBadFiles) {
    ContentFolder l_content;
    l_content.write("animations/Hunter.json", HUNTER_ASSET);
    l_content.write("animations/Broken.json", "[1, 2, 3]");
    l_content.write("animations/Garbled.json", "{ not json");
    Engine l_engine{l_content.dir()};
    LogCapture l_logs;

    // The path is asked for without the extension and with a capital in the folder name, unlike
    // the file on disk, so the lookup has to bridge both.
    auto l_hunter = loadSpriteAnimationAsset(l_engine.resources(), "Animations/Hunter");
    ASSERT_NE(l_hunter, nullptr);
    // Four entries are written and ODD is dropped, so NOFRAMES moves up to index 2. The 2 in the
    // warning below is ODD's place in the file.
    ASSERT_EQ(l_hunter->animations.size(), 3u);
    const SpriteAnimationData& l_idle = l_hunter->animations[0];
    EXPECT_EQ(l_idle.name, "IDLE0");
    EXPECT_EQ(l_idle.loop, SpriteAnimationLoopMode::LOOPTOSTART);
    ASSERT_EQ(l_idle.frameCount(), 2);
    EXPECT_EQ(l_idle.frameDatas[1].sprite, "hunter/idle0_1");
    EXPECT_FLOAT_EQ(l_idle.frameDatas[1].time, 0.1f);
    EXPECT_EQ(l_idle.frameDatas[1].eventName, "blink");
    const SpriteAnimationData& l_walk = l_hunter->animations[1];
    EXPECT_EQ(l_walk.loop, SpriteAnimationLoopMode::LOOPTOFRAME);
    EXPECT_EQ(l_walk.frameToLoop, 1);
    // WALK does not set speedRatio, so this checks the default.
    EXPECT_FLOAT_EQ(l_walk.speedRatio, 1.0f);
    EXPECT_EQ(l_walk.frameDatas[0].eventName, "");
    EXPECT_FALSE(l_hunter->animations[2].Valid()); // NOFRAMES
    EXPECT_EQ(l_logs.warnings(), (Lines{"Animation 2 of asset Animations/Hunter has an unknown loop mode; skipped"}));
    // Comparing the pointers shows that the second request gets the same asset, not an equal copy.
    EXPECT_EQ(loadSpriteAnimationAsset(l_engine.resources(), "Animations/Hunter"), l_hunter);

    l_logs.clear();
    auto l_broken = loadSpriteAnimationAsset(l_engine.resources(), "Animations/Broken");
    // Valid JSON of the wrong shape gives an empty asset, while text that can't be parsed and a
    // missing file give null.
    ASSERT_NE(l_broken, nullptr);
    EXPECT_TRUE(l_broken->animations.empty());
    EXPECT_EQ(loadSpriteAnimationAsset(l_engine.resources(), "Animations/Garbled"), nullptr);
    EXPECT_EQ(loadSpriteAnimationAsset(l_engine.resources(), "Animations/Missing"), nullptr);
    EXPECT_EQ(loadSpriteAnimationAsset(l_engine.resources(), "Animations/Missing"), nullptr);
    EXPECT_TRUE(l_logs.hasWarning("Animation asset Animations/Broken has no list of animations"));
    EXPECT_TRUE(l_logs.hasWarning("Animation asset Animations/Garbled is missing or unreadable"));
    EXPECT_TRUE(l_logs.hasWarning("Animation asset Animations/Missing is missing or unreadable"));
    // Adds up as one for Broken, two for Garbled and one for Missing, which was asked for twice.
    EXPECT_EQ(l_logs.warnings().size(), 4u); // the garbled file's own line, and each path once
}

TEST(AnimationAsset, TemplatesConfigureThePlayerAndTheMaskCopier) {
    ContentFolder l_content;
    l_content.write("animations/Hunter.json", HUNTER_ASSET);
    Engine l_engine{l_content.dir()};
    ComponentRegistry& l_registry = l_engine.resources().components();
    // The template names components by these strings, so they must be registered before
    // instantiateJson runs.
    l_registry.add<SpriteRenderer>("SpriteRenderer");
    l_registry.add<SpriteMask>("SpriteMask");
    registerAnimationComponents(l_registry);
    // Three ways for a copier to find its renderer: "mask" names none and follows its parent's,
    // "window" names its child "glass", and "lost" names a node that doesn't exist. The missing
    // asset beside Hunter checks that one bad path doesn't cost the player the good one.
    auto l_node = nlohmann::json::parse(R"({
      "children": [
        { "name": "sprite",
          "components": [ { "type": "SpriteRenderer", "sprite": "hunter/start" },
                          { "type": "SpriteAnimation", "assets": ["Animations/Hunter", "Animations/Missing"],
                            "playOnStart": "WALK", "mode": "TIMESCALEINDEPENDENT",
                            "overrideTimeScale": true, "timeScaleOverride": 1 } ],
          "children": [ { "name": "mask", "components": [ { "type": "SpriteMask" },
                                                           { "type": "SpriteMaskAnimationCopier" } ] } ] },
        { "name": "window",
          "components": [ { "type": "SpriteMask" }, { "type": "SpriteMaskAnimationCopier", "m_renderer": "glass" } ],
          "children": [ { "name": "glass",
                          "components": [ { "type": "SpriteRenderer" },
                                          { "type": "SpriteAnimation", "assets": ["Animations/Hunter"],
                                            "playOnStart": "IDLE0" } ] } ] },
        { "name": "lost", "components": [ { "type": "SpriteMask" },
                                         { "type": "SpriteMaskAnimationCopier", "m_renderer": "nowhere" } ] }
      ]
    })");
    LogCapture l_logs;
    SceneObject* l_root = l_engine.resources().instantiateJson(l_engine, l_node, "HunterMC", nullptr);
    // The missing asset and the lost renderer produce warnings, yet the tree is still built.
    ASSERT_NE(l_root, nullptr);
    EXPECT_TRUE(l_logs.hasWarning("Animation asset Animations/Missing is missing or unreadable"));
    EXPECT_TRUE(l_logs.hasWarning("SpriteMaskAnimationCopier of lost: no SpriteRenderer at nowhere"));

    auto* l_hunter = l_root->find("sprite")->getComponent<SpriteAnimation>();
    auto* l_hunterSprite = l_root->find("sprite")->getComponent<SpriteRenderer>();
    ASSERT_NE(l_hunter, nullptr);
    EXPECT_EQ(l_hunter->animationsCount(), 3);
    EXPECT_EQ(l_hunter->currentAnimationName(), "WALK");
    EXPECT_EQ(l_hunterSprite->sprite, "hunter/walk_0");
    // Without frames the animation is listed and counted but refuses to play. Playing WALK
    // afterwards leaves the player in a known state for the timing below.
    EXPECT_FALSE(l_hunter->Play("NOFRAMES"));
    EXPECT_TRUE(l_hunter->Play("WALK"));

    l_engine.clock().setTimeScale(0.0); // real-time with its own rate: the pause does not hold it
    SpriteMask* l_hunterMask = l_root->find("sprite/mask")->getComponent<SpriteMask>();
    SpriteMask* l_windowMask = l_root->find("window")->getComponent<SpriteMask>();
    auto* l_glass = l_root->find("window/glass")->getComponent<SpriteRenderer>();
    // Seven frames make 0.07 seconds: past the 0.05 of walk_0, so the sprite must have changed to
    // walk_1. The masks are compared after each frame, so a copier that lags a frame behind at the
    // change would be caught.
    for (int i = 0; i < 7; ++i) {
        l_engine.frame(0.01);
        EXPECT_EQ(l_hunterMask->sprite, l_hunterSprite->sprite);
        EXPECT_EQ(l_windowMask->sprite, l_glass->sprite);
    }
    EXPECT_EQ(l_hunterSprite->sprite, "hunter/walk_1");
    EXPECT_EQ(l_glass->sprite, "hunter/idle0_0"); // scaled clock, paused
}

} // namespace cv::test
