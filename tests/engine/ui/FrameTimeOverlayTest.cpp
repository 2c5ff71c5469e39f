#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/FrameTimeOverlay.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// F3 shows the overlay, which reads the frame rate after half a second; F3 again hides it, and it
// takes its canvas with it when it goes.
TEST(FrameTimeOverlay, F3TogglesAReadingOfFramesPerSecond) {
    ui_test::UiWorld ui;
    auto* overlay = ui.world.Create("Frame Time")->AddComponent<FrameTimeOverlay>();
    GameObject* canvas = ui.world.scene().FindObject("Frame Time Overlay");
    ASSERT_NE(canvas, nullptr);
    ui.world.Frame();
    EXPECT_FALSE(canvas->activeSelf());
    ui.Key(Key::F3);
    EXPECT_TRUE(overlay->shown());
    EXPECT_TRUE(canvas->activeSelf());
    ui.world.Frames(40, 1.0 / 60.0);
    Text* label = canvas->GetComponentInChildren<Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text.substr(0, 7), "60 fps ") << label->text;
    ui.Key(Key::F3);
    EXPECT_FALSE(canvas->activeSelf());
    ui.world.scene().Destroy(&overlay->gameObject());
    ui.world.Frame();
    EXPECT_EQ(ui.world.scene().FindObject("Frame Time Overlay"), nullptr);
}

}  // namespace
