/*
 * Registers the three route-following monsters, Flyer, Ghost and Skeleton, with the component
 * registry under their class names.
 */
#include "entities/EntityComponents.h"

#include "core/Resources.h"
#include "entities/Flyer.h"
#include "entities/Ghost.h"
#include "entities/Skeleton.h"

namespace cv {

void registerPathFollowerComponents(ComponentRegistry& p_registry) {
    p_registry.add<Flyer>("Flyer");
    p_registry.add<Ghost>("Ghost");
    p_registry.add<Skeleton>("Skeleton");
}

} // namespace cv
