/*
 * Finds the four edge pieces of an acid blot by child path and starts its drip. playAcidDrip()
 * hides the pieces first, so a caller must show the ones it wants afterwards.
 */
#include "entities/AcidTile.h"

#include "animation/SpriteAnimation.h"
#include "core/JsonRead.h"
#include "core/Log.h"

namespace cv {

void AcidTile::configure(const nlohmann::json& p_settings) {
    Component::configure(p_settings);
    // An absent path silently gives null; a path that finds no child also gives null but logs a
    // warning.
    auto l_piece = [&](const char* p_key) -> SceneObject* {
        std::string l_path = json::stringOr(p_settings, p_key, "");
        if (l_path.empty()) return nullptr;
        SceneObject* l_object = object().find(l_path);
        if (!l_object) Log::warning(format("{0}: no edge piece \"{1}\"", object().name(), l_path));
        return l_object;
    };
    topTile = l_piece("topTile");
    bottomTile = l_piece("bottomTile");
    rightTile = l_piece("rightTile");
    leftTile = l_piece("leftTile");
}

void AcidTile::playAcidDrip() {
    m_animator = object().getComponentInChildren<SpriteAnimation>();
    for (SceneObject* l_piece : {topTile, bottomTile, rightTile, leftTile})
        if (l_piece) l_piece->setActive(false);
    if (m_animator) m_animator->Play("drip");
}

} // namespace cv
