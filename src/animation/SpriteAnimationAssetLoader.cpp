/*
 * Turns animation JSON into shared, read-only asset objects. Loading goes through the resource
 * cache, whose callback hands the parsed JSON to the asset parser; that one walks the animation
 * list and converts entries one at a time. A bad entry costs only itself: its reader returns
 * nothing plus a reason, which the asset parser logs before going on. Missing optional fields get
 * defaults.
 */
#include "animation/SpriteAnimationAssetLoader.h"

#include "core/Format.h"
#include "core/JsonRead.h"
#include "core/Log.h"
#include "core/Resources.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace cv {

namespace {

// A missing "loop" means NOLOOP, while a value that is present but unusable gives nullopt, so the
// caller can reject the animation instead of silently playing it once.
std::optional<SpriteAnimationLoopMode> readLoop(const nlohmann::json& p_animation) {
    auto l_it = p_animation.find("loop");
    if (l_it == p_animation.end()) return SpriteAnimationLoopMode::NOLOOP;
    if (l_it->is_string()) {
        const std::string& l_name = l_it->get_ref<const std::string&>();
        if (l_name == "NOLOOP") return SpriteAnimationLoopMode::NOLOOP;
        if (l_name == "LOOPTOSTART") return SpriteAnimationLoopMode::LOOPTOSTART;
        if (l_name == "LOOPTOFRAME") return SpriteAnimationLoopMode::LOOPTOFRAME;
    } else if (l_it->is_number_integer()) {
        int l_value = l_it->get<int>();
        // The range check must precede the cast. Integers map straight to enum values, so
        // renumbering the enum changes what existing assets mean; 3, -1 or the non-integer 1.0 end
        // at nullopt.
        if (l_value >= 0 && l_value <= 2) return static_cast<SpriteAnimationLoopMode>(l_value);
    }
    return std::nullopt;
}

// The animation, or a reason why it cannot be read.
std::optional<SpriteAnimationData> readAnimation(const nlohmann::json& p_json, std::string& p_problem) {
    if (!p_json.is_object()) {
        // Reasons are verb phrases because the caller's warning puts them right after the
        // animation's index and asset path.
        p_problem = "is not an object";
        return std::nullopt;
    }
    SpriteAnimationData l_data;
    l_data.name = json::stringOr(p_json, "name", "");
    std::optional<SpriteAnimationLoopMode> l_loop = readLoop(p_json);
    if (!l_loop) {
        p_problem = "has an unknown loop mode";
        return std::nullopt;
    }
    l_data.loop = *l_loop;
    l_data.frameToLoop = json::intOr(p_json, "frameToLoop", 0);
    l_data.speedRatio = json::floatOr(p_json, "speedRatio", 1.0f);
    l_data.selectedIndex = json::intOr(p_json, "selectedIndex", 0);
    l_data.newFramesTime = json::floatOr(p_json, "newFramesTime", 0.05f);
    l_data.setFramesTime = json::floatOr(p_json, "setFramesTime", 0.1f);
    auto l_frames = p_json.find("frameDatas");
    if (l_frames != p_json.end() && !l_frames->is_array()) {
        p_problem = "has frameDatas that are not a list";
        return std::nullopt;
    }
    // No "frameDatas" key is accepted and yields an animation with zero frames; only a value of
    // the wrong type is rejected.
    if (l_frames == p_json.end()) return l_data;
    for (const auto& l_frameJson : *l_frames) {
        if (!l_frameJson.is_object()) {
            p_problem = "has a frame that is not an object";
            return std::nullopt;
        }
        SpriteAnimationFrameData l_frame;
        l_frame.sprite = json::stringOr(l_frameJson, "sprite", "");
        l_frame.time = json::floatOr(l_frameJson, "time", 0.0f);
        l_frame.eventName = json::stringOr(l_frameJson, "eventName", "");
        // Naming an event enables it by default: "step" without "eventEnabled" gives true, an
        // empty name gives false, and an explicit flag overrides both.
        l_frame.eventEnabled = json::boolOr(l_frameJson, "eventEnabled", !l_frame.eventName.empty());
        l_data.frameDatas.push_back(std::move(l_frame));
    }
    return l_data;
}

} // namespace

std::shared_ptr<const SpriteAnimationAsset> parseSpriteAnimationAsset(const nlohmann::json& p_json,
                                                                      const std::string& p_path) {
    auto l_asset = std::make_shared<SpriteAnimationAsset>();
    auto l_animations = p_json.is_object() ? p_json.find("animations") : p_json.end();
    if (!p_json.is_object() || l_animations == p_json.end() || !l_animations->is_array()) {
        Log::warning(format("Animation asset {0} has no list of animations", p_path));
        return l_asset;
    }
    l_asset->editorConfirmations = json::boolOr(p_json, "editorConfirmations", true);
    // Counts JSON entries, including skipped ones, so warnings match the source list. If entry 1
    // of 0 to 2 is bad, entry 2 is stored at index 1.
    int l_index = 0;
    for (const auto& l_json : *l_animations) {
        std::string l_problem;
        if (auto l_data = readAnimation(l_json, l_problem)) l_asset->animations.push_back(std::move(*l_data));
        else Log::warning(format("Animation {0} of asset {1} {2}; skipped", l_index, p_path, l_problem));
        ++l_index;
    }
    return l_asset;
}

std::shared_ptr<const SpriteAnimationAsset> loadSpriteAnimationAsset(Resources& p_resources,
                                                                     const std::string& p_path) {
    return p_resources.cached<SpriteAnimationAsset>(
        p_path, [&](const nlohmann::json* p_json) -> std::shared_ptr<const SpriteAnimationAsset> {
            // Only absent JSON gives null; JSON of the wrong shape still gives an empty asset, so
            // callers must handle both.
            if (!p_json) {
                Log::warning(format("Animation asset {0} is missing or unreadable", p_path));
                return nullptr;
            }
            return parseSpriteAnimationAsset(*p_json, p_path);
        });
}

} // namespace cv
