/*
 * Hands share text to the clipboard and web addresses to the system browser through SDL. Both
 * calls report their outcome as a BridgeResult, and a refusal or an SDL failure is also logged as
 * a warning.
 */
#include "platform/sdl/SdlNativeBridge.h"

#include "core/Format.h"
#include "core/Log.h"

#include <SDL.h>

namespace cv {

BridgeResult SdlNativeBridge::openSharePanel(const std::string& p_message) {
    if (SDL_SetClipboardText(p_message.c_str()) != 0) {
        Log::warning(format("The share text could not go to the clipboard: {0}", SDL_GetError()));
        return BridgeResult::NotSupported;
    }
    Log::log("Share text copied to the clipboard");
    return BridgeResult::Copied;
}

BridgeResult SdlNativeBridge::openUrl(const std::string& p_url) {
    // The prefix match is case-sensitive, so a scheme written in capitals is refused as well.
    if (!p_url.starts_with("https://") && !p_url.starts_with("http://")) {
        Log::warning(format("\"{0}\" is not a web address; nothing is opened.", p_url));
        return BridgeResult::NotSupported;
    }
    if (SDL_OpenURL(p_url.c_str()) != 0) {
        Log::warning(format("The browser did not open {0}: {1}", p_url, SDL_GetError()));
        return BridgeResult::NotSupported;
    }
    return BridgeResult::Done;
}

} // namespace cv
