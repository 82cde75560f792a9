#pragma once

#include <string>

namespace cv {

enum class BridgeResult { Done, NotSupported };

// The platform's own panels outside the SDKs: the share panel, the exit confirmation and the
// system browser.
class NativeBridge {
public:
    virtual ~NativeBridge() = default;
    virtual BridgeResult openSharePanel(const std::string& p_message) = 0;
    virtual BridgeResult showExitConfirm() = 0;
    virtual BridgeResult openUrl(const std::string& p_url) = 0;
};

// None of them on a plain desktop build; a front end with a clipboard or a browser can do better.
class DesktopNativeBridge final : public NativeBridge {
public:
    BridgeResult openSharePanel(const std::string&) override { return BridgeResult::NotSupported; }
    BridgeResult showExitConfirm() override { return BridgeResult::NotSupported; }
    BridgeResult openUrl(const std::string&) override { return BridgeResult::NotSupported; }
};

} // namespace cv
