/*
 * Ties the template name AudioManager to its class through the registry.
 */
#include "audio/AudioComponents.h"

#include "audio/AudioManager.h"
#include "core/Resources.h"

namespace cv {

void registerAudioComponents(ComponentRegistry& p_registry) { p_registry.add<AudioManager>("AudioManager"); }

} // namespace cv
