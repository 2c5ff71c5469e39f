/*
 * Drives the interface from test code, one frame per simulated input. UiWorld's input methods
 * queue a closure on InputFeeder and run a frame, in which BeginFrame pushes the event into Input,
 * so a test can check the result as soon as the call returns. Screen size and Input are reached
 * through static calls, so they are not private to one UiWorld.
 */
#pragma once
// A small interface on a 1080 x 1920 window (one canvas unit per pixel) and a feeder that hands
// the next frame its pointer events, keys and typed text, as the window backend would.
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/AppSystem.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiEventSystem.h"
#include "support/TestWorld.h"

namespace ui_test {

class InputFeeder : public engine::AppSystem {
public:
    std::vector<std::function<void()>> next;
    void BeginFrame() override {
        // Taken out before running, so a closure that queues another adds it for the following
        // frame instead of growing the vector being walked.
        auto pending = std::move(next);
        next.clear();
        for (auto& f : pending) f();
    }
};

struct UiWorld {
    testing_support::TestWorld world;
    InputFeeder* feeder = nullptr;
    engine::GameObject* canvas = nullptr;

    UiWorld() {
        engine::Screen::SetSize(1080, 1920);
        auto f = std::make_unique<InputFeeder>();
        // Kept before the move below empties f; the app system list takes ownership.
        feeder = f.get();
        world.app().AddSystem(std::move(f));
        canvas = engine::UiBuilder::Canvas(world.scene(), "Canvas");
    }
    ~UiWorld() { engine::Screen::SetSize(540, 960); }
    engine::Transform& root() { return canvas->transform(); }

    // Canvas point (origin at the centre) -> window pixel.
    static engine::Vector2 Px(float x, float y) { return {x + 540.0f, y + 960.0f}; }
    // Canvas point (150, 0) goes in as window pixel (690, 960).
    void Pointer(engine::PointerEvent::Type type, engine::Vector2 canvasPoint, int id = 0) {
        engine::PointerEvent e;
        e.type = type;
        e.id = id;
        e.position = Px(canvasPoint.x, canvasPoint.y);
        feeder->next.push_back([e] { engine::Input::PushPointer(e); });
        world.Frame();
    }
    void Down(engine::Vector2 p, int id = 0) { Pointer(engine::PointerEvent::Type::Down, p, id); }
    void Move(engine::Vector2 p, int id = 0) { Pointer(engine::PointerEvent::Type::Move, p, id); }
    void Up(engine::Vector2 p, int id = 0) { Pointer(engine::PointerEvent::Type::Up, p, id); }
    void Tap(engine::Vector2 p) {
        Down(p);
        Up(p);
    }
    void Type(const std::string& text) {
        feeder->next.push_back([text] { engine::Input::AppendText(text); });
        world.Frame();
    }
    // Released right after the frame, so a second call with the same key is a new press.
    void Key(engine::Key key) {
        feeder->next.push_back([key] { engine::Input::SetKey(key, true); });
        world.Frame();
        engine::Input::SetKey(key, false);
    }
};

}  // namespace ui_test
