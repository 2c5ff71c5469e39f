#include "engine/physics/QueryGrid.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletBridge.h"
#include "engine/physics/Collider.h"
#include "engine/physics/DynamicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

// A box stands in every cell within this of its bounding box, so that the cell walk's rounding
// never misses it.
constexpr btScalar kSlack = 0.1f;
// Scenery over more cells than this is met by every query instead; so is a mover over more than
// kMoverCells (or one beyond the scenery's cells).
constexpr int kLargeCells = 64;
constexpr int kMoverCells = 16;
// m: ground wider than this does not set the grid's extent.
constexpr btScalar kWidest = 4096.0f;
// m from the origin beyond which scenery is not filed into cells (the districts lie well within).
constexpr btScalar kFarthest = 8192.0f;
// Room for a busy city's moving things and their cells, kept from the grid's building on, so a
// body coming in during play (a shed part, a car put back) grows no list in the step.
constexpr size_t kRoomForMovers = 1024;
constexpr size_t kRoomForLinks = 8192;
constexpr size_t kRoomForFound = 256;

}  // namespace

// from, to, shapeMin and shapeMax must be set first. A segment of almost no length gets a zero
// direction, so its inverses become BT_LARGE_FLOAT and nothing is divided by zero.
void QueryGrid::Aim(Segment& s) {
    const btVector3 along = s.to - s.from;
    const btVector3 dir = along.fuzzyZero() ? btVector3(0, 0, 0) : along.normalized();
    for (int i = 0; i < 3; ++i) {
        s.inverse[i] = dir[i] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / dir[i];
        s.signs[i] = s.inverse[i] < 0.0;
    }
    s.length = dir.dot(along);
    s.lo = s.from;
    s.lo.setMin(s.to);
    s.lo += s.shapeMin;
    s.hi = s.from;
    s.hi.setMax(s.to);
    s.hi += s.shapeMax;
    s.apart = btScalar(1e-3) + s.length * btScalar(1e-5);
}

QueryGrid::Entry QueryGrid::EntryOf(const btCollisionObject& object) const {
    const auto* proxy = static_cast<const btDbvtProxy*>(object.getBroadphaseHandle());
    if (!proxy || !proxy->leaf) return {btVector3(1, 1, 1), btVector3(-1, -1, -1), &object};  // met by nothing
    Entry e{proxy->leaf->volume.Mins(), proxy->leaf->volume.Maxs(), &object};
    Layers(e);
    return e;
}

void QueryGrid::Layers(Entry& e) const {
    e.solid = e.trigger = 0;
    if (recordedLayers_) {
        const int layer = e.object->getUserIndex();
        if (layer >= 0 && layer < 32)
            (e.object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE ? e.trigger : e.solid) |=
                1u << unsigned(layer);
        return;
    }
    const auto* info = static_cast<const ObjectInfo*>(e.object->getUserPointer());
    if (!info) return;
    auto add = [&e](const Collider* c) {
        if (c) (c->isTrigger() ? e.trigger : e.solid) |= 1u << unsigned(c->gameObject().layer());
    };
    if (info->collider)
        add(info->collider);
    else if (info->body)
        for (const Collider* c : info->body->state().colliders) add(c);
}

// False also stands for "no order known" (no leaf, same object, different trees), so it does not
// prove that b comes first.
bool QueryGrid::MetBefore(const btCollisionObject& a, const btCollisionObject& b) {
    const auto* pa = static_cast<const btDbvtProxy*>(a.getBroadphaseHandle());
    const auto* pb = static_cast<const btDbvtProxy*>(b.getBroadphaseHandle());
    if (!pa || !pb || !pa->leaf || !pb->leaf || pa == pb) return false;
    const bool fixedA = pa->stage == btDbvtBroadphase::STAGECOUNT, fixedB = pb->stage == btDbvtBroadphase::STAGECOUNT;
    if (fixedA != fixedB) return fixedB;
    // The paths from the root; where they part, the walk takes the second child first.
    constexpr int kDeepest = 128;
    const btDbvtNode* up[2][kDeepest];
    int depth[2] = {0, 0};
    const btDbvtNode* leaves[2] = {pa->leaf, pb->leaf};
    for (int k = 0; k < 2; ++k)
        for (const btDbvtNode* n = leaves[k]; n && depth[k] < kDeepest; n = n->parent) up[k][depth[k]++] = n;
    // Paths are stored leaf first, so both indexes start at the root and count down. For A, P,
    // root and B, Q, P, root they go from 2 and 3 to 1 and 2; below that A and Q differ, so P is
    // the parting and a is first if A is its childs[1].
    int i = depth[0] - 1, j = depth[1] - 1;
    if (up[0][i] != up[1][j]) return false;  // not one tree
    while (i > 0 && j > 0 && up[0][i - 1] == up[1][j - 1]) --i, --j;
    if (i == 0 || j == 0) return false;
    const btDbvtNode* parting = up[0][i];
    return up[0][i - 1] == parting->childs[1];
}

