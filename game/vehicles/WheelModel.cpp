#include "game/vehicles/WheelModel.h"

#include "engine/render/ScreenWork.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Transform.h"

namespace game {

void WheelModel::LateUpdate() {
    // Only the picture shows the wheel's mesh: a run without a window leaves it where it is.
    if (!wheel || !engine::ScreenWork::done()) return;
    engine::Vector3 position;
    engine::Quaternion rotation;
    if (transform().parent() == &wheel->transform()) {
        wheel->GetLocalPose(position, rotation);
        transform().SetLocalPosition(position);
        transform().SetLocalRotation(rotation);
        return;
    }
    wheel->GetWorldPose(position, rotation);
    transform().SetPositionAndRotation(position, rotation);
}

}  // namespace game
