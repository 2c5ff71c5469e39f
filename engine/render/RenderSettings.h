#pragma once
// The scene's sky, fog and ambient light; the renderer reads the first one in the scene.
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

class RenderSettings : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    Vector3 skyTop{0.32f, 0.55f, 0.88f};
    Vector3 skyHorizon{0.78f, 0.87f, 0.95f};
    Vector3 ambientSky{0.50f, 0.56f, 0.66f};
    Vector3 ambientGround{0.30f, 0.27f, 0.24f};
    bool fog = true;
    Vector3 fogColor{0.74f, 0.83f, 0.92f};
    float fogStartDistance = 60.0f;  // m
    float fogEndDistance = 220.0f;   // m
};

}  // namespace engine