int QueryGrid::CellOf(btScalar v) {
    const double cell = std::floor(double(v) / kCell);
    return cell >= -kFarCells ? int(std::min(cell, double(kFarCells))) : -kFarCells;  // NaN lands low too
}

QueryGrid::Cells QueryGrid::Covering(btScalar minX, btScalar minZ, btScalar maxX, btScalar maxZ) const {
    Cells c;
    c.x0 = std::max(x0_, CellOf(minX));
    c.z0 = std::max(z0_, CellOf(minZ));
    c.x1 = std::min(x0_ + w_ - 1, CellOf(maxX));
    c.z1 = std::min(z0_ + h_ - 1, CellOf(maxZ));
    return c;
}

void QueryGrid::Refresh(const DynamicsWorld& world) {
    if (world.sceneryChanged() != scenerySeen_) {
        Rebuild(world);
        scenerySeen_ = world.sceneryChanged();
        // The complement can't equal the current count, so the last block is sure to run in this
        // same call.
        boxesSeen_ = ~world.boxesChanged();  // the movers are laid into the new cells
    }
    if (world.objectsChanged() != objectsSeen_) {
        objectsSeen_ = world.objectsChanged();
        boxesSeen_ = ~world.boxesChanged();
        moverObjects_.clear();
        const btCollisionObjectArray& objects = world.getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) {
            const btCollisionObject* object = objects[i];
            const btCollisionShape* shape = object->getCollisionShape();
            // Must stay the opposite of Rebuild's test: an object in both lists could be visited
            // twice, as scenery and movers have separate stamps.
            if (!DynamicsWorld::IsScenery(*object) || !shape || shape->getShapeType() != BOX_SHAPE_PROXYTYPE)
                moverObjects_.push_back(object);
        }
    }
    if (GameObject::layersChanged() != layersSeen_) {
        layersSeen_ = GameObject::layersChanged();
        boxesSeen_ = ~world.boxesChanged();
        for (Entry& e : scenery_) Layers(e);
        for (Entry& e : large_) Layers(e);
    }
    if (world.boxesChanged() != boxesSeen_) {
        boxesSeen_ = world.boxesChanged();
        movers_.clear();
        for (const btCollisionObject* object : moverObjects_) movers_.push_back(EntryOf(*object));
        LayMovers();
    }
}

// Each mover goes into the cells of both its box in the broadphase (which decides whether a query
// reaches it, as in Bullet's walk) and its box where it stands now (where a hit on it can lie:
// the broadphase's box is from before the step moved it), so the cell walk's early stop never
// passes over a nearer hit.
void QueryGrid::LayMovers() {
    for (size_t cell : touched_) moverHead_[cell] = -1;
    touched_.clear();
    links_.clear();
    wide_.clear();
    // 0 matches no query, because Walk raises stamp_ before using it and restarts at 1 on
    // overflow.
    moverStamps_.assign(movers_.size(), 0u);
    const btScalar gridLo[2] = {btScalar(x0_) * kCell, btScalar(z0_) * kCell};
    const btScalar gridHi[2] = {btScalar(x0_ + w_) * kCell, btScalar(z0_ + h_) * kCell};
    for (size_t i = 0; i < movers_.size(); ++i) {
        const Entry& e = movers_[i];
        btVector3 lo = e.lo, hi = e.hi;
        if (const btCollisionShape* shape = e.object->getCollisionShape()) {
            btVector3 now[2];
            shape->getAabb(e.object->getWorldTransform(), now[0], now[1]);
            lo.setMin(now[0]);
            hi.setMax(now[1]);
        }
        const btScalar x0 = lo.x() - kSlack, z0 = lo.z() - kSlack, x1 = hi.x() + kSlack, z1 = hi.z() + kSlack;
        // A mover reaching past the edge could be hit where there is no cell, so it goes to wide_,
        // as all movers do when there is no grid.
        const bool inside = w_ > 0 && x0 > gridLo[0] && z0 > gridLo[1] && x1 < gridHi[0] && z1 < gridHi[1];
        const Cells c = Covering(x0, z0, x1, z1);
        if (!inside || (c.x1 - c.x0 + 1) * (c.z1 - c.z0 + 1) > kMoverCells) {
            wide_.push_back(uint32_t(i));
            continue;
        }
        for (int z = c.z0; z <= c.z1; ++z)
            for (int x = c.x0; x <= c.x1; ++x) {
                const size_t cell = size_t(z - z0_) * size_t(w_) + size_t(x - x0_);
                if (moverHead_[cell] < 0) touched_.push_back(cell);
                // Adds the mover at the head of the cell's list. Movers 0 and 1 in one cell make
                // links {0, -1} and {1, 0} if those are the first links, and Walk meets 1 before
                // 0.
                links_.push_back({uint32_t(i), moverHead_[cell]});
                moverHead_[cell] = int32_t(links_.size() - 1);
            }
    }
}

