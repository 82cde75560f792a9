/*
 * Ties each animation component type to the name a ComponentRegistry knows it by, the same as its
 * class name.
 */
#include "animation/AnimationComponents.h"

#include "animation/SpriteAnimation.h"
#include "animation/SpriteMaskAnimationCopier.h"
#include "core/Resources.h"

namespace cv {

void registerAnimationComponents(ComponentRegistry& p_registry) {
    p_registry.add<SpriteAnimation>("SpriteAnimation");
    p_registry.add<SpriteMaskAnimationCopier>("SpriteMaskAnimationCopier");
}

} // namespace cv
