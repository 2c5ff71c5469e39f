// The testers' panel: the money entry takes exactly a whole 32-bit number, the level and gamma
// steps show what they reached, and F1 or the hidden taps show and hide it.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"
#include "game/core/GameCore.h"
#include "game/core/GameDataFixture.h"
#include "game/ui/GameUI.h"
#include "game/ui/UICheatPanel.h"
#include "game/ui/UIResourceBar.h"

namespace {

using game::UICheatPanel;

// Each row is one typed text and what ParseMoney must make of it. An empty optional keeps "no
// amount" apart from a typed 0, which counts. A sign is accepted, but spaces, a fraction, a hex
// prefix or a stray letter refuse the whole text: "25x" gives no amount, not the leading 25.
TEST(CheatMoney, OnlyAWholeDecimal32BitNumberIsAnAmount) {
    struct Case {
        const char* text;
        // The lowest value is written as -2147483647 - 1 because 2147483648 does not fit an int,
        // even before the minus is applied.
        std::optional<int> amount;
    } cases[] = {
        {"250", 250},
        {"0", 0},
        {"-40", -40},
        {"+7", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},  // one past the largest
        {"99999999999999999999999", std::nullopt},
        {"25x", std::nullopt},
        {"x25", std::nullopt},
        {" 25", std::nullopt},
        {"25 ", std::nullopt},
        {"2.5", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(UICheatPanel::ParseMoney(c.text), c.amount) << '"' << c.text << '"';
}

// The pointers below stay null until a test calls Build(), so each test calls it first, then sets
// its starting data, then runs a frame.
class CheatPanel : public GameDataFixture {
protected:
    engine::Text* MakeText(const std::string& name, engine::Transform* parent) {
        return world.Create(name, parent)->AddComponent<engine::Text>();
    }
    engine::Button* MakeButton(const std::string& name, engine::Transform* parent) {
        return world.Create(name, parent)->AddComponent<engine::Button>();
    }

    // The panel on an always-active holder, a money display on the HUD, and a stand-in scene 1
    // for the level steps' reload.
    void Build() {
        // The loader only counts its runs, so a test can tell that a level step asked for scene 1
        // without a real level being built.
        engine::SceneManager::Register(1, "Level", [this](engine::Scene&) { ++loads; });
        data = MakeGameData();
        // The scope stays open to the end of Build(), so every text, button and field is assigned
        // inside it, before the first frame.
        engine::Scene::ConstructionScope scope(world.scene());
        core = world.Create("Game Core")->AddComponent<game::GameCore>();
        engine::GameObject* hud = world.Create("HUD");
        auto* ui = hud->AddComponent<game::GameUI>();
        ui->MoneyBarGarage = world.Create("Money", &hud->transform())->AddComponent<game::UIResourceBar>();
        moneyText = MakeText("Amount", &hud->transform());
        ui->MoneyBarGarage->_amountText = moneyText;

        // The component sits on the holder and the panel is its child, so hiding the panel leaves
        // the component's own object active to hear F1 and the taps that bring it back.
        engine::GameObject* holder = world.Create("Cheats");
        cheats = holder->AddComponent<UICheatPanel>();
        engine::GameObject* panel = world.Create("Cheat Panel", &holder->transform());
        engine::Transform* p = &panel->transform();
        cheats->panel = panel;
        cheats->levelText = MakeText("Level", p);
        cheats->levelPrevButton = MakeButton("Level Prev", p);
        cheats->levelNextButton = MakeButton("Level Next", p);
        cheats->gammaText = MakeText("Gamma", p);
        cheats->gammaPrevButton = MakeButton("Gamma Prev", p);
        cheats->gammaNextButton = MakeButton("Gamma Next", p);
        cheats->moneyInputField = world.Create("Money Input", p)->AddComponent<engine::InputField>();
        // A listener the scene left on a step button is replaced by the step.
        cheats->levelNextButton->onClick.AddListener([this] { ++stale; });
        // Tests start from a hidden panel, which is why the first Open() shows it.
        panel->SetActive(false);
    }

    game::GameData* data = nullptr;
    game::GameCore* core = nullptr;
    UICheatPanel* cheats = nullptr;
    engine::Text* moneyText = nullptr;
    int loads = 0;
    // Counts calls of the listener that the level step replaces; it has to stay 0.
    int stale = 0;
};

TEST_F(CheatPanel, TypedMoneyIsStoredWhenItIsANumberAndTheDisplayShowsTheStoredMoney) {
    Build();
    // 40 matches none of the expected amounts, so the first step cannot pass on the starting
    // money.
    data->SetMoney(40);
    world.Frame();
    engine::InputField* field = cheats->moneyInputField;
    struct Step {
        const char* text;
        // The stored money carries over from row to row: after 250, the three refused texts leave
        // 250. "-3" is a valid number, yet it is stored as 0.
        int money;
    } steps[] = {{"250", 250}, {"25x", 250}, {"", 250}, {"2147483648", 250}, {"-3", 0}, {"17", 17}};
    for (const Step& s : steps) {
        // The display is spoiled before each entry, so a refused text must also make it show the
        // stored money again; otherwise an old "250" would pass unnoticed.
        moneyText->text = "?";
        field->SetText(s.text);
        EXPECT_EQ(data->Money(), s.money) << '"' << s.text << '"';
        EXPECT_EQ(moneyText->text, std::to_string(s.money)) << '"' << s.text << '"';
    }
    EXPECT_EQ(ReadRecord().money, 17);
}

TEST_F(CheatPanel, GammaStepsStopAtOneAndThreeAndLevelStepsShowTheLevelReached) {
    Build();
    world.Frame();
    EXPECT_EQ(cheats->levelText->text, "LEVEL 1");
    cheats->Open();
    // The rows are pressed in order on one running value, so each depends on the one before: down
    // to 1, up to 2 and 3, a further step up held at 3, then back to 2.
    const struct {
        engine::Button* button;
        const char* shows;
    } gamma[] = {{cheats->gammaPrevButton, "GAMMA 1"},
                 {cheats->gammaNextButton, "GAMMA 2"},
                 {cheats->gammaNextButton, "GAMMA 3"},
                 {cheats->gammaNextButton, "GAMMA 3"},
                 {cheats->gammaPrevButton, "GAMMA 2"}};
    for (const auto& g : gamma) {
        g.button->Press();
        EXPECT_EQ(cheats->gammaText->text, g.shows);
    }

    data->SetLevelProgress(0);
    cheats->levelPrevButton->Press();  // level 1 stays 1, and still reloads
    EXPECT_EQ(cheats->levelText->text, "LEVEL 1");
    EXPECT_EQ(data->Level(), 1);
    // The load is counted after a frame has run, not straight after the press.
    world.Frame();
    EXPECT_EQ(loads, 1);
}

TEST_F(CheatPanel, TheLevelStepStartsTheNextLevelAtNoProgress) {
    Build();
    data->SetLevel(2);
    // Progress starts at 1 so that the reset to 0 can be seen.
    data->SetLevelProgress(1);
    world.Frame();
    cheats->Open();
    cheats->levelNextButton->Press();
    EXPECT_EQ(stale, 0);
    EXPECT_EQ(cheats->levelText->text, "LEVEL 3");
    EXPECT_EQ(data->LevelProgress(), 0);
    EXPECT_EQ(ReadRecord().level, 3);
}

TEST_F(CheatPanel, F1AndFiveQuickTapsShowAndHideIt) {
    Build();
    world.Frame();
    cheats->Open();
    EXPECT_TRUE(cheats->panel->activeSelf());
    // Open() works as a switch: called on a shown panel, it hides it.
    cheats->Open();
    EXPECT_FALSE(cheats->panel->activeSelf());

    // Four taps, a pause, then five quick ones: only the five open it.
    for (int i = 0; i < 4; ++i) cheats->SecretTap();
    // The pause outlasts the tap window by 0.1 seconds, so the first four taps are forgotten. If
    // they still counted, the first tap of the next loop would be the fifth and open the panel.
    world.RunFor(UICheatPanel::kSecretTapSeconds + 0.1);
    for (int i = 0; i < 4; ++i) cheats->SecretTap();
    EXPECT_FALSE(cheats->panel->activeSelf());
    cheats->SecretTap();
    EXPECT_TRUE(cheats->panel->activeSelf());

    auto feeder = std::make_unique<ui_test::InputFeeder>();
    // The plain pointer is taken before the move, since the feeder belongs to the app afterwards
    // and the test still has to queue a key.
    ui_test::InputFeeder* keys = feeder.get();
    world.app().AddSystem(std::move(feeder));
    keys->next.push_back([] { engine::Input::SetKey(engine::Key::F1, true); });
    world.Frame();
    // The taps left the panel shown, so this press hides it. Were the held key read as a new
    // press, the next frame would show it again.
    EXPECT_FALSE(cheats->panel->activeSelf());
    world.Frame();  // held down, it stays one press
    EXPECT_FALSE(cheats->panel->activeSelf());
    // Key state is set through static calls, so the key is let go here rather than left down for
    // whatever runs next.
    engine::Input::SetKey(engine::Key::F1, false);
}

}  // namespace
