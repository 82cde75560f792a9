#include "platform/web/BrowserPage.h"

#include <emscripten.h>

namespace {

EM_JS(void, page_first_frame, (), {
    if (typeof Module.onFirstFrame === 'function') Module.onFirstFrame();
});

EM_JS(void, page_sync_saves, (), {
    // One copy at a time: a write during a copy asks for one more when it ends.
    var saves = Module.cryptvigilSaves || (Module.cryptvigilSaves = { busy: false, again: false });
    if (saves.busy) {
        saves.again = true;
        return;
    }
    var run = function() {
        saves.busy = true;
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

EM_JS(void, page_publish_state, (const char* json), {
    window.cryptvigilState = UTF8ToString(json);
});

} // namespace

namespace cv::BrowserPage {

void firstFrameDrawn() { page_first_frame(); }
void syncSaves() { page_sync_saves(); }
bool testMode() { return page_test_mode() != 0; }
void publishTestState(const std::string& p_json) { page_publish_state(p_json.c_str()); }

} // namespace cv::BrowserPage
