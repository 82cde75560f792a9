#pragma once

#include <string>

namespace cv {

// Copied: the share text went to the clipboard, for the player to paste where he likes.
enum class BridgeResult { Done, Copied, NotSupported };

// The platform's own panels outside the SDKs: the share panel, the exit confirmation and the
// system browser.
class NativeBridge {
public:
    virtual ~NativeBridge() = default;
    virtual BridgeResult openSharePanel(const std::string& p_message) = 0;
    virtual BridgeResult showExitConfirm() = 0;
    virtual BridgeResult openUrl(const std::string& p_url) = 0;
};

// None of them: builds without a window (the simulator, tests).
class DesktopNativeBridge final : public NativeBridge {
public:
    BridgeResult openSharePanel(const std::string&) override { return BridgeResult::NotSupported; }
    BridgeResult showExitConfirm() override { return BridgeResult::NotSupported; }
    BridgeResult openUrl(const std::string&) override { return BridgeResult::NotSupported; }
};

} // namespace cv
