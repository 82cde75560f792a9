#pragma once

namespace cv {

class ComponentRegistry;

// The component types of the audio subsystem that object templates name: "AudioManager".
void registerAudioComponents(ComponentRegistry& p_registry);

} // namespace cv
