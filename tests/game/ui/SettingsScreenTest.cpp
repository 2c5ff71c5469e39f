// The settings screen and its sliding switches: the knob's two places, what a change tells and
// stores, the taps that follow, and that neither start-up nor showing the stored values changes
// what is stored.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/services/Haptics.h"
#include "engine/services/RecordingHaptics.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextScale.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFixture.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/ComfortSettings.h"
#include "game/core/GameData.h"
#include "game/ui/SwitchToggle.h"
#include "game/ui/TextSizeSetting.h"
#include "game/ui/UISettingsScreen.h"

namespace {

using engine::Color;
using engine::HapticKind;
using engine::Vector2;
using game::SwitchToggle;

// The four colours all differ, so a mix-up of track and knob, or of on and off, fails a
// comparison.
const Color kTrackOff(0.3f, 0.3f, 0.3f, 1.0f);
const Color kKnobOff(0.8f, 0.8f, 0.8f, 1.0f);
const Color kTrackOn(0.0f, 1.0f, 0.0f, 1.0f);
const Color kKnobOn(1.0f, 1.0f, 1.0f, 1.0f);

class Settings : public ::testing::Test {
protected:
    void SetUp() override {
        // Haptics owns the recorder from here on; the plain pointer is for reading what was played
        // and is valid until TearDown resets the service.
        haptics = engine::Haptics::Install(std::make_unique<engine::RecordingHaptics>());
        engine::Scene::ConstructionScope scope(u.world.scene());
        data = u.world.Create("GameData")->AddComponent<game::GameData>();
        data->levelsInfo = {{10, 1, game::AreaType::Town}};
    }
    void TearDown() override { engine::Haptics::Reset(); }

    // A track with its knob at (-30, 0): the off place.
    SwitchToggle* MakeSwitch(const std::string& name, bool builtOn = false) {
        engine::Image* track =
            engine::UiBuilder::Panel(u.root(), name, Vector2(0.0f), Vector2(100.0f, 50.0f), kTrackOff);
        auto* toggle = track->gameObject().AddComponent<engine::Toggle>();
        // Set without notifying, so building a switch as on does not count as a change.
        toggle->SetIsOnWithoutNotify(builtOn);
        engine::Image* knob =
            engine::UiBuilder::Panel(track->transform(), "Knob", Vector2(-30.0f, 0.0f), Vector2(40.0f), kKnobOff);
        auto* s = track->gameObject().AddComponent<SwitchToggle>();
        // These fields are set after AddComponent, so callers keep a ConstructionScope open round
        // MakeSwitch; otherwise the switch could start up without its knob.
        s->uiHandleRectTransform = &knob->rectTransform();
        s->backgroundActiveColor = kTrackOn;
        s->handleActiveColor = kKnobOn;
        return s;
    }

    void MakeScreen(bool soundBuiltOn = false) {
        engine::Scene::ConstructionScope scope(u.world.scene());
        close = engine::UiBuilder::MakeButton(u.root(), "Close", "X", Vector2(400.0f, 800.0f), Vector2(100.0f),
                                              engine::Colors::white);
        background = u.root().gameObject().AddComponent<engine::Button>();
        haptic = MakeSwitch("Vibration");
        sound = MakeSwitch("Sound", soundBuiltOn);
        music = MakeSwitch("Music");
        soundSlider = engine::UiBuilder::MakeSlider(u.root(), "Sound Volume", Vector2(0.0f, -200.0f),
                                                    Vector2(400.0f, 40.0f), 0.0f, 1.0f, 1.0f);
        musicSlider = engine::UiBuilder::MakeSlider(u.root(), "Music Volume", Vector2(0.0f, -300.0f),
                                                    Vector2(400.0f, 40.0f), 0.0f, 1.0f, 1.0f);
        screen = u.root().gameObject().AddComponent<game::UISettingsScreen>();
        screen->closeButton = close;
        screen->backgroundButton = background;
        screen->hapticSwitchToggle = haptic;
        screen->soundSwitchToggle = sound;
        screen->musicSwitchToggle = music;
        screen->soundSlider = soundSlider;
        screen->musicSlider = musicSlider;
        pointSteer = MakeSwitch("Point to steer");
        lessMotion = MakeSwitch("Less motion");
        screen->pointSteerSwitchToggle = pointSteer;
        screen->lessMotionSwitchToggle = lessMotion;
        textSize = engine::UiBuilder::MakeButton(u.root(), "Text Size", "", Vector2(0.0f, -400.0f),
                                                 Vector2(250.0f, 80.0f), engine::Colors::white);
        screen->textSizeButton = textSize;
    }
    engine::Button* textSize = nullptr;

