/*
 * Browses the level selection by its buttons and compares what is on screen, what the player's
 * record holds and which level the catalogue has as current. Levels are indexed from 0 but shown
 * from 1. The view keeps its own index, which may stand on a locked level; the record follows only
 * to unlocked ones. The tests change the record before they open the view, because it takes its
 * starting level from there.
 */
#include "menus/MenuFixture.h"

#include "app/LevelSelectionView.h"
#include "core/RectTransform.h"
#include "core/Text.h"

namespace cv::test {
namespace {

class LevelSelectionTest : public MenuFixture {
protected:
    LevelSelectionView& openSelection() { return open<LevelSelectionView>(ViewDefinition::LEVEL_SELECTION); }
    // What the screen shows: lock, number, cross, Play, previous, next.
    static std::string shown(const LevelSelectionView& p_view) {
        // The parts are added in a fixed order and joined by single spaces, so one string
        // comparison also catches a part that should not be showing.
        std::vector<std::string> l_parts;
        if (p_view.m_lock->activeSelf()) l_parts.push_back("lock");
        if (p_view.m_levelNumber->object().activeSelf()) l_parts.push_back("number " + p_view.m_levelNumber->text);
        if (p_view.m_cross->activeSelf()) l_parts.push_back("cross");
        if (p_view.m_playButton->interactable) l_parts.push_back("play");
        if (p_view.m_lastButton->interactable) l_parts.push_back("previous");
        if (p_view.m_nextButton->interactable) l_parts.push_back("next");
        std::string l_s;
        for (const std::string& l_part : l_parts) l_s += (l_s.empty() ? "" : " ") + l_part;
        return l_s;
    }
};

TEST_F(LevelSelectionTest, AFreshRecordShowsTheFirstLevelAndBrowsingToALockedOneSavesNothing) {
    // The second level must have another one after it, or "next" would be missing from the strings
    // below.
    ASSERT_GE(m_levels.getCount(), 3);
    LevelSelectionView& l_view = openSelection();
    EXPECT_EQ(shown(l_view), "number 1 play next");
    EXPECT_FALSE(l_view.m_gameServicesButton->object().activeSelf()) << "shown on Android only";

    int l_flushes = m_settings.flushCount();
    int l_started = 0;
    l_view.addLevelAction([&] { ++l_started; });
    l_view.m_nextButton->click();
    EXPECT_EQ(l_view.m_currentLevel, 1);
    EXPECT_EQ(shown(l_view), "lock previous next");
    // The view has moved to index 1 while the record stays at 0.
    EXPECT_EQ(m_store.playerData().currentLevel, 0);
    EXPECT_EQ(m_settings.flushCount(), l_flushes) << "a locked level is not taken, so nothing is saved";
    l_view.m_playButton->click();
    EXPECT_EQ(l_started, 0) << "Play on a locked level";

    l_view.m_lastButton->click();
    EXPECT_EQ(shown(l_view), "number 1 play next");
    // The view is already at index 0, so this click must leave it there.
    l_view.m_lastButton->click();
    EXPECT_EQ(l_view.m_currentLevel, 0) << "no level before the first";
    l_view.m_playButton->click();
    EXPECT_EQ(l_started, 1);
    EXPECT_TRUE(m_log.warnings().empty()) << m_log.warnings().front();
}

TEST_F(LevelSelectionTest, StartsAtTheRecordsLevelWithItsCrossAndStopsAtTheLastLevel) {
    int l_last = m_levels.getCount() - 1;
    for (PlayerLevelData& l_entry : m_store.playerData().levelData) l_entry.unlocked = true;
    // With ten levels l_last is 9: the view opens at index 8 and shows "number 9" with the cross,
    // and the next click shows "number 10", without a cross and without "next".
    m_store.playerData().levelData[l_last - 1].crossCollected = true;
    m_store.playerData().currentLevel = l_last - 1;
    LevelSelectionView& l_view = openSelection();
    EXPECT_EQ(shown(l_view), "number " + std::to_string(l_last) + " cross play previous next");

    l_view.m_nextButton->click();
    EXPECT_EQ(shown(l_view), "number " + std::to_string(l_last + 1) + " play previous");
    EXPECT_EQ(m_store.playerData().currentLevel, l_last) << "an unlocked level becomes current";
    EXPECT_EQ(m_levels.getCurrentIndex(), l_last);
    l_view.m_nextButton->click();
    EXPECT_EQ(l_view.m_currentLevel, l_last);
}

TEST_F(LevelSelectionTest, BackGoesBackAndAClosedViewHearsNoMoreClicks) {
    LevelSelectionView& l_view = openSelection();
    int l_back = 0;
    int l_id = l_view.addBackAction([&] { ++l_back; });
    pressBack();
    l_view.m_backButton->click();
    // The Back key and the back button run the same actions, once each here.
    EXPECT_EQ(l_back, 2);
    l_view.removeBackAction(l_id);
    l_view.m_backButton->click();
    EXPECT_EQ(l_back, 2);

    m_audio->playTitleAmbient();
    l_view.addBackAction([&] { ++l_back; });
    // Fetched before the close. The view lingers while it fades out, so its buttons can still be
    // clicked, but the clicks must no longer reach it.
    Button* l_next = l_view.m_nextButton;
    m_shell.views->close(ViewDefinition::LEVEL_SELECTION);
    l_view.m_backButton->click();
    l_next->click();
    pressBack();
    EXPECT_EQ(l_back, 2);
    EXPECT_EQ(l_view.m_currentLevel, 0);
    // With the 0.02 s frame of pressBack() these make 1.32 s, just past the view's 1.2 s.
    frames(13);
    EXPECT_EQ(m_shell.views->m_viewCanvas->object().childCount(), 0u) << "gone 1.2 s after the close";
}

TEST_F(LevelSelectionTest, ARecordShorterThanTheCatalogueShowsTheMissingLevelLocked) {
    // The record now covers index 0 alone. Index 1 counts as locked and leaves a warning, while
    // "next" still follows the catalogue's length.
    m_store.playerData().levelData.resize(1);
    LevelSelectionView& l_view = openSelection();
    l_view.m_nextButton->click();
    EXPECT_EQ(shown(l_view), "lock previous next");
    EXPECT_TRUE(m_log.hasWarning("Level selection shows level 1, which the record does not cover"));
}

} // namespace
} // namespace cv::test
