#include "map/TurnComponents.h"

#include "core/Resources.h"
#include "entities/Entity.h"
#include "game/InputController.h"

namespace cv {

void registerTurnComponents(ComponentRegistry& p_registry) {
    // A plain entity: a wall that belongs to another object (the skull block's).
    p_registry.add<Entity>("Entity");
    p_registry.add<InputController>("InputController");
}

} // namespace cv
