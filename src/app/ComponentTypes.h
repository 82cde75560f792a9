#pragma once

namespace cv {

class ComponentRegistry;

// Every component type that object templates may name.
void registerGameComponents(ComponentRegistry& p_registry);

// The application's own lists; the other families' are declared next to their classes.
void registerEngineComponents(ComponentRegistry& p_registry);
void registerInterfaceComponents(ComponentRegistry& p_registry);
void registerMenuComponents(ComponentRegistry& p_registry);

} // namespace cv