void QueryGrid::Rebuild(const DynamicsWorld& world) {
    // A gate's wall switched on or off rebuilds the grid in play: the lists keep their room.
    scenery_.clear();
    large_.clear();
    for (std::vector<uint32_t>& cell : cells_) cell.clear();
    moverHead_.clear();
    touched_.clear();
    w_ = h_ = 0;
    moverObjects_.reserve(kRoomForMovers);
    movers_.reserve(kRoomForMovers);
    moverStamps_.reserve(kRoomForMovers);
    wide_.reserve(kRoomForMovers);
    links_.reserve(kRoomForLinks);
    touched_.reserve(kRoomForLinks);
    scratch_.reserve(kRoomForFound);
    const btCollisionObjectArray& objects = world.getCollisionObjectArray();
    std::vector<Entry>& boxes = boxes_;
    boxes.clear();
    btScalar lo[2] = {BT_LARGE_FLOAT, BT_LARGE_FLOAT}, hi[2] = {-BT_LARGE_FLOAT, -BT_LARGE_FLOAT};
    for (int i = 0; i < objects.size(); ++i) {
        const btCollisionObject* object = objects[i];
        const btCollisionShape* shape = object->getCollisionShape();
        const btBroadphaseProxy* proxy = object->getBroadphaseHandle();
        if (!DynamicsWorld::IsScenery(*object) || !shape || shape->getShapeType() != BOX_SHAPE_PROXYTYPE || !proxy)
            continue;
        const btVector3& mn = proxy->m_aabbMin;
        const btVector3& mx = proxy->m_aabbMax;
        const double cells = std::ceil((mx.x() - mn.x()) / kCell + 1) * std::ceil((mx.z() - mn.z()) / kCell + 1);
        // Far out (an absurd position or size in the data): looked at by every query rather than
        // filed, so the grid stays the city's size.
        const bool far = !(std::fabs(mn.x()) <= kFarthest && std::fabs(mx.x()) <= kFarthest &&
                           std::fabs(mn.z()) <= kFarthest && std::fabs(mx.z()) <= kFarthest);
        if (far) {
            large_.push_back(EntryOf(*object));
            continue;
        }
        if (!(cells <= kLargeCells)) {
            large_.push_back(EntryOf(*object));
            // The ground spans the grid too, so that what drives on it has cells to stand in.
            if (mx.x() - mn.x() <= kWidest && mx.z() - mn.z() <= kWidest) {
                lo[0] = std::min(lo[0], mn.x());
                lo[1] = std::min(lo[1], mn.z());
                hi[0] = std::max(hi[0], mx.x());
                hi[1] = std::max(hi[1], mx.z());
            }
            continue;
        }
        boxes.push_back(EntryOf(*object));
        lo[0] = std::min(lo[0], mn.x() - kSlack);
        lo[1] = std::min(lo[1], mn.z() - kSlack);
        hi[0] = std::max(hi[0], mx.x() + kSlack);
        hi[1] = std::max(hi[1], mx.z() + kSlack);
    }
    if (lo[0] > hi[0]) return;  // nothing to lay out
    x0_ = CellOf(lo[0]);
    z0_ = CellOf(lo[1]);
    w_ = CellOf(hi[0]) - x0_ + 1;
    h_ = CellOf(hi[1]) - z0_ + 1;
    cells_.resize(size_t(w_) * size_t(h_));
    for (const Entry& box : boxes) {
        const btBroadphaseProxy* proxy = box.object->getBroadphaseHandle();
        const Cells c = Covering(proxy->m_aabbMin.x() - kSlack, proxy->m_aabbMin.z() - kSlack,
                                 proxy->m_aabbMax.x() + kSlack, proxy->m_aabbMax.z() + kSlack);
        const auto entry = uint32_t(scenery_.size());
        scenery_.push_back(box);
        for (int z = c.z0; z <= c.z1; ++z)
            for (int x = c.x0; x <= c.x1; ++x) cells_[size_t(z - z0_) * size_t(w_) + size_t(x - x0_)].push_back(entry);
    }
    stamps_.assign(scenery_.size(), 0u);
    stamp_ = 0;
    moverHead_.assign(cells_.size(), -1);
    touched_.clear();
}

}  // namespace engine
