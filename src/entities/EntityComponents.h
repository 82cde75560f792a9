#pragma once

namespace cv {

class ComponentRegistry;

// The entity classes that object templates may name, one list per family.
void registerHunterComponents(ComponentRegistry& p_registry);
void registerPuzzleComponents(ComponentRegistry& p_registry);
void registerFrankensteinComponents(ComponentRegistry& p_registry);
void registerMummyComponents(ComponentRegistry& p_registry);
void registerChaserComponents(ComponentRegistry& p_registry);
void registerGuillotineComponents(ComponentRegistry& p_registry);
void registerPathFollowerComponents(ComponentRegistry& p_registry);

} // namespace cv
