/*
 * Keeps a per-scene list of enabled cameras and does the maths between world space and the window.
 * Enabling and disabling a camera edits the list, and the main-camera lookup reads it from the
 * active scene. World points go through the view and projection matrices to viewport fractions,
 * then to pixels; the way back is worked out directly from the field of view and the camera's
 * pose.
 */
#include "engine/camera/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneSystem.h"

namespace engine {

namespace {
// The scene's enabled cameras, in the order they were enabled, so Camera::main never searches
// the whole scene.
class CameraRegistry : public SceneSystem {
public:
    explicit CameraRegistry(Scene&) {}
    std::vector<Camera*> cameras;
};
}  // namespace

void Camera::OnEnable() {
    std::vector<Camera*>& cameras = scene().System<CameraRegistry>().cameras;
    if (std::find(cameras.begin(), cameras.end(), this) == cameras.end()) cameras.push_back(this);
}
void Camera::OnDisable() {
    CameraRegistry* r = scene().FindSystem<CameraRegistry>();
    if (!r) return;
    if (auto it = std::find(r->cameras.begin(), r->cameras.end(), this); it != r->cameras.end()) r->cameras.erase(it);
}

Camera* Camera::main() {
    Scene* scene = SceneManager::GetActiveScene();
    if (!scene) return nullptr;
    CameraRegistry* registry = scene->FindSystem<CameraRegistry>();
    if (!registry) return nullptr;
    Camera* first = nullptr;
    for (Camera* c : registry->cameras) {
        if (!c->enabled()) continue;
        // A tagged camera wins at once, wherever it stands in the list; an untagged one is only
        // remembered as the fallback.
        if (c->gameObject().tag() == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

float Camera::aspect() const {
    if (aspectOverride > 0.0f) return aspectOverride;
    // A 540 by 960 screen gives 0.5625; a height of zero gives 1 instead of a division by zero.
    return Screen::height() > 0 ? float(Screen::width()) / float(Screen::height()) : 1.0f;
}
int Camera::pixelWidth() const {
    return Screen::width();
}
int Camera::pixelHeight() const {
    return Screen::height();
}

Matrix4 Camera::worldToCameraMatrix() const {
    // Position and rotation only: a scaled camera object does not stretch the view.
    Matrix4 world = glm::translate(Matrix4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
    return glm::inverse(world);
}

Matrix4 Camera::projectionMatrix() const {
    // Left-handed: the camera looks down +z; depth -1..1 as OpenGL and GLES clip it.
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& position) const {
    Vector4 clip = worldToProjectionMatrix() * Vector4(position, 1.0f);
    float w = clip.w;
    // Keeps the divide finite for a point level with the camera, while keeping the sign of w.
    // Behind the camera w is negative, which mirrors x and y, so callers must check that the
    // returned depth is positive.
    if (std::abs(w) < 1e-7f) w = w < 0 ? -1e-7f : 1e-7f;
    Vector3 ndc = Vector3(clip) / w;
    float depth = (worldToCameraMatrix() * Vector4(position, 1.0f)).z;
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, depth};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& position) const {
    Vector3 v = WorldToViewportPoint(position);
    return {v.x * float(pixelWidth()), v.y * float(pixelHeight()), v.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    float nx = screen.x / float(pixelWidth()) * 2.0f - 1.0f;
    float ny = screen.y / float(pixelHeight()) * 2.0f - 1.0f;
    float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    // Depth is measured along the forward axis, not along the ray. At 60 degrees and depth 10, the
    // top edge (ny = 1) lies 0.577 * 10 = 5.77 units up.
    Vector3 local(nx * tanHalf * aspect() * screen.z, ny * tanHalf * screen.z, screen.z);
    return transform().position() + transform().rotation() * local;
}

}  // namespace engine
