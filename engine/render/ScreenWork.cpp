/*
 * Answers yes in a window, and headless only when asked.
 */
#include "engine/render/ScreenWork.h"

namespace engine {

bool ScreenWork::done() {
    return asked_ || !headless_;
}

}  // namespace engine
