/*
 * Makes the Frankenstein class available to object templates under its registered name.
 */
#include "entities/EntityComponents.h"

#include "core/Resources.h"
#include "entities/Frankenstein.h"

namespace cv {

void registerFrankensteinComponents(ComponentRegistry& p_registry) { p_registry.add<Frankenstein>("Frankenstein"); }

} // namespace cv
