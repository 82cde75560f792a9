/*
 * Fills a registry with component types, each under a name. registerGameComponents is the single
 * entry: it adds the engine's types first, then calls one function for each family.
 */
#include "app/ComponentTypes.h"

#include "animation/AnimationComponents.h"
#include "audio/AudioComponents.h"
#include "core/CameraFollower.h"
#include "core/Resources.h"
#include "core/SpriteRenderer.h"
#include "effects/EffectComponents.h"
#include "entities/EntityComponents.h"
#include "map/TurnComponents.h"

namespace cv {

// The string is the name templates use, so renaming one here means changing the templates that
// name it.
void registerEngineComponents(ComponentRegistry& p_registry) {
    p_registry.add<SpriteRenderer>("SpriteRenderer");
    p_registry.add<SpriteMask>("SpriteMask");
    p_registry.add<CameraFollower>("CameraFollower");
}

// A new family needs its call here, or this entry will not register its types.
void registerGameComponents(ComponentRegistry& p_registry) {
    registerEngineComponents(p_registry);
    registerAnimationComponents(p_registry);
    registerAudioComponents(p_registry);
    registerTurnComponents(p_registry);
    registerHunterComponents(p_registry);
    registerPuzzleComponents(p_registry);
    registerFrankensteinComponents(p_registry);
    registerMummyComponents(p_registry);
    registerChaserComponents(p_registry);
    registerEffectComponents(p_registry);
    registerGuillotineComponents(p_registry);
    registerPathFollowerComponents(p_registry);
    registerInterfaceComponents(p_registry);
    registerMenuComponents(p_registry);
}

} // namespace cv
