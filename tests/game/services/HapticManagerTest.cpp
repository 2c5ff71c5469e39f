// Haptics follow the player's Vibration switch: every operation plays its own kind when it is on
// and nothing at all when it is off.
#include <gtest/gtest.h>

#include <memory>

#include "engine/services/Haptics.h"
#include "engine/services/RecordingHaptics.h"
#include "game/core/GameData.h"
#include "game/services/HapticManager.h"
#include "support/TestWorld.h"

namespace {

using engine::HapticKind;
using game::HapticManager;

// Each test gets its own world, one GameData in it and a recorder behind the haptics facade.
// HapticManager is called through static functions, so the tests steer it only by changing or
// removing that GameData and read the outcome from the recorder.
class Haptics : public ::testing::Test {
protected:
    void SetUp() override {
        // Ownership passes to the facade; the raw pointer kept here is only for reading and must
        // not be used after the Reset in TearDown.
        recording = engine::Haptics::Install(std::make_unique<engine::RecordingHaptics>());
        data = world.Create("GameData")->AddComponent<game::GameData>();
        data->levelsInfo = {{10, 1, game::AreaType::Town}};
    }
    void TearDown() override { engine::Haptics::Reset(); }

    // The order of these calls matters: the first test compares the whole recorded list, so it
    // must match the expected kinds one by one.
    static void PlayEveryKind() {
        HapticManager::HapticSuperLight();
        HapticManager::HapticLight();
        HapticManager::HapticMedium();
        HapticManager::HapticHeavy();
        HapticManager::HapticLevelPassed();
        HapticManager::HapticGameOver();
    }

    testing_support::TestWorld world;
    engine::RecordingHaptics* recording = nullptr;
    game::GameData* data = nullptr;
};

TEST_F(Haptics, EachOperationPlaysItsKindWhileVibrationIsOn) {
    ASSERT_TRUE(data->Vibration());
    PlayEveryKind();
    EXPECT_EQ(recording->played,
              (std::vector<HapticKind>{HapticKind::Selection, HapticKind::LightImpact, HapticKind::MediumImpact,
                                       HapticKind::HeavyImpact, HapticKind::Success, HapticKind::Failure}));
}

TEST_F(Haptics, NothingPlaysWithVibrationOffOrWithoutASaveRecord) {
    data->SetVibration(false);
    PlayEveryKind();
    EXPECT_TRUE(recording->played.empty());

    // The frame after Destroy lets the removal take effect before Instance() is checked, and data
    // must not be used from here on. The recorder was never cleared, so the last check covers both
    // rounds.
    world.scene().Destroy(&data->gameObject());
    world.Frame();
    ASSERT_EQ(game::GameData::Instance(), nullptr);
    PlayEveryKind();
    EXPECT_TRUE(recording->played.empty());
}

}  // namespace
