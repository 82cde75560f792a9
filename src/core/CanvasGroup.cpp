/*
 * Reads a group's alpha and input switches from its settings, a missing key leaving the present
 * value in place.
 */
#include "core/CanvasGroup.h"

#include "core/JsonRead.h"

namespace cv {

void CanvasGroup::configure(const nlohmann::json& p_settings) {
    Component::configure(p_settings);
    alpha = json::floatOr(p_settings, "alpha", alpha);
    blocksInput = json::boolOr(p_settings, "blocksInput", blocksInput);
    interactable = json::boolOr(p_settings, "interactable", interactable);
}

} // namespace cv
