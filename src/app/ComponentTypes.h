#pragma once

namespace cv {

class ComponentRegistry;

// Every component type that object templates may name.
void registerGameComponents(ComponentRegistry& p_registry);

// One list per family, each kept next to its classes.
void registerEngineComponents(ComponentRegistry& p_registry);
void registerAnimationComponents(ComponentRegistry& p_registry);
void registerAudioComponents(ComponentRegistry& p_registry);
void registerTurnComponents(ComponentRegistry& p_registry);
void registerHunterComponents(ComponentRegistry& p_registry);
void registerPuzzleComponents(ComponentRegistry& p_registry);
void registerFrankensteinComponents(ComponentRegistry& p_registry);
void registerMummyComponents(ComponentRegistry& p_registry);
void registerChaserComponents(ComponentRegistry& p_registry);
void registerEffectComponents(ComponentRegistry& p_registry);
void registerGuillotineComponents(ComponentRegistry& p_registry);
void registerPathFollowerComponents(ComponentRegistry& p_registry);
void registerInterfaceComponents(ComponentRegistry& p_registry);
void registerMenuComponents(ComponentRegistry& p_registry);

} // namespace cv
