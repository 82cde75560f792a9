#pragma once

#include "animation/SpriteAnimationData.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

namespace cv {

class Resources;

// Reads an animation asset from its JSON. Malformed animations are skipped with a warning; a file
// that is not an asset at all gives an asset without animations. p_path only names it in warnings.
std::shared_ptr<const SpriteAnimationAsset> parseSpriteAnimationAsset(const nlohmann::json& p_json,
                                                                      const std::string& p_path);

// The asset at a resource path ("Animations/WalkerMC"), parsed once per path; null when missing.
std::shared_ptr<const SpriteAnimationAsset> loadSpriteAnimationAsset(Resources& p_resources,
                                                                     const std::string& p_path);

} // namespace cv
