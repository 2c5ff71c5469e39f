#pragma once
// Polls the window at the start of every frame; closing the window ends the run.
#include <memory>

#include "engine/scene/AppSystem.h"
#include "engine/platform/Window.h"

namespace engine {

class WindowSystem : public AppSystem {
public:
    explicit WindowSystem(std::shared_ptr<Window> window) : window_(std::move(window)) {}
    int Order() const override { return -100; }
    void BeginFrame() override;
    Window& window() { return *window_; }

private:
    std::shared_ptr<Window> window_;
};

}  // namespace engine
