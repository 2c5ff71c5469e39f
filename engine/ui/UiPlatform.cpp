/*
 * Gives AttachUiRenderer an empty body, so calling it attaches nothing.
 */
#include "engine/ui/UiPlatform.h"

namespace engine {

void AttachUiRenderer(Application&) {}

}  // namespace engine
