#pragma once
// The frame-time overlay: F3 shows or hides, along the top edge, the frames per second and
// what a frame costs the main thread (CPU ms, the driver's submission on this thread included),
// averaged over half a second. It builds its own canvas, drawn over everything else.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Text;

class FrameTimeOverlay : public Component {
public:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    bool shown() const { return shown_; }
    void SetShown(bool shown);

private:
    Ref<GameObject> canvas_;
    Ref<Text> label_;
    bool shown_ = false;
    int frames_ = 0;
    double seconds_ = 0.0;
    double cpuSeconds_ = 0.0;
};

}  // namespace engine
