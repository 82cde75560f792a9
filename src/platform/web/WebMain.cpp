#include "app/PlaySession.h"
#include "core/FileSettings.h"
#include "platform/sdl/PlayLoop.h"
#include "platform/web/BrowserHttpFetcher.h"
#include "platform/web/BrowserPage.h"
#include "platform/web/TestState.h"

#include <iostream>
#include <memory>

// The browser's entry: the page has loaded the content and the saves before this runs.
int main() {
    auto l_fetcher = std::make_shared<cv::BrowserHttpFetcher>();
    auto l_loop = std::make_shared<cv::PlayLoop>();
    std::string l_error;
    cv::PlayOptions l_options;
    // The test page may go straight into a level.
    if (cv::BrowserPage::testMode()) l_options.levelIndex = cv::BrowserPage::testLevel();
    if (!l_loop->open(l_options, *l_fetcher, &l_error)) {
        std::cerr << "Cryptvigil 2 cannot start: " << l_error << "\n";
        return 1;
    }
    l_loop->ignoreQuitRequests();
    // A closed tab keeps only what reached IndexedDB.
    l_loop->settings().setAfterWriteHook(cv::BrowserPage::syncSaves);
    cv::BrowserPage::syncSaves();
    if (cv::BrowserPage::testMode())
        // The loop outlives its observer.
        l_loop->setFrameObserver([l_hints = &l_loop->hints()](cv::PlaySession& p_session) {
            cv::BrowserPage::publishTestState(cv::describeForTest(p_session, *l_hints));
        });
    cv::runFrames([l_loop, l_fetcher] { return l_loop->frame(); }, true);
    return 0;
}
