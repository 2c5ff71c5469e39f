#pragma once
// Base of everything that lives in a scene (objects and components). Each one carries a shared
// life token that reads false once it is freed, which is what lets a Ref<T> outlive its target.
#include <memory>

#include "engine/event/LifeToken.h"

namespace engine {

class Object {
public:
    Object() : life_(std::make_shared<LifeToken>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { life_->alive = false; }

    const std::shared_ptr<LifeToken>& Life() const { return life_; }
    // True from the moment Destroy is asked for until the object is freed at the end of the frame.
    bool IsDestroying() const { return destroying_; }

protected:
    friend class Scene;
    friend class GameObject;
    bool destroying_ = false;

private:
    std::shared_ptr<LifeToken> life_;
};

}  // namespace engine
