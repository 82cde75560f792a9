/*
 * Ties each puzzle entity class to the string name it is registered under. One function does all
 * of it, filling the registry it is handed and keeping no state of its own.
 */
#include "entities/EntityComponents.h"

#include "core/Resources.h"
#include "entities/AcidWalker.h"
#include "entities/BulletBlock.h"
#include "entities/Crate.h"
#include "entities/Door.h"
#include "entities/FastWalker.h"
#include "entities/Golem.h"
#include "entities/HolyWater.h"
#include "entities/HolyWaterJar.h"
#include "entities/Missile.h"
#include "entities/Portcullis.h"
#include "entities/ReWalker.h"
#include "entities/ReflectorMC.h"
#include "entities/SpawnWalker.h"
#include "entities/TrapDoor.h"
#include "entities/TrapDoorSwitch.h"
#include "entities/Walker.h"

namespace cv {

// The compiler does not compare a name with its class, so renaming a class leaves the old key
// working, while changing a key breaks lookups by the old one.
void registerPuzzleComponents(ComponentRegistry& p_registry) {
    p_registry.add<Missile>("Missile");
    p_registry.add<ReflectorMC>("ReflectorMC");
    p_registry.add<BulletBlock>("BulletBlock");
    p_registry.add<Walker>("Walker");
    p_registry.add<FastWalker>("FastWalker");
    p_registry.add<ReWalker>("ReWalker");
    p_registry.add<AcidWalker>("AcidWalker");
    p_registry.add<Golem>("Golem");
    p_registry.add<Door>("Door");
    p_registry.add<TrapDoor>("TrapDoor");
    p_registry.add<TrapDoorSwitch>("TrapDoorSwitch");
    p_registry.add<Portcullis>("Portcullis");
    p_registry.add<HolyWaterJar>("HolyWaterJar");
    p_registry.add<Crate>("Crate");
    p_registry.add<HolyWater>("HolyWater");
    p_registry.add<SpawnWalker>("SpawnWalker");
}

} // namespace cv
