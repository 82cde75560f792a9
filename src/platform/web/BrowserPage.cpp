/*
 * Small JavaScript functions that let the game talk to its page, each wrapped in a plain C++ call.
 * They pass values through the Module object, window globals and the address's query string, and
 * copy the in-memory file system to IndexedDB.
 */
#include "platform/web/BrowserPage.h"

#include <emscripten.h>

namespace {

EM_JS(void, page_first_frame, (), {
    if (typeof Module.onFirstFrame === 'function') Module.onFirstFrame();
});

// If two writes arrive while a copy runs, both only set "again", and one further run covers them.
EM_JS(void, page_sync_saves, (), {
    // One copy at a time: a write during a copy asks for one more when it ends.
    var saves = Module.cryptvigilSaves || (Module.cryptvigilSaves = { busy: false, again: false });
    if (saves.busy) {
        saves.again = true;
        return;
    }
    var run = function() {
        saves.busy = true;
        // Cleared before the copy starts, so a write made during it is noticed when it ends.
        saves.again = false;
        FS.syncfs(false, function(error) {
            saves.busy = false;
            if (error) console.warn('Saves could not be copied to IndexedDB: ' + error);
            if (saves.again) run();
        });
    };
    run();
});

EM_JS(int, page_test_mode, (), {
    return new URLSearchParams(location.search).has('test') ? 1 : 0;
});

// UTF8ToString makes a JavaScript string of its own, so the C pointer need only last for the call.
EM_JS(void, page_publish_state, (const char* json), {
    window.cryptvigilState = UTF8ToString(json);
});

// Digits only: "12" gives 12, while "-3", "4x", an empty value or no value give -1.
EM_JS(int, page_test_level, (), {
    var level = new URLSearchParams(location.search).get('level');
    return level !== null && /^[0-9]+$/.test(level) ? parseInt(level, 10) : -1;
});

// The test resets the record to time what it does.
EM_JS(void, page_frame_worked, (double milliseconds), {
    var frames = window.cryptvigilFrames || (window.cryptvigilFrames = { count: 0, longest: 0, total: 0 });
    frames.count++;
    frames.total += milliseconds;
    frames.longest = Math.max(frames.longest, milliseconds);
});

} // namespace

namespace cv::BrowserPage {

void firstFrameDrawn() { page_first_frame(); }
void syncSaves() { page_sync_saves(); }
bool testMode() { return page_test_mode() != 0; }
void publishTestState(const std::string& p_json) { page_publish_state(p_json.c_str()); }
int testLevel() { return page_test_level(); }
void frameWorked(double p_milliseconds) { page_frame_worked(p_milliseconds); }

} // namespace cv::BrowserPage
