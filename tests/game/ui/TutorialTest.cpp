// The tutorial's three lessons in the game scene, from the three stored states it starts from.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/File.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/racers/RacerAI.h"
#include "game/scene/GameScene.h"
#include "game/ui/HitButton.h"
#include "game/ui/TutorialManager.h"
#include "game/ui/UIUpgradePanel.h"
#include "game/vehicles/RacerChaser.h"
#include "support/TestWorld.h"

namespace {

using game::RacerChaser;
using game::TutorialManager;

class Tutorial : public ::testing::Test {
protected:
    // `more` adds fields to the stored record, e.g. ",\"level\":2".
    TutorialManager* Start(int stepsCompleted, int money = 0, const std::string& more = "") {
        engine::File::CreateDirectories(world.dataDir() + "/data");
        engine::File::WriteAllText(world.dataDir() + "/data/USER_DATA.json",
                                   "{\"dataVersion\":1,\"money\":" + std::to_string(money) +
                                       ",\"tutorialStepsCompleted\":" + std::to_string(stepsCompleted) + more + "}");
        game::RegisterScenes();
        engine::SceneManager::LoadSceneNow(game::kGameSceneIndex);
        world.Frame();
        return world.scene().FindFirst<TutorialManager>(true);
    }
    game::UIUpgradePanel* PanelOf(const std::string& kind) {
        for (game::UIUpgradePanel* p : world.scene().FindAll<game::UIUpgradePanel>(true))
            if (p->kind.id == kind) return p;
        return nullptr;
    }
    bool HintShows() const { return tutorial->tutorialText->gameObject().activeInHierarchy(); }
    int Steps() const { return game::GameData::Instance()->TutorialStepsCompleted(); }

    testing_support::TestWorld world;
    TutorialManager* tutorial = nullptr;
};

}  // namespace

TEST_F(Tutorial, TheFirstLevelTeachesTheStickThenTheHitOnce) {
    tutorial = Start(0);
    ASSERT_NE(tutorial, nullptr);
    ASSERT_NE(tutorial->racerAI, nullptr);
    world.RunFor(0.6);
    ASSERT_TRUE(HintShows());
    EXPECT_EQ(tutorial->tutorialText->text, "Drag here to drive");
    EXPECT_TRUE(tutorial->racerAI->rb->isKinematic());  // the first racer waits
    world.RunFor(2.0);
    EXPECT_TRUE(tutorial->racerAI->rb->isKinematic());

    engine::Joystick::OnFingerDown.Raise();  // the first touch of the stick
    world.Frame();
    EXPECT_FALSE(HintShows());
    EXPECT_FALSE(tutorial->racerAI->rb->isKinematic());  // off it goes

    RacerChaser::OnChaseStarted.Raise();  // the chase lesson, even this soon after the touch
    EXPECT_TRUE(HintShows());
    EXPECT_EQ(tutorial->tutorialText->text, "Tap HIT! when the needle is green");
    RacerChaser::OnChaseEnded.Raise();  // the racer got away before the press: the hint goes with it
    EXPECT_FALSE(HintShows());
    RacerChaser::OnChaseStarted.Raise();  // and comes back with the next chase
    EXPECT_TRUE(HintShows());
    tutorial->hitButton->onPressed.Raise();
    EXPECT_FALSE(HintShows());
    EXPECT_EQ(Steps(), 2);
    RacerChaser::OnChaseEnded.Raise();
    RacerChaser::OnChaseStarted.Raise();  // a second chase in the level: no lesson
    EXPECT_FALSE(HintShows());
    RacerChaser::OnChaseEnded.Raise();
}

// The hint comes back with the next chase with its hand tapping from upright again, not from
// wherever the last chase's end cut its swing.
TEST_F(Tutorial, TheChaseHintComesBackWithAFullTap) {
    tutorial = Start(0);
    ASSERT_NE(tutorial, nullptr);
    world.RunFor(0.6);
    engine::Joystick::OnFingerDown.Raise();
    world.Frame();
    auto handAngle = [this] {
        return engine::Quat::Angle(tutorial->tutorialHand->transform().localRotation(), engine::Quat::identity);
    };
    auto swing = [&] {  // the least and the most the hand leans over two taps
        float least = 180.0f, most = 0.0f;
        for (int i = 0; i < 84; ++i) {
            world.Frame();
            least = std::min(least, handAngle());
            most = std::max(most, handAngle());
        }
        return std::make_pair(least, most);
    };
    RacerChaser::OnChaseStarted.Raise();
    const auto first = swing();
    EXPECT_LT(first.first, 2.0f);
    EXPECT_GT(first.second, 23.0f);
    world.RunFor(0.55);  // most of the way through a tap
    ASSERT_GT(handAngle(), 12.0f);
    RacerChaser::OnChaseEnded.Raise();
    world.RunFor(1.0);
    RacerChaser::OnChaseStarted.Raise();
    const auto again = swing();
    EXPECT_LT(again.first, 2.0f);
    EXPECT_GT(again.second, 23.0f);
    RacerChaser::OnChaseEnded.Raise();
}

