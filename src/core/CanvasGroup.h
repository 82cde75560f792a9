#pragma once

#include "core/SceneObject.h"

namespace cv {

// Alpha and input switches for a subtree of the interface; nested groups multiply.
class CanvasGroup final : public Component {
public:
    float alpha = 1.0f;
    // The pictures below catch the pointer (and so shield whatever lies beneath them).
    bool blocksInput = true;
    bool interactable = true;

    // "alpha", "blocksInput", "interactable".
    void configure(const nlohmann::json& p_settings) override;
};

// What the groups from the canvas down to an object add up to.
struct GroupState {
    float alpha = 1.0f;
    bool blocksInput = true;
    bool interactable = true;

    GroupState under(const CanvasGroup& p_group) const {
        return {alpha * p_group.alpha, blocksInput && p_group.blocksInput, interactable && p_group.interactable};
    }
};

} // namespace cv
