/*
 * Links a component to its object and scene, passing on lookups, enable changes and routine calls.
 * SetEnabled records the wish, and the scene calls the hook that is due. gameObject_ is null until
 * the component is attached, so what reaches through it must not run from a constructor.
 */
#include "engine/scene/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/log/Debug.h"
#include "engine/scene/Scene.h"

namespace engine {

Transform& Component::transform() const {
    return gameObject_->transform();
}
Scene& Component::scene() const {
    return gameObject_->scene();
}
const std::string& Component::name() const {
    return gameObject_->name();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    scene().Refresh(this);
}

bool Component::isActiveAndEnabled() const {
    // Set before OnEnable runs and cleared before OnDisable, so it reads true inside the first and
    // false inside the second.
    return enableDelivered_;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!gameObject_->activeInHierarchy() || IsDestroying()) {
        Debug::LogWarning(Format("Routine of {0} not started: the object is inactive", DescribeComponent(this)));
        return {};
    }
    return scene().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    scene().routines().Stop(handle);
}
void Component::StopAllRoutines() {
    scene().routines().StopAll(this);
}

std::string Component::ClassName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string full = status == 0 && demangled ? demangled.get() : mangled;
    // Drop namespaces, keep template arguments readable.
    size_t angle = full.find('<');
    // Searching back from the '<' passes over any '::' in the template arguments: in
    // engine::Pool<game::Car> the '<' is at 12, the match at 6, and Pool<game::Car> remains.
    size_t cut = full.rfind("::", angle == std::string::npos ? std::string::npos : angle);
    return cut == std::string::npos ? full : full.substr(cut + 2);
}

bool Component::RoutinesMayRun() const {
    return !IsDestroying() && gameObject().activeInHierarchy();
}

std::string Component::RoutineOwnerName() const {
    return DescribeComponent(this);
}

std::string DescribeComponent(const Component* c) {
    if (!c) return "a removed component";
    return c->ClassName() + " on '" + c->name() + "'";
}

}  // namespace engine
