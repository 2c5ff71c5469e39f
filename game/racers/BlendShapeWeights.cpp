/*
 * Stores the weights in a list that grows on demand, so reading beyond its end gives 0.
 */
#include "game/racers/BlendShapeWeights.h"

#include <stdexcept>

namespace game {

float BlendShapeWeights::GetBlendShapeWeight(int index) const {
    if (index < 0 || size_t(index) >= weights_.size()) return 0.0f;
    return weights_[size_t(index)];
}

void BlendShapeWeights::SetBlendShapeWeight(int index, float percent) {
    if (index < 0) throw std::out_of_range("BlendShapeWeights : negative blend shape index");
    // Setting index 3 on an empty list makes four entries, the first three 0.
    if (size_t(index) >= weights_.size()) weights_.resize(size_t(index) + 1, 0.0f);
    weights_[size_t(index)] = percent;
}

}  // namespace game
