/*
 * Stands in for the game services and the HUD and notes each request as a short word, so a test
 * can compare the whole sequence at once. Repeated requests appear repeatedly, which lets tests
 * count them.
 */
#pragma once

#include "game/GameHost.h"
#include "services/GameServiceController.h"

#include <string>
#include <vector>

namespace cv::test {

// Game services and a HUD that write down what they were asked.
class RecordingServices final : public GameServiceController {
public:
    std::vector<std::string> calls;
    void incrementUndoCount() override { calls.push_back("undo"); }
    void incrementReviveCount() override { calls.push_back("revive"); }
    void setVampireKillCountProgress() override { calls.push_back("vampires"); }
    void setMummyKillCountProgress() override { calls.push_back("mummies"); }
    void setHeadWalkerStepCountProgress() override { calls.push_back("headSteps"); }
    void checkForAllCrossesCollected() override { calls.push_back("crosses"); }
};

class RecordingHud final : public IGameHud {
public:
    std::vector<std::string> calls;
    void openButtonLayout() override { calls.push_back("open"); }
    void closeButtonLayout() override { calls.push_back("close"); }
    void animateCrossToHud(Vec2) override { calls.push_back("cross"); }
    void removeCrossFromContainer() override { calls.push_back("uncross"); }
    // The flag becomes part of the word, so one entry shows both the completion and whether the
    // cross was taken.
    void showLevelComplete(bool p_crossTaken) override { calls.push_back(p_crossTaken ? "complete+cross" : "complete"); }
    // Captions are kept apart from calls, so signs do not disturb comparisons of the sequence.
    // Only the latest text is held, and hiding clears it whichever sign asks.
    void showSignCaption(const void*, const std::string& p_text, Vec3) override { caption = p_text; }
    void hideSignCaption(const void*) override { caption.clear(); }
    std::string caption;
};

} // namespace cv::test
