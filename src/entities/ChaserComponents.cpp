/*
 * Registers the chaser and the bride under the names given to the component registry.
 */
#include "entities/EntityComponents.h"

#include "core/Resources.h"
#include "entities/Chaser.h"
#include "entities/VampireBride.h"

namespace cv {

void registerChaserComponents(ComponentRegistry& p_registry) {
    p_registry.add<Chaser>("Chaser");
    p_registry.add<VampireBride>("VampireBride");
}

} // namespace cv
