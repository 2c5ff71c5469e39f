/*
 * Derives world placement from local placement on demand and keeps the parent and child links.
 * Setters store local values and call MarkDirty, which flags the subtree; the next read of the
 * world matrix or rotation goes through Recompute, which brings the ancestors up to date first.
 * World setters convert through the parent, then store local values too. The flag rests on one
 * rule: below a dirty transform nothing is clean.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

Transform::~Transform() = default;

// Counts even when already dirty, so a second move with no read in between still shows in
// changeCount().
void Transform::MarkDirty() {
    ++changes_;
    if (watchedBelow_ > 0) ++watchedChanges_;
    MarkSubtreeDirty();
}

void Transform::MarkSubtreeDirty() {
    if (dirty_) return;
    dirty_ = true;
    for (Transform* c : children_) c->MarkSubtreeDirty();
}

unsigned long Transform::changeCount() const {
    unsigned long n = 0;
    for (const Transform* t = this; t; t = t->parent_) n += t->changes_;
    return n;
}

// The early return keeps a repeated call from counting this transform twice in its ancestors.
void Transform::Watch() const {
    if (watched_) return;
    watched_ = true;
    for (const Transform* t = this; t; t = t->parent_) ++t->watchedBelow_;
}

void Transform::Recompute() const {
    if (!dirty_) return;
    Matrix4 local = glm::translate(Matrix4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(Matrix4(1.0f), localScale_);
    if (parent_) {
        world_ = parent_->localToWorldMatrix() * local;
        // Composed from quaternions, not taken from the matrix, whose axes also carry scale;
        // normalizing keeps rounding error from building up down the chain.
        worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = glm::normalize(q);
    MarkDirty();
}
void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkDirty();
}

const Matrix4& Transform::localToWorldMatrix() const {
    Recompute();
    return world_;
}
Matrix4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vector3 Transform::position() const {
    return Vector3(localToWorldMatrix()[3]);
}
Quaternion Transform::rotation() const {
    Recompute();
    return worldRotation_;
}
// Multiplies scales axis by axis and ignores rotation, so below a rotated parent with uneven scale
// it only approximates what the matrix does.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
    return s;
}

void Transform::SetPosition(const Vector3& p) {
    localPosition_ = parent_ ? Vector3(parent_->worldToLocalMatrix() * Vector4(p, 1.0f)) : p;
    MarkDirty();
}
void Transform::SetRotation(const Quaternion& q) {
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
    MarkDirty();
}
// Both at once, as the physics write-back sets every moving body each step: one walk below.
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    if (parent_) {
        localPosition_ = Vector3(parent_->worldToLocalMatrix() * Vector4(p, 1.0f));
        localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * q);
    } else {
        localPosition_ = p;
        localRotation_ = glm::normalize(q);
    }
    MarkDirty();
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    // w = 1 lets the translation apply; the vector versions below pass 0, which leaves rotation
    // and scale.
    return Vector3(localToWorldMatrix() * Vector4(p, 1.0f));
}
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(worldToLocalMatrix() * Vector4(p, 1.0f));
}
Vector3 Transform::TransformVector(const Vector3& v) const {
    return Vector3(localToWorldMatrix() * Vector4(v, 0.0f));
}
Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    return Vector3(worldToLocalMatrix() * Vector4(v, 0.0f));
}

void Transform::Translate(const Vector3& d, Space relativeTo) {
    // TransformDirection leaves scale out, so a Self move of 2 covers 2 world units even under a
    // scaled parent.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(d) : d));
}
// Multiplying q on the right turns about the object's own axes; on the left of the world rotation,
// about the world's.
void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
    Quaternion q = Quat::Euler(eulers);
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}
void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
    Quaternion q = Quat::AngleAxis(degrees, axis);
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}
void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion q = Quat::AngleAxis(degrees, axis);
    // Turns the offset from the pivot: with the pivot at x = 1 and this at x = 3, 180 degrees
    // about y takes offset 2 to -2, so x becomes -1.
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}
void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 d = target - position();
    if (glm::dot(d, d) > 1e-12f) SetRotation(Quat::LookRotation(d, worldUp));
}

// A null parent makes this a root. The current parent, this transform itself or one of its
// descendants is ignored without any change.
void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (Transform* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // Read while the old parent is still linked, since world values are derived through it.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    // The count must not come back to a value it had under the old parent.
    const unsigned long changed = changeCount();
    // Every ancestor's count includes this whole subtree, so the subtree's total moves from the
    // old chain to the new one.
    for (Transform* p = parent_; p; p = p->parent_) p->watchedBelow_ -= watchedBelow_;
    for (Transform* p = newParent; p; p = p->parent_) p->watchedBelow_ += watchedBelow_;
    auto& roots = gameObject().scene().roots_;
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    } else {
        roots.erase(std::remove(roots.begin(), roots.end(), &gameObject()), roots.end());
    }
    parent_ = newParent;
    if (parent_)
        parent_->children_.push_back(this);
    else
        roots.push_back(&gameObject());
    // With 2 changes here and 5 on the old parent the count was 7. Under a new parent at 1,
    // starting from 7 gives at least 9 after MarkDirty; keeping 2 would give 4 and could later
    // reach 7 again.
    changes_ = changed;
    if (worldPositionStays) {
        if (parent_) {
            Vector3 ps = parent_->lossyScale();
            // World scale 6 under a parent scale of 2 gives local 3. Where the parent's is 0, the
            // axis takes the world value instead of dividing.
            localScale_ =
                Vector3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z);
        } else {
            localScale_ = ws;
        }
        dirty_ = false;  // force a clean recompute below
        MarkDirty();
        SetRotation(wr);
        SetPosition(wp);
    } else {
        dirty_ = false;
        MarkDirty();
    }
    gameObject().RefreshActivation();
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return gameObject().scene().RootIndex(&gameObject());
    auto& sib = parent_->children_;
    return int(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

// The index applies to the list after this one is taken out: in a, b, c, moving a to 1 gives b, a,
// c. Values out of range go to the nearest end, which SetAsLastSibling relies on; roots are left
// as they are.
void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    index = std::clamp(index, 0, int(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(int(parent_->children_.size()));
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// Takes one name per level: "a/b" finds child a, then b below it. The first match in sibling order
// is final, so if two children are named a and just the second has a b, the result is null.
Transform* Transform::Find(const std::string& path) const {
    const Transform* t = this;
    size_t start = 0;
    while (t && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* c : t->children_)
            if (c->gameObject().name() == part) {
                next = c;
                break;
            }
        t = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(t == this ? nullptr : t);
}

// The walk starts at this transform, so it counts as a child of itself; a null argument gives
// false.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

}  // namespace engine
