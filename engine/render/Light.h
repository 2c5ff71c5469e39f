#pragma once
// The sun: a directional light shining along its object's forward axis.
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

class Light : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    Vector3 color{1.0f, 0.95f, 0.85f};
    float intensity = 1.0f;
};

}  // namespace engine
