#pragma once

#include "app/InfoView.h"

namespace cv {

// The game's own achievements screen: the nine achievements, earned or not, each with what leads
// to it. Rows "row0" ... "row8" below "m_rows" hold "name" and "detail" texts and the "earned"
// and "locked" marks.
class AchievementsView final : public InfoView {
public:
    SceneObject* m_rows = nullptr;

    AchievementsView() : InfoView(ViewDefinition::ACHIEVEMENTS) {}
    void configure(const nlohmann::json& p_settings) override;

protected:
    void fill() override;
};

} // namespace cv
