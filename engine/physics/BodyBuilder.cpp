/*
 * Turns the scene's colliders and bodies into Bullet objects and carries poses both ways between
 * them and the Transforms. Build handles colliders first, because a collider joining or leaving a
 * body marks that body dirty for the second loop. A Bullet body's origin is its centre of mass, so
 * com is added to the root position on the way in and taken off on the way out. Each side stores
 * the Transform's change count in syncedChange, which lets SyncToBullet skip poses that Bullet
 * already has.
 */
#include "engine/physics/BodyBuilder.h"

#include <vector>

#include "engine/physics/BulletBridge.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

constexpr int kGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kMask = btBroadphaseProxy::AllFilter;

// The root pose, without scale; callers add the centre of mass offset for bodies.
btTransform PoseOf(const Transform& t) {
    return btTransform(ToBt(t.rotation()), ToBt(t.position()));
}

// The nearest enabled body on this object or above, if it is in this world.
Rigidbody* FindBody(const Collider& c, const PhysicsWorld* world) {
    // The first body found settles it: if it belongs to another world or to none, the result is
    // null and no body higher up is tried.
    for (GameObject* g = &c.gameObject(); g; g = g->ParentObject())
        if (Rigidbody* rb = g->GetComponent<Rigidbody>()) return rb->state().world == world ? rb : nullptr;
    return nullptr;
}

}  // namespace

