/*
 * Sums frames, elapsed time and CPU time while shown, and turns them into a new reading each time
 * half a second has gathered. Awake builds the canvas hidden and keeps references to it and its
 * label; Update handles the toggle key, then counts. SetShown clears the sums, so a reading never
 * mixes in frames from an earlier showing, and OnDestroy removes the canvas.
 */
#include "engine/ui/FrameTimeOverlay.h"

#include <cstdio>

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/time/FramePacer.h"
#include "engine/time/Time.h"
#include "engine/ui/LayoutLayer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace engine {

namespace {
constexpr double kWindow = 0.5;  // s of frames averaged into one reading
constexpr int kSortingOrder = 1000;
}  // namespace

void FrameTimeOverlay::Awake() {
    GameObject* canvas = UiBuilder::Canvas(scene(), "Frame Time Overlay", kSortingOrder);
    // Along the very top edge, above the pills and bars the game keeps there.
    Text* label = UiBuilder::Label(canvas->transform(), "Frame Time", "", 26.0f, Vector2(0.0f, -20.0f),
                                   Vector2(520.0f, 34.0f), Colors::white, Vector2(0.5f, 1.0f));
    label->alignment = TextAnchor::MiddleCenter;
    auto* layer = canvas->AddComponent<LayoutLayer>();
    layer->why = "the frame times over the splash and the panels, clear of the HUD";
    layer->panelsOnly = true;
    label->outline = true;
    // Matches shown_, which starts false.
    canvas->SetActive(false);
    canvas_ = canvas;
    label_ = label;
}

void FrameTimeOverlay::SetShown(bool shown) {
    shown_ = shown;
    frames_ = 0;
    seconds_ = cpuSeconds_ = 0.0;
    if (GameObject* canvas = canvas_.Get()) canvas->SetActive(shown);
    if (Text* label = label_.Get(); label && shown) label->SetText("-- fps");
}

void FrameTimeOverlay::Update() {
    if (Input::GetKeyDown(Key::F3)) SetShown(!shown_);
    if (!shown_) return;
    ++frames_;
    seconds_ += Time::unscaledDeltaTime();
    cpuSeconds_ += FramePacer::lastFrameCpuSeconds();
    if (seconds_ < kWindow) return;
    char line[64];
    // seconds_ is at least kWindow and frames_ at least 1 here, so neither division meets zero. 30
    // frames over 0.5 s with 0.15 s of CPU time read "60 fps  5.00 ms".
    std::snprintf(line, sizeof line, "%.0f fps  %.2f ms", double(frames_) / seconds_,
                  cpuSeconds_ * 1000.0 / double(frames_));
    if (Text* label = label_.Get()) label->SetText(line);
    frames_ = 0;
    seconds_ = cpuSeconds_ = 0.0;
}

void FrameTimeOverlay::OnDestroy() {
    if (GameObject* canvas = canvas_.Get()) scene().Destroy(canvas);
}

}  // namespace engine
