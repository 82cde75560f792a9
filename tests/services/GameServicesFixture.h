/*
 * Joins the real GameServiceController, GameServices and GameCenterSingleton to fake outer
 * services. Nobody is signed in until a test calls signIn().
 */
#pragma once

#include "Fakes.h"
#include "progress/PlayerData.h"
#include "core/StoredSettings.h"
#include "services/GameCenterSingleton.h"
#include "services/GameServiceController.h"
#include "services/GameServices.h"

#include <gtest/gtest.h>

namespace cv::test {

// The achievements component over a fake provider, with a three-level record.
class GameServicesFixture : public ::testing::Test {
protected:
    GameServicesFixture() { controller.initialize(playerData, settings, services); }

    void signIn() { gameCenter.Initialize(); }

    // Order matters: gameCenter takes provider, and services takes gameCenter and bridge, so each
    // is declared after what it uses.
    MemorySettings settings;
    FakeGameServicesProvider provider;
    RecordingNativeBridge bridge;
    GameCenterSingleton gameCenter{provider};
    GameServices services{gameCenter, bridge};
    PlayerData playerData = PlayerData::firstRun(3);
    GameServiceController controller;
};

} // namespace cv::test
