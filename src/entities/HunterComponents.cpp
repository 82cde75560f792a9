#include "app/ComponentTypes.h"

#include "core/Resources.h"

namespace cv {

void registerHunterComponents(ComponentRegistry& /*p_registry*/) {}

} // namespace cv
