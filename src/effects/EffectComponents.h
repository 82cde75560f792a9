#pragma once

namespace cv {

class ComponentRegistry;

// The scenery effects that object templates may name.
void registerEffectComponents(ComponentRegistry& p_registry);

} // namespace cv