    SwitchToggle* pointSteer = nullptr;
    SwitchToggle* lessMotion = nullptr;

    static Vector2 Knob(const SwitchToggle* s) { return s->uiHandleRectTransform->anchoredPosition(); }
    static Color Track(const SwitchToggle* s) { return s->backgroundImage->color; }
    static Color KnobColor(const SwitchToggle* s) { return s->handleImage->color; }
    static void Flip(SwitchToggle* s) { s->toggle->SetIsOn(!s->toggle->isOn()); }  // what a click does
    // The number of taps since the recorder was made or last cleared.
    int Taps() const { return int(haptics->played.size()); }

    ui_test::UiWorld u;
    engine::RecordingHaptics* haptics = nullptr;
    game::GameData* data = nullptr;
    engine::Button* close = nullptr;
    engine::Button* background = nullptr;
    SwitchToggle *haptic = nullptr, *sound = nullptr, *music = nullptr;
    engine::Slider *soundSlider = nullptr, *musicSlider = nullptr;
    game::UISettingsScreen* screen = nullptr;
};

TEST_F(Settings, ASwitchSlidesToItsMirroredPlaceAndTellsEachChangeOnce) {
    SwitchToggle* s = nullptr;
    {
        engine::Scene::ConstructionScope scope(u.world.scene());
        s = MakeSwitch("Switch");
    }
    // The order of the reports is kept as well as their number, so a doubled or swapped one shows.
    std::vector<bool> told;
    s->OnToggleSwitch = [&](bool on) { told.push_back(on); };
    u.world.Frame();
    // The switch takes its off place from where the knob was built, and the on place is that
    // mirrored: -30 becomes 30.
    EXPECT_EQ(s->handlePosition, Vector2(-30.0f, 0.0f));

    Flip(s);
    // 0.2 seconds catches the knob under way, and the 0.5 after it bring the total to 0.7, by when
    // the slide has ended.
    u.world.RunFor(0.2);
    EXPECT_NE(Knob(s), Vector2(-30.0f, 0.0f));  // on its way
    u.world.RunFor(0.5);
    EXPECT_EQ(Knob(s), Vector2(30.0f, 0.0f));
    EXPECT_EQ(Track(s), kTrackOn);
    EXPECT_EQ(KnobColor(s), kKnobOn);

    Flip(s);
    u.world.RunFor(0.7);
    EXPECT_EQ(Knob(s), Vector2(-30.0f, 0.0f));
    EXPECT_EQ(Track(s), kTrackOff);
    EXPECT_EQ(KnobColor(s), kKnobOff);
    EXPECT_EQ(told, (std::vector<bool>{true, false}));

    // A receiver assigned later replaces the first.
    int second = 0;
    s->OnToggleSwitch = [&](bool) { ++second; };
    Flip(s);
    // The first receiver still has its two reports from before, so it did not hear the third flip.
    EXPECT_EQ(told.size(), 2u);
    EXPECT_EQ(second, 1);
}

// In the garage the game runs at a tenth of its speed; a switch still moves at once.
TEST_F(Settings, ASwitchMovesInRealTimeWhenTheGameIsSlowed) {
    SwitchToggle* s = nullptr;
    {
        engine::Scene::ConstructionScope scope(u.world.scene());
        s = MakeSwitch("Switch");
    }
    u.world.Frame();
    engine::Time::setTimeScale(0.1f);
    Flip(s);
    u.world.Frames(int(SwitchToggle::kTrackSeconds * 60.0f) + 2);  // a little over the track's fade, in real frames
    engine::Time::setTimeScale(1.0f);
    EXPECT_EQ(Knob(s), Vector2(30.0f, 0.0f));
    EXPECT_EQ(Track(s), kTrackOn);
}

// Sound off greys its volume slider (its fill and knob too); on again, it is live again.
TEST_F(Settings, AVolumeSliderIsLiveOnlyWhileItsSoundIsOn) {
    MakeScreen(true);
    u.world.Frame();
    screen->Open();
    const auto tintOf = [](engine::RectTransform* part) { return part->GetComponent<engine::Image>()->stateTint; };
    ASSERT_TRUE(soundSlider->fillRect && soundSlider->handleRect);
    EXPECT_TRUE(soundSlider->IsInteractable());
    Flip(sound);  // off
    EXPECT_FALSE(data->Sound());
    EXPECT_FALSE(soundSlider->IsInteractable());
    EXPECT_EQ(tintOf(soundSlider->fillRect), soundSlider->disabledColor);
    EXPECT_EQ(tintOf(soundSlider->handleRect), soundSlider->disabledColor);
    EXPECT_TRUE(musicSlider->IsInteractable());
    Flip(sound);  // on again
    EXPECT_TRUE(soundSlider->IsInteractable());
    EXPECT_EQ(tintOf(soundSlider->fillRect), engine::Colors::white);
}

TEST_F(Settings, StartUpTakesTheLookOnlyAndNeverOverwritesAStoredOff) {
    // Stored before the screen exists, so a start-up that reported the switch's built state would
    // overwrite it with on.
    data->SetSound(false);
    MakeScreen(/*soundBuiltOn=*/true);
    // 0.7 seconds is long enough for a whole slide, so a late report at its end would be caught
    // too.
    u.world.RunFor(0.7);
    EXPECT_FALSE(data->Sound());
    EXPECT_EQ(Taps(), 0);
    EXPECT_EQ(Knob(sound), Vector2(30.0f, 0.0f));  // it shows what it was built as

    screen->Open();  // the stored off, at once
    EXPECT_FALSE(sound->toggle->isOn());
    // No frame runs between Open and this check, so the knob must have jumped and not begun to
    // slide.
    EXPECT_EQ(Knob(sound), Vector2(-30.0f, 0.0f));
    EXPECT_EQ(Track(sound), kTrackOff);
    EXPECT_FALSE(data->Sound());
}

TEST_F(Settings, OpenSnapsTheControlsToTheStoredValuesAndStoresOnlyWhatDiffered) {
    MakeScreen();
    u.world.Frame();
    // Stored: vibration and music on (the defaults), sound off; the switches all show off.
    ASSERT_TRUE(data->Vibration());
    data->SetSound(false);
    data->SetSoundVolume(0.25f);
    data->SetMusicVolume(0.75f);
    int told = 0;
    auto previous = sound->OnToggleSwitch;
    sound->OnToggleSwitch = [&](bool on) {
        ++told;
        previous(on);
    };

    screen->Open();
    EXPECT_EQ(told, 0);  // sound already showed off: no change, no tap
    // Vibration and music changed: each stored its own value again and tapped.
    EXPECT_EQ(haptics->played, (std::vector<HapticKind>(2, HapticKind::LightImpact)));
    EXPECT_TRUE(data->Vibration());
    EXPECT_TRUE(data->Music());
    for (SwitchToggle* s : {haptic, music}) {
        EXPECT_EQ(Knob(s), Vector2(30.0f, 0.0f)) << s->name();  // snapped, not sliding
        EXPECT_EQ(Track(s), kTrackOn);
    }
    EXPECT_FLOAT_EQ(soundSlider->value(), 0.25f);
    EXPECT_FLOAT_EQ(musicSlider->value(), 0.75f);
    // The sound is off: its slider is greyed and takes no presses; the music's is live.
    EXPECT_FALSE(soundSlider->IsInteractable());
    EXPECT_TRUE(musicSlider->IsInteractable());
    u.world.RunFor(0.7);
    EXPECT_EQ(Knob(music), Vector2(30.0f, 0.0f));

    haptics->played.clear();
    screen->Open();  // everything shows the stored values now
    EXPECT_TRUE(haptics->played.empty());
}

TEST_F(Settings, SwitchingStoresAndTapsOnlyWhileVibrationIsOn) {
    MakeScreen();
    u.world.Frame();
    screen->Open();
    // Open has turned the switches on to match the stored values and tapped while doing so. Those
    // taps are dropped, and each first flip below switches something off.
    haptics->played.clear();
    // Vibration off: no tap; sound and music changes then tap nothing either.
    Flip(haptic);
    EXPECT_FALSE(data->Vibration());
    Flip(sound);
    Flip(music);
    EXPECT_FALSE(data->Sound());
    EXPECT_FALSE(data->Music());
    // Even the flip that turns vibration off is silent, so the new value is already in force when
    // the tap is decided.
    EXPECT_EQ(Taps(), 0);
    // Vibration on: a tap for it, and one for each change after.
    Flip(haptic);
    // For the same reason, turning vibration back on taps at once.
    EXPECT_EQ(Taps(), 1);
    Flip(sound);
    Flip(music);
    EXPECT_TRUE(data->Sound());
    EXPECT_TRUE(data->Music());
    EXPECT_EQ(haptics->played, (std::vector<HapticKind>(3, HapticKind::LightImpact)));

    // The sliders store their value directly on a change, with no closing of the screen needed.
    soundSlider->SetValue(0.4f);
    musicSlider->SetValue(0.6f);
    EXPECT_FLOAT_EQ(data->SoundVolume(), 0.4f);
    EXPECT_FLOAT_EQ(data->MusicVolume(), 0.6f);
}

TEST_F(Settings, CloseBackgroundAndEscapeCloseKeepingTheScenesListeners) {
    int hidden = 0, stale = 0;
    {
        // This outer scope keeps start-up waiting past the end of MakeScreen, so the listeners
        // below are on the buttons before the screen adds its own. Added later, the stale one
        // would not be there to replace.
        engine::Scene::ConstructionScope scope(u.world.scene());
        MakeScreen();
        // Persistent listeners stand for those set up in the scene, and they must survive the
        // screen's wiring. Both buttons raise the same counter.
        close->onClick.AddPersistentListener([&] { ++hidden; });
        background->onClick.AddPersistentListener([&] { ++hidden; });
        close->onClick.AddListener([&] { ++stale; });  // replaced when the screen is created
    }
    u.world.Frame();
    close->Press();
    background->Press();
    EXPECT_EQ(hidden, 2);
    u.Key(engine::Key::Escape);
    // Escape adds exactly one, 2 to 3, so it closes through one button's listeners and not through
    // both.
    EXPECT_EQ(hidden, 3);
    EXPECT_EQ(stale, 0);
}

// The Controls part: its switches show the stored comfort choices when the screen opens and
// store a change in the preferences at once.
TEST_F(Settings, TheControlsSwitchesShowAndStoreTheComfortChoices) {
    game::ComfortSettings::SetReduceMotion(true);
    MakeScreen();
    u.world.Frame();
    screen->Open();
    EXPECT_FALSE(pointSteer->toggle->isOn());
    EXPECT_TRUE(lessMotion->toggle->isOn());
    Flip(pointSteer);
    Flip(lessMotion);
    EXPECT_EQ(game::ComfortSettings::steering(), game::ComfortSettings::Steering::PointToSteer);
    EXPECT_FALSE(game::ComfortSettings::reduceMotion());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(game::ComfortSettings::kSteeringKey, -1), 1);

