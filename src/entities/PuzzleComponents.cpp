#include "app/ComponentTypes.h"

#include "core/Resources.h"

namespace cv {

void registerPuzzleComponents(ComponentRegistry& /*p_registry*/) {}

} // namespace cv
