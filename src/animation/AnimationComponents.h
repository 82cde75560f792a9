#pragma once

namespace cv {

class ComponentRegistry;

// "SpriteAnimation" and "SpriteMaskAnimationCopier".
void registerAnimationComponents(ComponentRegistry& p_registry);

} // namespace cv
