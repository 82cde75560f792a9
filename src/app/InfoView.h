#pragma once

#include "app/ActionList.h"
#include "app/View.h"
#include "app/ViewDefinition.h"
#include "app/ViewParts.h"

namespace cv {

class CanvasGroup;
class RectTransform;

// A panel to read and close again: about, privacy, achievements. Its close button or Back takes
// it away; "{version}" and "{saves}" in its texts become the game's version and the folder of
// its saves. An optional link button opens "m_url" in the browser.
class InfoView : public View {
public:
    Button* m_closeButton = nullptr;
    Button* m_linkButton = nullptr;
    CanvasGroup* m_background = nullptr;
    RectTransform* m_content = nullptr;
    std::string m_url;
    ActionList m_closeAction;

    explicit InfoView(ViewDefinition p_definition) : m_definition(p_definition) {}

    void configure(const nlohmann::json& p_settings) override;
    void open() override;
    void closeImmediate() override;
    void frameUpdate() override;

    // Runs once the panel is on its way out.
    int addCloseAction(ActionList::Action p_closeAction) { return m_closeAction.add(std::move(p_closeAction)); }
    void removeCloseAction(int p_ticket) { m_closeAction.remove(p_ticket); }
    // The close button's work: out through the view controller, so the panel counts as closed.
    void dismiss();

protected:
    // The texts that the panel shows only once it is open.
    virtual void fill() {}

private:
    void replaceInTexts(const std::string& p_key, const std::string& p_value);

    ViewDefinition m_definition;
    ClickListeners m_listeners;
    bool m_closing = false;
};

class AboutView final : public InfoView {
public:
    AboutView() : InfoView(ViewDefinition::ABOUT) {}
};

class PrivacyView final : public InfoView {
public:
    PrivacyView() : InfoView(ViewDefinition::PRIVACY) {}
};

} // namespace cv
