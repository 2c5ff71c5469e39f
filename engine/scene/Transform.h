#pragma once
// Placement of an object: local position, rotation and scale relative to its parent, and the
// ordered list of its children. World placement is derived and cached until something moves.
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

enum class Space { World, Self };

class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override;

    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const { return Quat::EulerAngles(localRotation_); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quat::Euler(e)); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    Vector3 eulerAngles() const { return Quat::EulerAngles(rotation()); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quat::Euler(e)); }

    Vector3 forward() const { return rotation() * Vec3::forward; }
    Vector3 right() const { return rotation() * Vec3::right; }
    Vector3 up() const { return rotation() * Vec3::up; }
    void SetForward(const Vector3& f) { SetRotation(Quat::LookRotation(f)); }

    const Matrix4& localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

    void Translate(const Vector3& delta, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vec3::up);

    Transform* parent() const { return parent_; }
    // Keeps the world placement when worldPositionStays, else keeps the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return int(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(size_t(index)); }
    const std::vector<Transform*>& children() const { return children_; }
    // Room for `count` children in all, for an object that takes children in during play (a
    // wheel its skid trail) without growing its list then.
    void ReserveChildren(size_t count) { children_.reserve(count); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform* root();
    // A direct child by name, or a path "a/b/c" down the hierarchy; none when not found.
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform* other) const;

    // Grows whenever the world placement of this transform may have changed: its own changes
    // plus its parents', so a move of a car need not visit every wheel and lamp below it to say so.
    unsigned long changeCount() const;
    // Watched transforms (those of static scenery colliders) share one count of their changes, so
    // that the physics world need not look at hundreds of them every step to find none moved.
    void Watch() const;
    static unsigned long watchedChanges() { return watchedChanges_; }

private:
    friend class Scene;
    void MarkDirty();
    // Below a dirty transform everything is dirty already, so the walk stops there.
    void MarkSubtreeDirty();
    void Recompute() const;

    Vector3 localPosition_{0.0f};
    Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    unsigned long changes_ = 0;  // this transform's own part of changeCount()
    mutable bool watched_ = false;
    mutable int watchedBelow_ = 0;  // watched transforms here and below
    static inline unsigned long watchedChanges_ = 0;

    mutable bool dirty_ = true;
    mutable Matrix4 world_{1.0f};
    mutable Quaternion worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
