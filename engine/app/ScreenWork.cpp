/*
 * Reports done at once outside headless mode; a headless run depends on asked_.
 */
#include "engine/app/ScreenWork.h"

#include "engine/app/Application.h"

namespace engine {

bool ScreenWork::done() {
    return asked_ || !Application::isHeadless();
}

}  // namespace engine
