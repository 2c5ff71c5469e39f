#pragma once
// What the two kinds of animator entry share: the element they animate and where it stood
// (local position, Euler angles and scale) when the entry was initialised.
#include "engine/math/Vector.h"

namespace engine {
class RectTransform;
}

namespace game {

class UIAnimatorEntry {
public:
    engine::RectTransform* rectTransform = nullptr;

    // Records the element's rest placement.
    void Initialize();

    engine::Vector3 OriginPosition() const { return originPosition; }
    engine::Vector3 OriginEulers() const { return originEulers; }
    engine::Vector3 OriginScale() const { return originScale; }

protected:
    // `className` names the entry in the error thrown when rectTransform is not set.
    explicit UIAnimatorEntry(const char* className) : className_(className) {}
    engine::RectTransform& Element() const;

    engine::Vector3 originPosition{0.0f};
    engine::Vector3 originEulers{0.0f};
    engine::Vector3 originScale{1.0f};

private:
    const char* className_;
};

}  // namespace game
