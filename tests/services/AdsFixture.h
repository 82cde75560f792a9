#pragma once

#include "Fakes.h"
#include "core/Engine.h"
#include "core/StoredSettings.h"
#include "services/AdsController.h"
#include "services/AdsManager.h"

#include <gtest/gtest.h>

namespace cv::test {

// The ad policy and its façade on an application object, with a clock the test sets.
class AdsFixture : public ::testing::Test {
protected:
    static constexpr const char* CONFIG_URL = "https://ads.test/dev/cryptvigil2/admob_config.xml";

    AdsFixture() {
        SceneObject& l_app = engine.createRoot("app");
        manager = &l_app.addComponent<AdsManager>(settings, provider, fetcher, [this] { return now; });
        manager->setAdsConfigURL(CONFIG_URL);
        controller = &l_app.addComponent<AdsController>(provider, *manager);
    }

    void frame(double p_seconds = 0.04) { engine.frame(p_seconds); }

    // Declared before the engine: they outlive the components.
    MemorySettings settings;
    FakeAdProvider provider;
    FakeHttpFetcher fetcher;
    double now = 100000.0;
    Engine engine{"."};
    AdsManager* manager = nullptr;
    AdsController* controller = nullptr;
};

} // namespace cv::test
