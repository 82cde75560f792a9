/*
 * Registers the Guillotine class with the given component registry under its text name.
 */
#include "entities/EntityComponents.h"

#include "core/Resources.h"
#include "entities/Guillotine.h"

namespace cv {

void registerGuillotineComponents(ComponentRegistry& p_registry) { p_registry.add<Guillotine>("Guillotine"); }

} // namespace cv
