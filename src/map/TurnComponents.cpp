#include "app/ComponentTypes.h"

#include "core/Resources.h"

namespace cv {

void registerTurnComponents(ComponentRegistry& /*p_registry*/) {}

} // namespace cv
