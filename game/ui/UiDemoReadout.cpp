/*
 * Rewrites the two read-out texts from the live widgets on each LateUpdate; a pair with either
 * pointer unset is skipped.
 */
#include "game/ui/UiDemoReadout.h"

#include <cstdio>

#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

void UiDemoReadout::LateUpdate() {
    char buf[96];
    if (joystick && joystickText) {
        std::snprintf(buf, sizeof buf, "Steer  x %+.2f   y %+.2f", double(joystick->Horizontal()),
                      double(joystick->Vertical()));
        joystickText->text = buf;
    }
    if (slider && sliderText) {
        // Adding 0.5 before the cut to int rounds to the nearest percent: 0.456 gives 46, not 45.
        std::snprintf(buf, sizeof buf, "Volume %d %%", int(slider->value() * 100.0f + 0.5f));
        sliderText->text = buf;
    }
}

}  // namespace game
