// The garage shop: what each purchase costs and shows, that the money is there before anything
// is stored, the car on show and the road car's body, the repair, and the panels' feedback.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/services/Haptics.h"
#include "engine/services/RecordingHaptics.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/art/CarArt.h"
#include "game/core/GameDataFixture.h"
#include "game/scene/GameScene.h"
#include "game/ui/FillingUpgradeSegments.h"
#include "game/ui/Garage.h"
#include "game/ui/UIUpgradePanel.h"
#include "game/ui/UIUpgradeScreen.h"
#include "game/vehicles/FollowerCar.h"
#include "game/vehicles/TeamHandler.h"

namespace {

using engine::Color;
using engine::Vector3;
using game::UIUpgradePanel;
using game::UIUpgradeScreen;

// The garage's three kinds as a table row each: first purchase 100, then 50 more each time.
game::UpgradeKind Kind(const char* id, const char* counts, bool repairsCar = false) {
    return {id, id, 100, 50, counts, 1, repairsCar};
}

// The row is counted by exact equality with kFilled, so the two colours must stay different.
// MakePanel starts the images at kEmpty, and a fresh row counts as 0.
const Color kFilled(0.0f, 1.0f, 0.0f, 1.0f);
const Color kEmpty(0.2f, 0.2f, 0.2f, 1.0f);

class UpgradeShop : public GameDataFixture {
protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        // Install takes ownership through the unique_ptr. The pointer it returns is kept just to
        // read which taps were played.
        haptics = engine::Haptics::Install(std::make_unique<engine::RecordingHaptics>());
    }
    void TearDown() override {
        engine::Haptics::Reset();
        GameDataFixture::TearDown();
    }

    UIUpgradePanel* MakePanel(const game::UpgradeKind& kind, bool withSegments) {
        engine::GameObject* go = world.Create("Panel");
        auto* p = go->AddComponent<UIUpgradePanel>();
        p->kind = kind;
        p->withSegments = withSegments;
        p->descriptionText = world.Create("Level", &go->transform())->AddComponent<engine::Text>();
        p->currencyText = world.Create("Price", &go->transform())->AddComponent<engine::Text>();
        p->fillbutton = world.Create("Buy", &go->transform())->AddComponent<engine::Button>();
        if (withSegments) {
            engine::GameObject* row = world.Create("Segments", &go->transform());
            for (int i = 0; i < 4; ++i)
                world.Create("Segment", &row->transform())->AddComponent<engine::Image>()->color = kEmpty;
            p->fillingUpgradeSegments = row->AddComponent<game::FillingUpgradeSegments>();
            p->fillingUpgradeSegments->filledColor = kFilled;
        }
        return p;
    }

    // The shop on two garage models, and a road car whose body (child 1 of its holder) sits
    // somewhere other than the holder's origin.
    void Build(int money, float carState = 0.0f) {
        data = MakeGameData();
        engine::Scene::ConstructionScope scope(world.scene());
        data->SetMoney(money);
        data->SetMainCarState(carState);
        speed = MakePanel(Kind("speed", "speedUpgrades"), true);
        health = MakePanel(Kind("health", "hpUpgrades", true), false);
        team = MakePanel(Kind("team", "teamUpgrades"), false);
        engine::GameObject* go = world.Create("Garage Screen");
        shop = go->AddComponent<UIUpgradeScreen>();
        shop->allPanels = {speed, health, team};
        engine::GameObject* stand = world.Create("Stand");
        for (int i = 0; i < 2; ++i) {
            engine::GameObject* m =
                game::CarArt::AttachModel(world.scene(), &stand->transform(), game::CarArt::Kind::Player, i, false);
            shop->allCarModels.push_back(&m->transform());
            shop->allCarModelsSkinnedMesh.push_back(m->GetComponentInChildren<engine::SkinnedMeshRenderer>(true));
            m->SetActive(false);
        }
        holder = &world.Create("Body Holder")->transform();
        world.Create("Seat", &holder->transform());
        oldBody = game::CarArt::AttachModel(world.scene(), holder, game::CarArt::Kind::Player, 0, false);
        oldBody->transform().SetLocalPosition(Vector3(0.0f, 0.3f, 0.1f));
        oldBody->transform().SetLocalScale(Vector3(1.2f));
        shop->playerCarModel = holder;
    }