TEST_F(Tutorial, TheGarageLessonHoldsPlayUntilABuyIsPressedEvenARefusedOne) {
    // Speed costs 200 after two purchases; Health, at 100, is within reach.
    tutorial = Start(2, 150, ",\"level\":2,\"speedUpgrades\":2");
    ASSERT_NE(tutorial, nullptr);
    world.RunFor(0.3);
    ASSERT_TRUE(HintShows());
    EXPECT_EQ(tutorial->tutorialText->text, "Buy an upgrade, then play!");
    ASSERT_NE(tutorial->playButton, nullptr);
    EXPECT_FALSE(tutorial->playButton->interactable);
    world.RunFor(1.0);
    EXPECT_FALSE(tutorial->playButton->interactable);
    tutorial->panel->fillbutton->Press();  // refused, yet Play opens
    EXPECT_TRUE(tutorial->playButton->interactable);
    EXPECT_EQ(game::GameData::Instance()->SpeedUpgrades(), 2);
    EXPECT_EQ(game::GameData::Instance()->Money(), 150);
    EXPECT_EQ(Steps(), 2);
    tutorial->playButton->Press();
    EXPECT_EQ(Steps(), 3);
    EXPECT_FALSE(tutorial->tutorialHand->gameObject().activeInHierarchy());
}

// The first $400 spent on Health and Team leaves $50, short of every price: Play must not stay
// shut, in this visit or after a reload.
TEST_F(Tutorial, AnyPurchaseOpensPlayAndMoneyShortOfEveryPriceLeavesItOpen) {
    tutorial = Start(2, 400, ",\"level\":2");
    ASSERT_NE(tutorial, nullptr);
    ASSERT_NE(PanelOf("team"), nullptr);
    world.RunFor(0.3);
    EXPECT_FALSE(tutorial->playButton->interactable);
    PanelOf("health")->fillbutton->Press();
    EXPECT_TRUE(tutorial->playButton->interactable);  // not only a Speed purchase opens it
    PanelOf("team")->fillbutton->Press();
    PanelOf("health")->fillbutton->Press();
    EXPECT_EQ(game::GameData::Instance()->Money(), 50);
    EXPECT_EQ(game::GameData::Instance()->HpUpgrades(), 2);
    EXPECT_TRUE(tutorial->playButton->interactable);
    EXPECT_EQ(Steps(), 2);

    for (int money : {50, 0, 99}) {  // the lesson still pending at the next start
        SCOPED_TRACE(money);
        tutorial = Start(2, money, ",\"level\":2");
        ASSERT_NE(tutorial, nullptr);
        world.RunFor(0.3);
        EXPECT_TRUE(tutorial->playButton->interactable);
        EXPECT_TRUE(tutorial->tutorialHand->gameObject().activeInHierarchy());  // it points at Play
        tutorial->playButton->Press();
        EXPECT_EQ(Steps(), 3);
    }
}

TEST_F(Tutorial, APlayerPastTheTutorialSeesNoLesson) {
    for (int steps : {1, 3}) {
        SCOPED_TRACE(steps);
        tutorial = Start(steps, 500);
        ASSERT_NE(tutorial, nullptr);
        world.RunFor(0.8);
        EXPECT_FALSE(tutorial->gameObject().activeSelf());
        EXPECT_FALSE(HintShows());
        EXPECT_TRUE(tutorial->playButton->interactable);
    }
}

// Keys and a gamepad drive the stick without a finger on it: driving ends the first lesson too.
TEST_F(Tutorial, DrivingWithTheKeysEndsTheStickLesson) {
    tutorial = Start(0);
    ASSERT_NE(tutorial, nullptr);
    world.RunFor(0.6);
    ASSERT_TRUE(tutorial->racerAI->rb->isKinematic());
    tutorial->joystick->SetDirection({0.0f, 1.0f});  // what W does
    world.Frame();
    EXPECT_FALSE(tutorial->racerAI->rb->isKinematic());
    EXPECT_FALSE(HintShows());
    tutorial->joystick->SetDirection({0.0f, 0.0f});
}
