/*
 * Reaches the other collider's object and transform through `collider`, giving null while no
 * collider is set.
 */
#include "engine/physics/Collision.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

namespace engine {

GameObject* Collision::gameObject() const {
    return collider ? &collider->gameObject() : nullptr;
}
Transform* Collision::transform() const {
    return collider ? &collider->transform() : nullptr;
}

}  // namespace engine
