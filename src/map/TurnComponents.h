#pragma once

namespace cv {

class ComponentRegistry;

// The map's own components that object templates may name.
void registerTurnComponents(ComponentRegistry& p_registry);

} // namespace cv
