/*
 * Keeps canvases in the order they were added; adding one twice or removing an absent one changes
 * nothing.
 */
#include "engine/ui/CanvasRegistry.h"

#include <algorithm>

namespace engine {

void CanvasRegistry::Add(Canvas* canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void CanvasRegistry::Remove(Canvas* canvas) {
    auto it = std::find(canvases_.begin(), canvases_.end(), canvas);
    if (it != canvases_.end()) canvases_.erase(it);
}

}  // namespace engine
