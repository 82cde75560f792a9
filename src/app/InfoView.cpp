/*
 * Runs a panel that is read and then dismissed. open() fills the placeholders in its texts, starts
 * the pop-in and hooks up the buttons; the close button and Back both lead to dismiss(), which
 * goes through the view controller when there is one. The teardown itself is in closeImmediate(),
 * where m_closing lets it run only once.
 */
#include "app/InfoView.h"

#include "app/IApplicationController.h"
#include "app/ViewController.h"
#include "core/CanvasGroup.h"
#include "core/Engine.h"
#include "core/RectTransform.h"
#include "core/Text.h"
#include "services/GameServices.h"

#include <functional>

namespace cv {

void InfoView::configure(const nlohmann::json& p_settings) {
    View::configure(p_settings);
    m_closeButton = viewPart<Button>(object(), p_settings, "m_closeButton");
    m_linkButton = viewPart<Button>(object(), p_settings, "m_linkButton");
    m_background = viewPart<CanvasGroup>(object(), p_settings, "m_background");
    m_content = viewPart<RectTransform>(object(), p_settings, "m_content");
    m_url = json::stringOr(p_settings, "m_url", m_url);
}

// Walks the object tree depth first, through a std::function because the lambda has to call
// itself. Each search resumes behind the inserted value, so a value that contains its own key
// cannot loop forever.
void InfoView::replaceInTexts(const std::string& p_key, const std::string& p_value) {
    std::function<void(SceneObject&)> l_walk = [&](SceneObject& p_object) {
        if (Text* l_text = p_object.getComponent<Text>()) {
            for (size_t l_at = l_text->text.find(p_key); l_at != std::string::npos;
                 l_at = l_text->text.find(p_key, l_at + p_value.size()))
                l_text->text.replace(l_at, p_key.size(), p_value);
        }
        for (size_t i = 0; i < p_object.childCount(); ++i) l_walk(p_object.child(i));
    };
    l_walk(object());
}

void InfoView::open() {
    replaceInTexts("{version}", CRYPTVIGIL_VERSION);
    std::string l_saves = m_controller ? m_controller->savesLocation() : std::string();
    replaceInTexts("{saves}", l_saves.empty() ? "this device's settings" : l_saves);
    // Comes after the replacements, so placeholders in text written by fill() are not expanded.
    fill();
    CanvasGroup* l_canvas = m_content ? m_content->object().getComponent<CanvasGroup>() : nullptr;
    if (l_canvas && m_background) doPopupInAnimation(*m_content, *l_canvas, *m_background);
    m_listeners.add(m_closeButton, [this] { dismiss(); });
    // Without an address the button has nowhere to go.
    if (m_linkButton) m_linkButton->object().setActive(!m_url.empty());
    m_listeners.add(m_linkButton, [this] {
        if (GameServices* l_services = m_controller ? m_controller->gameServices() : nullptr)
            l_services->OpenWebPage(m_url);
    });
}

void InfoView::dismiss() {
    if (m_closing) return;
    if (m_controller) m_controller->viewController().closeImmediate(m_definition);
    else closeImmediate();
}

void InfoView::closeImmediate() {
    if (m_closing) return;
    // Set before the close actions run, so an action that closes the panel again returns at once.
    m_closing = true;
    m_listeners.removeAll();
    m_closeAction.invoke();
    CanvasGroup* l_canvas = m_content ? m_content->object().getComponent<CanvasGroup>() : nullptr;
    // Without all the parts for a pop-out, the panel goes immediately.
    if (!l_canvas || !m_background) {
        object().destroy();
        return;
    }
    SceneObject* l_object = &object();
    doPopupOutAnimation(*m_content, *l_canvas, *m_background, [l_object] { l_object->destroy(); });
}

void InfoView::frameUpdate() {
    // During the pop-out the press is left for others.
    if (m_closing || !engine().input().backPressed) return;
    dismiss();
    // Taken: whatever lies under the panel must not act on the same press.
    engine().input().backPressed = false;
}

} // namespace cv
