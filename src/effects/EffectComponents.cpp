/*
 * Ties eight scenery component types to the names under which the registry knows them; changing a
 * string here breaks templates that use the old name.
 */
#include "effects/EffectComponents.h"
#include "core/Resources.h"
#include "effects/Cloud.h"
#include "effects/SceneryEffects.h"

namespace cv {

void registerEffectComponents(ComponentRegistry& p_registry) {
    p_registry.add<Cloud>("Cloud");
    p_registry.add<CloudGUI>("CloudGUI");
    p_registry.add<FlashWhiteEffect>("FlashWhiteEffect");
    p_registry.add<Glow>("Glow");
    p_registry.add<LighteningGUI>("LighteningGUI");
    p_registry.add<Moon>("Moon");
    p_registry.add<Rain>("Rain");
    p_registry.add<CameraSizeFitter>("CameraSizeFitter");
}

} // namespace cv
