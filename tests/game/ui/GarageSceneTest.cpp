// The garage as scene 1 builds it: a level begins in the slowed-down garage with the shop open,
// purchases dress the road car, the gear opens the settings, and Play leaves for the road.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engine/scene/AppSystem.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/File.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/rules/GameRules.h"
#include "game/scene/GameScene.h"
#include "game/ui/GameUI.h"
#include "game/ui/UIResourceBar.h"
#include "game/ui/UISettingsScreen.h"
#include "game/ui/UIUpgradePanel.h"
#include "game/ui/UIUpgradeScreen.h"
#include "game/vehicles/CarUserControl.h"
#include "support/TestWorld.h"

namespace {

TEST(GarageScene, TheLevelStartsInTheGarageWhosePurchasesDressTheRoadCar) {
    testing_support::TestWorld world;
    engine::File::CreateDirectories(world.dataDir() + "/data");
    std::ofstream(world.dataDir() + "/data/USER_DATA.json") << R"({"tutorialStepsCompleted":1,"money":1000})";
    game::RegisterScenes();
    engine::SceneManager::LoadSceneNow(game::kGameSceneIndex);
    world.Frames(2);

    game::GameUI* ui = game::GameUI::Instance();
    ASSERT_NE(ui, nullptr);
    game::UIUpgradeScreen* shop = ui->UpgradeScreen;
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->gameObject().activeInHierarchy());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);
    // A panel a kind of the rules' table, in its order, each at its first price.
    const game::GameRules rules = game::GameRules::Load(game::GameRules::DefaultPath());
    ASSERT_EQ(shop->allPanels.size(), rules.upgrades.size());
    for (size_t i = 0; i < rules.upgrades.size(); ++i) {
        EXPECT_EQ(shop->allPanels[i]->kind.id, rules.upgrades[i].id);
        EXPECT_EQ(shop->allPanels[i]->descriptionText->text, "level 1");
        EXPECT_EQ(shop->allPanels[i]->currencyText->text, std::to_string(rules.upgrades[i].PriceAfter(0)));
    }
    game::UIUpgradePanel* speed = nullptr;
    for (game::UIUpgradePanel* panel : shop->allPanels)
        if (panel->kind.counts == "speedUpgrades") speed = panel;
    ASSERT_NE(speed, nullptr);

    // Four speed upgrades: the road car wears the second body, held where the dash moves it.
    auto* control = world.scene().FindFirst<game::CarUserControl>();
    ASSERT_EQ(control->model, shop->playerCarModel);
    const std::string firstBody = shop->playerCarModel->GetChild(1)->gameObject().prefab().name();
    int money = 1000;
    for (int i = 0; i < 4; ++i) {
        money -= speed->Price();
        speed->fillbutton->Press();
    }
    world.Frame();
    EXPECT_EQ(game::GameData::Instance()->Money(), money);
    ASSERT_EQ(shop->playerCarModel->childCount(), 2);
    const std::string body = shop->playerCarModel->GetChild(1)->gameObject().prefab().name();
    EXPECT_NE(body, firstBody);
    EXPECT_EQ(body, shop->allCarModels[1]->gameObject().prefab().name());
    EXPECT_EQ(ui->MoneyBarGarage->_amountText->text, std::to_string(money));

    // The gear opens the settings; their close control hides them again.
    auto* settings = world.scene().FindFirst<game::UISettingsScreen>(true);
    ASSERT_NE(settings, nullptr);
    engine::Transform* gear = shop->transform().Find("Settings Button");
    ASSERT_NE(gear, nullptr);
    gear->gameObject().GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(settings->gameObject().activeSelf());
    settings->closeButton->Press();
    EXPECT_FALSE(settings->gameObject().activeSelf());
    // Escape opens them on the desktop, and closes them again.
    struct KeyFeeder : engine::AppSystem {  // presses the key as the window would, after the frame's reset
        bool down = false;
        void BeginFrame() override { engine::Input::SetKey(engine::Key::Escape, down); }
    };
    auto feeder = std::make_unique<KeyFeeder>();
    KeyFeeder* keys = feeder.get();
    world.app().AddSystem(std::move(feeder));
    for (bool shown : {true, false}) {
        keys->down = true;
        world.Frame();
        keys->down = false;
        world.Frame();
        EXPECT_EQ(settings->gameObject().activeSelf(), shown);
    }

    // Play: behind the splash the garage goes, and the world runs at full speed again.
    ui->quitBtn->Press();
    world.Frames(120);
    EXPECT_FALSE(shop->gameObject().activeInHierarchy());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(world.log().Count("Error:"), 0);
}

}  // namespace
