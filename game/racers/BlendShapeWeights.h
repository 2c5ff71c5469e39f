#pragma once
// The blend-shape weights of a racer model's deformable body, in percent (0 intact .. 100 fully
// crumpled for the damage shape at index 0). The renderer's skinned mesh reads them from here.
#include <vector>

#include "engine/scene/Component.h"

namespace game {

class BlendShapeWeights : public engine::Component {
public:
    // Reads 0 for a shape that was never set.
    float GetBlendShapeWeight(int index) const;
    // Throws std::out_of_range for a negative index.
    void SetBlendShapeWeight(int index, float percent);

private:
    std::vector<float> weights_;
};

}  // namespace game