    // Goes through the button's press, not a purchase method, so the link between panel and screen
    // is tested too.
    static void Buy(UIUpgradePanel* panel) { panel->fillbutton->Press(); }
    // Weight of blend shape 0 on the car on show, from 0 for undamaged to 100. It needs a built
    // shop whose screen has already picked its car.
    float Dents() const { return shop->carBlendShape->GetBlendShapeWeight(0); }

    engine::RecordingHaptics* haptics = nullptr;
    game::GameData* data = nullptr;
    UIUpgradePanel *speed = nullptr, *health = nullptr, *team = nullptr;
    UIUpgradeScreen* shop = nullptr;
    engine::Transform* holder = nullptr;
    engine::GameObject* oldBody = nullptr;
};

TEST_F(UpgradeShop, PricesGrowByTheOffsetAndTheLevelTextCountsFromOne) {
    Build(1000);
    world.Frame();
    EXPECT_EQ(health->descriptionText->text, "level 1");
    EXPECT_EQ(health->currencyText->text, "100");
    // 100 + 50 * k for k = 0, 1, 2. Together they take 450 of the 1000, leaving 550 for the fourth
    // purchase below.
    const int expected[] = {100, 150, 200};
    int money = 1000;
    for (int k = 0; k < 3; ++k) {
        Buy(health);
        money -= expected[k];
        EXPECT_EQ(data->Money(), money) << "purchase " << k + 1;
        EXPECT_EQ(health->descriptionText->text, "level " + std::to_string(k + 2));
    }
    EXPECT_EQ(data->HpUpgrades(), 3);
    EXPECT_EQ(health->currencyText->text, "250");
    // The money is gone before the new count is stored and announced.
    int moneyWhenStored = -1;
    // The callback reads the money at the moment the purchase is announced. The fourth costs 100 +
    // 3 * 50 = 250, so it must see 550 - 250 = 300; had the count been raised first, it would see
    // 550.
    data->OnHealthUpgrade.Add([&] { moneyWhenStored = data->Money(); });
    Buy(health);
    EXPECT_EQ(moneyWhenStored, 300);
    EXPECT_EQ(speed->currencyText->text, "100");  // the other panels keep their own count
    EXPECT_EQ(ReadRecord().money, 300);
}

TEST_F(UpgradeShop, MoneyEqualToThePriceBuysAndOneLessIsRefusedWithNothingStored) {
    // One short of the base price of 100. The same panel is then tried with exactly 100, which
    // pins the comparison to "at least the price".
    Build(99);
    world.Frame();
    Buy(team);
    EXPECT_EQ(data->Money(), 99);
    EXPECT_EQ(data->TeamUpgrades(), 0);
    EXPECT_EQ(team->descriptionText->text, "level 1");
    EXPECT_TRUE(team->buttonFeedback.IsActive());  // the refusal shakes the panel

    data->SetMoney(100);
    Buy(team);
    EXPECT_EQ(data->Money(), 0);
    EXPECT_EQ(data->TeamUpgrades(), 1);
    // A medium tap for the refusal and for the purchase.
    EXPECT_EQ(haptics->played, (std::vector<engine::HapticKind>(2, engine::HapticKind::MediumImpact)));
}

TEST_F(UpgradeShop, FourSpeedUpgradesFillTheRowAndTheFourthBringsTheNextBody) {
    // Four speed upgrades cost 100 + 150 + 200 + 250 = 700, so money never limits this test.
    Build(10000);
    world.Frame();
    engine::Transform* garageCar0 = shop->allCarModels[0];
    EXPECT_EQ(shop->carModel, garageCar0);
    // Looks at each of the four images and counts the filled ones, wherever they are in the row.
    auto filled = [this] {
        int n = 0;
        for (int i = 0; i < 4; ++i)
            if (speed->fillingUpgradeSegments->transform()
                    .GetChild(i)
                    ->gameObject()
                    .GetComponent<engine::Image>()
                    ->color == kFilled)
                ++n;
        return n;
    };
    EXPECT_EQ(filled(), 0);
    // Upgrades one to three each add a segment and keep model 0. The fourth completes the group:
    // the row empties and the index moves to 1.
    for (int k = 1; k <= 3; ++k) {
        Buy(speed);
        EXPECT_EQ(filled(), k);
        EXPECT_EQ(shop->currentCarIndex, 0);
    }
    // A replaced body leaves the holder at the end of a frame, so one is run before counting
    // children. The body is then read from the holder again, since the one Build attached may no
    // longer be the current one.
    world.Frame();
    ASSERT_EQ(holder->childCount(), 2);
    oldBody = &holder->GetChild(1)->gameObject();
    Buy(speed);
    EXPECT_EQ(filled(), 0);
    EXPECT_EQ(shop->currentCarIndex, 1);
    EXPECT_EQ(shop->carModel, shop->allCarModels[1]);
    EXPECT_TRUE(shop->carModel->gameObject().activeSelf());
    EXPECT_FALSE(garageCar0->gameObject().activeSelf());

    world.Frame();  // the old body goes at the end of the frame
    ASSERT_EQ(holder->childCount(), 2);
    engine::Transform* body = holder->GetChild(1);
    // oldBody is used here as an address to compare and must not be dereferenced, as its object
    // has been destroyed.
    EXPECT_NE(&body->gameObject(), oldBody);
    // The body on the road is a separate object from the model in the garage, so the two are
    // matched by the name of their prefab.
    EXPECT_EQ(body->gameObject().prefab().name(), shop->allCarModels[1]->gameObject().prefab().name());
    // It sits where the old body sat, not at the holder's origin.
    EXPECT_EQ(body->localPosition(), Vector3(0.0f, 0.3f, 0.1f));
    EXPECT_EQ(body->localScale(), Vector3(1.2f));
}

