#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/input/Input.h"
#include "engine/app/OffscreenGlContext.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"
#include "game/scene/GameScene.h"
#include "support/TestWorld.h"

using namespace engine;

// The demo scene builds and runs without an error line, and, where a GL context can be made,
// its picture after one second is written to ui-demo.png in the working folder (the build's
// tests/ folder under ctest) or to $CARCHASE_UI_DEMO_PNG.
TEST(UiDemoScene, RunsAndDrawsItsPicture) {
    testing_support::TestWorld world;
    game::RegisterScenes();
    SceneManager::LoadSceneNow(game::kUiDemoSceneIndex);
    world.RunFor(1.0);
    EXPECT_EQ(world.log().Count("Error"), 0);
    Joystick* joystick = world.scene().FindFirst<Joystick>();
    ASSERT_NE(joystick, nullptr);
    joystick->SetDirection({0.5f, 0.0f});
    world.Frame();
    bool shown = false;
    for (Text* t : world.scene().FindAll<Text>()) shown = shown || t->text == "Steer  x +0.50   y +0.00";
    EXPECT_TRUE(shown);

    // The win panel's button lies over the joystick's touch area and takes its presses.
    GameObject* next = world.scene().FindObject("Continue");
    ASSERT_NE(next, nullptr);
    Vector2 at = next->GetComponent<RectTransform>()->canvasPosition();
    Vector2 px = world.scene().FindFirst<Canvas>()->CanvasToScreen(at);
    EXPECT_EQ(world.scene().System<UiEventSystem>().PressTargetAt(px), next);

    std::string why;
    auto ctx = OffscreenGlContext::Create(Screen::width(), Screen::height(), &why);
    if (!ctx) GTEST_SKIP() << "no GL context here: " << why;
    ctx->Clear(0.1f, 0.1f, 0.1f);
    ctx->DrawUi(world.scene());
    const char* env = std::getenv("CARCHASE_UI_DEMO_PNG");
    std::string path = env && *env ? env : "ui-demo.png";
    EXPECT_TRUE(ctx->WritePng(path)) << path;
}
