/*
 * Registers the player together with level pieces such as walls, ladders, spikes, water and exits,
 * so that the given registry knows them by text names.
 */
#include "entities/EntityComponents.h"

#include "core/Resources.h"
#include "entities/AcidTile.h"
#include "entities/Bonus.h"
#include "entities/Exit.h"
#include "entities/Player.h"
#include "entities/Quicksand.h"
#include "entities/Sign.h"
#include "entities/TerrainTiles.h"
#include "entities/TiledWall.h"

namespace cv {

void registerHunterComponents(ComponentRegistry& p_registry) {
    // The keys are plain text spelled like their classes; renaming a class does not change its
    // key, which has to be edited separately.
    p_registry.add<Player>("Player");
    p_registry.add<TiledWall>("TiledWall");
    p_registry.add<Ladder>("Ladder");
    p_registry.add<Ledge>("Ledge");
    p_registry.add<NoStakeWall>("NoStakeWall");
    p_registry.add<WoodEntity>("WoodEntity");
    p_registry.add<Spikes>("Spikes");
    p_registry.add<Water>("Water");
    p_registry.add<FireTile>("FireTile");
    p_registry.add<Quicksand>("Quicksand");
    p_registry.add<Exit>("Exit");
    p_registry.add<Bonus>("Bonus");
    p_registry.add<Sign>("Sign");
    p_registry.add<AcidTile>("AcidTile");
}

} // namespace cv
