/*
 * Turns a false result from polling the window into Application::Quit.
 */
#include "engine/app/WindowSystem.h"

#include "engine/app/Application.h"

namespace engine {

void WindowSystem::BeginFrame() {
    if (!window_->PollEvents()) Application::Quit();
}

}  // namespace engine
