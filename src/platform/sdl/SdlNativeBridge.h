#pragma once

#include "services/NativeBridge.h"

namespace cv {

// The desktop's panels through SDL: the share text goes to the clipboard, web pages to the
// system browser. There is no exit confirmation to ask.
class SdlNativeBridge final : public NativeBridge {
public:
    BridgeResult openSharePanel(const std::string& p_message) override;
    BridgeResult showExitConfirm() override { return BridgeResult::NotSupported; }
    // http and https only; anything else is refused with a warning.
    BridgeResult openUrl(const std::string& p_url) override;
};

} // namespace cv
