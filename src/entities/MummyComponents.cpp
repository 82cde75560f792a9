/*
 * Registers Mummy and KingMummy with the component registry, under names equal to their class
 * names.
 */
#include "entities/EntityComponents.h"

#include "core/Resources.h"
#include "entities/KingMummy.h"
#include "entities/Mummy.h"

namespace cv {

void registerMummyComponents(ComponentRegistry& p_registry) {
    p_registry.add<Mummy>("Mummy");
    p_registry.add<KingMummy>("KingMummy");
}

} // namespace cv
