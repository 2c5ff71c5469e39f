#pragma once
// A perspective camera looking along its transform's forward (+z), y up. The renderer draws
// through Camera::main(); projection is in window pixels with the origin at the bottom-left.
#include "engine/math/Bounds.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera : public Component {
public:
    float fieldOfView = 60.0f;     // vertical, degrees
    float nearClipPlane = 0.3f;    // m in front of the camera where drawing starts
    float farClipPlane = 1000.0f;  // m in front of the camera where drawing ends
    float aspectOverride = 0.0f;  // width / height; 0 follows the screen

    // The camera the game is seen through: the first one on an object tagged "MainCamera", else
    // the first camera of the active scene; none when there is none.
    static Camera* main();

    void OnEnable() override;
    void OnDisable() override;

    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    Matrix4 worldToCameraMatrix() const;
    Matrix4 projectionMatrix() const;
    Matrix4 worldToProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    // x, y in pixels (bottom-left origin), z the depth in world units in front of the camera.
    Vector3 WorldToScreenPoint(const Vector3& position) const;
    // 0..1 across the view instead of pixels.
    Vector3 WorldToViewportPoint(const Vector3& position) const;
    // The inverse of WorldToScreenPoint: the world point at depth z under the pixel (x, y).
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
};

}  // namespace engine