TEST_F(UpgradeShop, ShowingTheGarageAgainShowsTheStoredLevelsAndPrices) {
    Build(0);
    world.Frame();
    // Setting the count directly leaves the panel's text alone, as the next check shows. Hiding
    // and showing the screen is what reads it again: count 2 gives level 3 and 100 + 2 * 50 = 200.
    data->SetHpUpgrades(2);  // bought elsewhere (an older save, the tutorial)
    EXPECT_EQ(health->descriptionText->text, "level 1");
    shop->gameObject().SetActive(false);
    shop->gameObject().SetActive(true);
    EXPECT_EQ(health->descriptionText->text, "level 3");
    EXPECT_EQ(health->currencyText->text, "200");
}

TEST_F(UpgradeShop, AModelIndexPastTheLastShowsTheLastModel) {
    Build(0);
    world.Frame();
    // With two models the last index is 1, so 7 is brought down to it instead of reading past the
    // list.
    shop->UpdateCarModel(7);
    EXPECT_EQ(shop->currentCarIndex, 1);
    EXPECT_EQ(shop->carModel, shop->allCarModels[1]);
}

TEST_F(UpgradeShop, DentsFollowTheCarStateInPercentAndAHealthPurchaseRepairsThem) {
    // With no team upgrade, 10 units of car state make 100 percent, so 5 gives 50, and one team
    // upgrade halves that to 25. A state of 12 would give 120 and is held at 100, while -3 is held
    // at 0.
    struct Case {
        float state;
        int team;
        float percent;
    } cases[] = {{0.0f, 0, 0.0f}, {5.0f, 0, 50.0f}, {5.0f, 1, 25.0f}, {12.0f, 0, 100.0f}, {-3.0f, 0, 0.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(UIUpgradeScreen::DamageWeight(c.state, c.team), c.percent) << c.state << " " << c.team;

    // State 4 of 10 shows as 40 percent. The 500 covers the first health purchase at 100, and the
    // repair must then reach the mesh, the data in memory and the stored record.
    Build(500, 4.0f);
    world.Frame();
    EXPECT_FLOAT_EQ(Dents(), 40.0f);
    Buy(health);
    EXPECT_FLOAT_EQ(Dents(), 0.0f);
    EXPECT_EQ(data->MainCarState(), 0.0f);
    EXPECT_EQ(ReadRecord().mainCarState, 0.0f);
}

TEST_F(UpgradeShop, APressDuringTheFeedbackRestartsItFromTheRestPoseInRealTime) {
    Build(1000);
    {
        // The garage is added to a shop that is already built. It slows game time to a tenth,
        // which is what lets this test tell real time from game time.
        engine::Scene::ConstructionScope scope(world.scene());
        world.Create("Garage")->AddComponent<game::Garage>();
    }
    world.Frame();
    ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);

    Buy(speed);
    world.Frames(3);
    EXPECT_NE(speed->transform().localScale(), Vector3(1.0f));  // mid-punch
    // A copy of the handle still refers to the first animation after the second press puts a new
    // one in buttonFeedback, so it can show that the first was killed.
    engine::Sequence first = speed->buttonFeedback;
    Buy(speed);
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(speed->buttonFeedback.IsActive());
    // The scale is back at rest at once, before the new punch has moved it. Otherwise repeated
    // presses would start from a stretched panel and add up.
    EXPECT_EQ(speed->transform().localScale(), Vector3(1.0f));
    world.Frames(12);  // 0.2 s of real time, 0.02 s of game time
    EXPECT_FALSE(speed->buttonFeedback.IsActive());
    EXPECT_EQ(speed->transform().localScale(), Vector3(1.0f));

    // Without money the press is refused, and that feedback turns the panel instead of scaling it,
    // so here the rotation is checked for the same restart from rest.
    data->SetMoney(0);
    Buy(team);
    world.Frames(3);
    EXPECT_GT(engine::Quat::Angle(team->transform().localRotation(), engine::Quat::identity), 0.01f);
    Buy(team);
    EXPECT_LT(engine::Quat::Angle(team->transform().localRotation(), engine::Quat::identity), 1e-4f);
    EXPECT_TRUE(team->buttonFeedback.IsActive());

    // Hiding the garage gives time its normal speed back.
    world.scene().FindObject("Garage")->SetActive(false);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

// A shake swings about the pose it starts from: purchases closer together than a shake lasts
// (the fourth Speed one bringing the next body mid-shake) must still leave every car at rest.
TEST_F(UpgradeShop, PurchasesInQuickSuccessionLeaveTheCarsInTheirRestPose) {
    Build(10000);
    world.Frame();
    std::vector<engine::Quaternion> restRotation;
    std::vector<Vector3> restScale;
    for (engine::Transform* model : shop->allCarModels) {
        restRotation.push_back(model->localRotation());
        restScale.push_back(model->localScale());
    }
    auto expectAtRest = [&] {
        for (size_t i = 0; i < shop->allCarModels.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_LT(engine::Quat::Angle(shop->allCarModels[i]->localRotation(), restRotation[i]), 1e-3f);
            EXPECT_LT(engine::Vec3::Distance(shop->allCarModels[i]->localScale(), restScale[i]), 1e-5f);
        }
    };
    engine::Transform* car = shop->carModel;
    Buy(health);
    world.Frames(3);
    ASSERT_GT(engine::Quat::Angle(car->localRotation(), restRotation[0]) +
                  engine::Vec3::Distance(car->localScale(), restScale[0]),
              0.01f);  // mid-shake
    Buy(team);
    world.Frames(2);
    Buy(health);
    world.Frames(30);  // 0.5 s: every shake is over
    expectAtRest();

    for (int i = 0; i < 5; ++i) {
        Buy(speed);
        world.Frames(2);
    }
    EXPECT_EQ(shop->currentCarIndex, 1);
    world.Frames(30);
    expectAtRest();
}

TEST_F(UpgradeShop, TeamUpgradesPastTheLastSlotAreStillChargedButAddNoCar) {
    Build(10000);
    engine::Prefab follower("Follower", [](engine::Scene& scene) {
        engine::GameObject* root = scene.Create("Follower");
        scene.Create("Model", &root->transform());
        root->AddComponent<game::FollowerCar>();
        return root;
    });
    game::TeamHandler* handler = nullptr;
    {
        engine::Scene::ConstructionScope scope(world.scene());
        engine::GameObject* car = world.Create("Player Car");
        handler = car->AddComponent<game::TeamHandler>();
        // A single slot, so the second pair of upgrades has no place for a car.
        handler->teamPositions = {&world.Create("Slot", &car->transform())->transform()};
        handler->teamPrefabs = {follower};
    }
    world.Frame();
    const int prices[] = {100, 150, 200, 250};
    int money = 10000;
    for (int price : prices) {
        Buy(team);
        money -= price;
    }
    EXPECT_EQ(data->TeamUpgrades(), 4);
    EXPECT_EQ(data->Money(), money);
    // Four upgrades would ask for two cars, but the size stops at the number of slots. The money
    // still falls by the full 700, to 9300.
    EXPECT_EQ(handler->currentTeamSize, 1);  // two upgrades per car, one slot
    EXPECT_EQ(team->descriptionText->text, "level 5");
}

TEST_F(UpgradeShop, ARemovedScreenNoLongerSellsOrRepairs) {
    Build(1000, 3.0f);
    world.Frame();
    // The panels are not children of the screen, so they outlive it and their buttons can still be
    // pressed. The frame lets the removal take effect, and shop must not be used after it.
    world.scene().Destroy(&shop->gameObject());
    world.Frame();
    Buy(speed);
    EXPECT_EQ(data->Money(), 1000);
    data->SetHpUpgrades(1);  // raises OnHealthUpgrade with no screen left to hear it
    // Four speed upgrades would bring the next body if a screen were listening. Here the setters
    // must run without reaching the destroyed one.
    data->SetSpeedUpgrades(4);
    EXPECT_EQ(data->Money(), 1000);
}

}  // namespace

namespace {
// A price the player cannot pay is greyed, and turns back to its own colour once the money is
// there; a press on it shakes the card (it tilts, then comes back to rest).
TEST_F(UpgradeShop, AnUnaffordablePriceIsGreyedAndItsPressShakesTheCard) {
    Build(150);
    world.Frame();
    const Color own = engine::Colors::white;
    EXPECT_EQ(speed->currencyText->color, own);  // 100: can pay
    Buy(speed);                                  // 150 - 100 = 50 left: the next (150) is out of reach
    world.Frame();
    EXPECT_FALSE(speed->Affordable());
    EXPECT_EQ(speed->currencyText->color, UIUpgradePanel::kUnaffordableColor);
    EXPECT_EQ(health->currencyText->color, UIUpgradePanel::kUnaffordableColor);  // 100 > 50 as well

    Buy(health);  // refused
    float tilt = 0.0f;
    for (int i = 0; i < 12; ++i) {
        world.Frame();
        tilt = std::max(tilt, std::fabs(health->transform().localEulerAngles().z));
    }
    EXPECT_GT(tilt, 1.0f);
    world.RunFor(0.5);
    EXPECT_NEAR(glm::length(health->transform().localRotation() - engine::Quat::identity), 0.0f, 1e-3f);

    data->SetMoney(1000);
    world.Frame();
    EXPECT_EQ(health->currencyText->color, own);
}
}  // namespace

namespace {
// The shop as the garage builds it from a table: one panel a kind, the row laid out by their
// count round the middle, so three kinds stand where the garage has always shown them, and a
// kind the table adds sells like the others, with a plain look of its own.
TEST_F(UpgradeShop, TheShopBuildsAPanelAKindAndLaysOutTheRowByTheirCount) {
    data = MakeGameData();
    data->SetMoney(1000);
    const std::vector<game::UpgradeKind> three = {Kind("speed", "speedUpgrades"), Kind("health", "hpUpgrades", true),
                                                  Kind("team", "teamUpgrades")};
    std::vector<game::UpgradeKind> four = three;
    four.push_back({"nitro", "NITRO", 300, 25, "speedUpgrades", 2, false});
    const struct {
        const std::vector<game::UpgradeKind>* kinds;
        std::vector<float> xs;
        float rowWidth;
    } cases[] = {{&three, {-350.0f, 0.0f, 350.0f}, 1040.0f}, {&four, {-525.0f, -175.0f, 175.0f, 525.0f}, 1390.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kinds->size());
        engine::Scene::ConstructionScope scope(world.scene());
        engine::GameObject* canvas = engine::UiBuilder::Canvas(world.scene(), "HUD");
        engine::GameObject* garage = world.Create("Garage Screen", &canvas->transform());
        garage->AddComponent<engine::RectTransform>();
        UIUpgradeScreen* built = game::BuildUpgradeShop(*garage, *c.kinds);
        ASSERT_EQ(built->allPanels.size(), c.kinds->size());
        for (size_t i = 0; i < c.xs.size(); ++i) {
            EXPECT_EQ(built->allPanels[i]->kind.id, (*c.kinds)[i].id);
            EXPECT_EQ(built->allPanels[i]->GetComponent<engine::RectTransform>()->anchoredPosition().x, c.xs[i]);
        }
        const engine::Transform* row = garage->transform().Find("Upgrade Panels");
        EXPECT_EQ(row->gameObject().GetComponent<engine::RectTransform>()->sizeDelta.x, c.rowWidth);
        shop = built;
    }
    world.Frame();
    UIUpgradePanel* nitro = shop->allPanels[3];
    EXPECT_EQ(nitro->titleText->text, "NITRO");
    EXPECT_EQ(nitro->currencyText->text, "300");
    nitro->fillbutton->Press();
    EXPECT_EQ(data->Money(), 700);
    EXPECT_EQ(data->SpeedUpgrades(), 2);  // it raises the counter it names, by its step
    EXPECT_EQ(nitro->currencyText->text, "350");
    EXPECT_EQ(shop->allPanels[0]->currencyText->text, "200");  // the speed panel counts the same purchases
}
}  // namespace
