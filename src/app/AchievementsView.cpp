/*
 * Fills the achievements panel from the progress list of the achievements controller. configure
 * resolves the container of the rows; fill then writes the texts and marks of each entry into its
 * row, and children that a row lacks are passed over.
 */
#include "app/AchievementsView.h"

#include "app/IApplicationController.h"
#include "core/Text.h"
#include "services/GameServiceController.h"

namespace cv {

namespace {

void setText(SceneObject& p_row, const char* p_child, const std::string& p_value) {
    SceneObject* l_object = p_row.find(p_child);
    Text* l_text = l_object ? l_object->getComponent<Text>() : nullptr;
    if (l_text) l_text->text = p_value;
}

void show(SceneObject& p_row, const char* p_child, bool p_shown) {
    if (SceneObject* l_object = p_row.find(p_child)) l_object->setActive(p_shown);
}

} // namespace

void AchievementsView::configure(const nlohmann::json& p_settings) {
    InfoView::configure(p_settings);
    m_rows = viewObject(object(), p_settings, "m_rows");
}

void AchievementsView::fill() {
    GameServiceController* l_achievements = m_controller ? m_controller->achievements() : nullptr;
    if (!m_rows || !l_achievements) {
        Log::warning("The achievements view has no rows or no achievements to show");
        return;
    }
    std::vector<AchievementProgress> l_progress = l_achievements->progress();
    for (size_t i = 0; i < l_progress.size(); ++i) {
        // The position in the list is the only link between entry and row: the third entry, i = 2,
        // goes to "row2". A missing row costs a warning and the later entries are still shown.
        SceneObject* l_row = m_rows->find("row" + std::to_string(i));
        if (!l_row) {
            Log::warning(format("The achievements view has no row {0}", static_cast<int>(i)));
            continue;
        }
        setText(*l_row, "name", l_progress[i].name);
        setText(*l_row, "detail", l_progress[i].detail);
        show(*l_row, "earned", l_progress[i].earned);
        show(*l_row, "locked", !l_progress[i].earned);
    }
}

} // namespace cv