    // The stick's home goes round: under the thumb, the left corner, the right, the thumb again.
    for (auto side : {game::ComfortSettings::StickSide::Left, game::ComfortSettings::StickSide::Right,
                      game::ComfortSettings::StickSide::Floating}) {
        screen->NextStickSide();
        EXPECT_EQ(game::ComfortSettings::stickSide(), side);
    }
}

// The text size goes round 100, 125, 150 %, shows on its button, and the scene's words take it
// from the next frame.
TEST_F(Settings, TheTextSizeGoesRoundAndTheScenesWordsTakeItAtOnce) {
    MakeScreen();
    {
        engine::Scene::ConstructionScope scope(u.world.scene());
        u.root().gameObject().AddComponent<game::TextSizeSetting>();
    }
    u.world.Frame();
    screen->Open();
    auto* label = textSize->GetComponentInChildren<engine::Text>();
    EXPECT_EQ(label->text, "100 %");
    auto& scale = u.world.scene().System<engine::TextScale>();
    EXPECT_FLOAT_EQ(scale.factor, 1.0f);
    for (int expected : {125, 150, 100, 125}) {
        textSize->Press();
        EXPECT_EQ(game::ComfortSettings::textSize(), expected);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(game::ComfortSettings::kTextSizeKey, -1), expected);
        EXPECT_EQ(label->text, std::to_string(expected) + " %");
        u.world.Frame();
        EXPECT_FLOAT_EQ(scale.factor, float(expected) / 100.0f);
    }
}

}  // namespace
