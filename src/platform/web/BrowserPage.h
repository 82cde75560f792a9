#pragma once

#include <string>

namespace cv {

// What the game says to the page around it.
namespace BrowserPage {

// The loading bar goes and the time to the first frame is noted.
void firstFrameDrawn();
// Copies the saves folder to IndexedDB; writes arriving during a copy are copied once it ends.
void syncSaves();
// The page was opened with ?test: the game shows its turn state to the page's script.
bool testMode();
// Leaves p_json where the test page reads it (window.cryptvigilState).
void publishTestState(const std::string& p_json);
// The level the test page asked for (?test&level=N), or -1.
int testLevel();
// How long the game's work on a frame took, for the test page (window.cryptvigilFrames).
void frameWorked(double p_milliseconds);

} // namespace BrowserPage

} // namespace cv