void BodyBuilder::Build(PhysicsWorldImpl& w, const PhysicsWorld* world) {
    for (Collider* c : w.colliders) {
        auto& s = c->state();
        if (!s.dirty) continue;
        s.dirty = false;
        Rigidbody* body = c->CanBeDynamic() ? FindBody(*c, world) : nullptr;
        if (s.object) {
            // The world and the object hold plain pointers, so the object leaves the world before
            // it is destroyed, and is gone before its shape is replaced below.
            w.world->removeCollisionObject(s.object.get());
            s.object.reset();
        }
        if (s.inCompound && s.body) {
            // The old body's compound still points at this collider's shape, which is about to be
            // replaced. Marking the body dirty gets the compound rebuilt in the second loop.
            EraseValue(s.body->state().colliders, c);
            s.body->state().dirty = true;
        }
        s.inCompound = false;
        s.body = body;
        s.info.body = body;
        bool scenery = !body && !c->isTrigger();
        s.shape.reset(scenery ? c->CreateStaticShape(c->transform().lossyScale())
                              : c->CreateShape(c->transform().lossyScale()));
        // A solid collider on a body gets no object of its own; its shape becomes a child of the
        // body's compound. What continues past this block is scenery or a trigger.
        if (body && !c->isTrigger()) {
            body->state().colliders.push_back(c);
            body->state().dirty = true;
            s.inCompound = true;
            continue;
        }
        s.object = std::make_unique<btCollisionObject>();
        s.object->setCollisionShape(s.shape.get());
        s.object->setUserPointer(&s.info);
        int flags = s.object->getCollisionFlags();
        if (c->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        // A body here means a trigger riding on it. It is moved from its Transform, not by forces,
        // hence kinematic and kept from falling asleep.
        flags |= body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        s.object->setCollisionFlags(flags);
        if (body) s.object->setActivationState(DISABLE_DEACTIVATION);
        // The shape is built around its own origin, so the collider's local centre goes into the
        // object's position.
        Vector3 centre = c->transform().TransformPoint(c->LocalCenter());
        s.object->setWorldTransform(btTransform(ToBt(c->transform().rotation()), ToBt(centre)));
        s.syncedChange = c->transform().changeCount();
        w.world->addCollisionObject(s.object.get(), kGroup, kMask);
        // With the contact margin, as every later update gives it (scenery gets no other).
        w.world->updateSingleAabb(s.object.get());
    }
    for (Rigidbody* b : w.bodies) {
        auto& s = b->state();
        if (!s.dirty) continue;
        s.dirty = false;
        btRigidBody& rb = *s.body;
        // The body is out of the world while its shape, mass and flags change, and is added again
        // below.
        if (s.inWorld) w.world->removeRigidBody(&rb);
        s.inWorld = false;
        const Transform& bt = b->transform();
        Quaternion inv = glm::inverse(bt.rotation());
        // Child poses in the body's frame (unit scale assumed for the body itself).
        std::vector<btTransform>& poses = w.childPoses;
        poses.clear();
        // Inverted bounds, so that the first child's box replaces both corners.
        Vector3 lo(1e30f), hi(-1e30f);
        for (Collider* c : s.colliders) {
            const Transform& ct = c->transform();
            Vector3 centre = ct.TransformPoint(c->LocalCenter());
            Vector3 rel = inv * (centre - bt.position());
            Quaternion relRot = inv * ct.rotation();
            poses.emplace_back(ToBt(relRot), ToBt(rel));
            btVector3 clo, chi;
            c->state().shape->getAabb(poses.back(), clo, chi);
            lo = glm::min(lo, FromBt(clo));
            hi = glm::max(hi, FromBt(chi));
        }
        // Unless set explicitly, the centre of mass is the middle of the box around all colliders,
        // not a weighted mean: children spanning y 0 to 1 and 1 to 3 give 1.5.
        if (!s.comSet) s.com = s.colliders.empty() ? Vector3(0.0f) : (lo + hi) * 0.5f;
        btVector3 inertia(0, 0, 0);
        if (s.colliders.empty()) {
            s.compound.reset();
            rb.setCollisionShape(s.emptyShape.get());
            s.emptyShape->calculateLocalInertia(b->mass(), inertia);
        } else {
            s.compound = std::make_unique<btCompoundShape>(false, int(s.colliders.size()));
            for (size_t i = 0; i < s.colliders.size(); ++i) {
                btTransform p = poses[i];
                // Shifts each child so that the compound's origin falls on the centre of mass.
                // Children keep the order of s.colliders, so a child index also finds its
                // collider.
                p.setOrigin(p.getOrigin() - ToBt(s.com));
                s.compound->addChildShape(p, s.colliders[i]->state().shape.get());
            }
            rb.setCollisionShape(s.compound.get());
            s.compound->calculateLocalInertia(b->mass(), inertia);
        }
        int flags = rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
        if (b->isKinematic()) {
            // Bullet treats zero mass as immovable by forces; the Transform drives a kinematic
            // body instead.
            rb.setMassProps(0.0f, btVector3(0, 0, 0));
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            rb.setActivationState(DISABLE_DEACTIVATION);
        } else {
            rb.setMassProps(b->mass(), inertia);
            if (rb.getActivationState() == DISABLE_DEACTIVATION && s.colliders.empty())
                rb.forceActivationState(ACTIVE_TAG);
        }
        rb.setCollisionFlags(flags);
        rb.updateInertiaTensor();
        btTransform pose = PoseOf(bt);
        pose.setOrigin(pose.getOrigin() + ToBt(bt.rotation() * s.com));
        rb.setWorldTransform(pose);
        // The interpolation pose is set as well, so Bullet does not take the jump from the old
        // pose for motion.
        rb.setInterpolationWorldTransform(pose);
        w.world->addRigidBody(&rb, kGroup, kMask);
        // addRigidBody sets the world's gravity; a body without it floats.
        rb.setGravity(b->useGravity() ? w.world->getGravity() : btVector3(0, 0, 0));
        rb.activate(true);
        s.inWorld = true;
        s.syncedChange = bt.changeCount();
        // Pushes wait until here because the body now has its mass, its inertia and its place in
        // the world.
        if (!s.pending.empty()) b->ApplyPending();
    }
}

void BodyBuilder::SyncToBullet(PhysicsWorldImpl& w) {
    for (Rigidbody* b : w.bodies) {
        auto& s = b->state();
        if (!s.inWorld) continue;
        const Transform& t = b->transform();
        // An unchanged Transform is left alone, so a sleeping body is not woken for nothing.
        if (t.changeCount() == s.syncedChange) continue;
        s.syncedChange = t.changeCount();
        btTransform pose = PoseOf(t);
        pose.setOrigin(pose.getOrigin() + ToBt(t.rotation() * s.com));
        s.body->setWorldTransform(pose);
        s.body->setInterpolationWorldTransform(pose);
        s.body->activate();
        w.world->updateSingleAabb(s.body.get());
    }
    // Scenery is looked at only when one of its transforms changed (or the lists were made anew).
    bool scenery = Transform::watchedChanges() != w.sceneryWatched;
    // The lists are remade only when the world's object count of changes has moved on. Scenery is
    // watched from then on, while riding triggers are checked at each sync.
    if (w.world->objectsChanged() != w.objectsListed) {
        w.objectsListed = w.world->objectsChanged();
        w.objectColliders.clear();
        w.ridingColliders.clear();
        for (Collider* c : w.colliders) {
            const auto& s = c->state();
            if (!s.object) continue;
            w.objectColliders.push_back(c);
            if (s.body)
                w.ridingColliders.push_back(c);
            else
                c->transform().Watch();
        }
        // Forces one full pass, since scenery may have moved before it was being watched.
        scenery = true;
    }
    w.sceneryWatched = Transform::watchedChanges();
    // objectColliders includes the riding ones, so either choice covers the triggers on bodies.
    for (Collider* c : scenery ? w.objectColliders : w.ridingColliders) {
        auto& s = c->state();
        if (!s.object) continue;
        const Transform& t = c->transform();
        if (t.changeCount() == s.syncedChange) continue;
        s.syncedChange = t.changeCount();
        Vector3 centre = t.TransformPoint(c->LocalCenter());
        s.object->setWorldTransform(btTransform(ToBt(t.rotation()), ToBt(centre)));
        w.world->updateSingleAabb(s.object.get());
    }
}

void BodyBuilder::WriteBack(PhysicsWorldImpl& w) {
    for (Rigidbody* b : w.bodies) {
        auto& s = b->state();
        // Kinematic bodies take their pose from the Transform, and sleeping ones have not moved.
        if (!s.inWorld || b->isKinematic() || !s.body->isActive()) continue;
        const btTransform& pose = s.body->getWorldTransform();
        Quaternion rot = FromBt(pose.getRotation());
        Transform& t = b->transform();
        // Undoes the offset: a centre of mass at (5, 1, 0) with com (0, 1, 0) and no rotation puts
        // the root at (5, 0, 0).
        t.SetPositionAndRotation(FromBt(pose.getOrigin()) - rot * s.com, rot);
        // Read after the write, so the next SyncToBullet does not mistake this change for a move
        // made by other code and wake the body.
        s.syncedChange = t.changeCount();
    }
}

}  // namespace engine
