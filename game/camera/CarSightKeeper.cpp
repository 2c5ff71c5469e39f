/*
 * Fades out scenery meshes near the line from the camera to one or two cars, and reports whether
 * the first car's line is blocked. Start gathers the occluders and files their boxes in a ground
 * grid. Each LateUpdate builds a line per car, Gather turns the lines into candidate indices, and
 * Visit tests a candidate, steps its alpha and lets Apply write it to the renderers. The grid,
 * wide_, fading_ and the stamps all rest on indices into occluders_, so changing that vector means
 * running FileOccluders again.
 */
#include "game/camera/CarSightKeeper.h"

#include <algorithm>
#include <cmath>

#include "game/core/RunFigures.h"
#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace game {

// Keeps t0 to t1 as the part of the segment inside the slabs checked so far; it hits if something
// is left after three axes. With x running from -4 to 4 and a box from -1 to 1, near is 3/8 and
// far is 5/8. A segment wholly inside the box hits too.
bool CarSightKeeper::SegmentHitsBox(const engine::Matrix4& toLocal, const engine::Bounds& local,
                                    const engine::Vector3& a, const engine::Vector3& b, float grow) {
    // Slabs in the mesh's own space, where the box is axis-aligned.
    const engine::Vector3 p = engine::Vector3(toLocal * engine::Vector4(a, 1.0f));
    const engine::Vector3 q = engine::Vector3(toLocal * engine::Vector4(b, 1.0f));
    const engine::Vector3 lo = local.min() - engine::Vector3(grow), hi = local.max() + engine::Vector3(grow);
    const engine::Vector3 d = q - p;
    float t0 = 0.0f, t1 = 1.0f;
    for (int i = 0; i < 3; ++i) {
        // Running along a slab, the segment never crosses its faces and the division would blow
        // up, so it only has to start between them. With a equal to b this decides all three axes.
        if (std::fabs(d[i]) < 1e-6f) {
            if (p[i] < lo[i] || p[i] > hi[i]) return false;
            continue;
        }
        float inv = 1.0f / d[i];
        float near = (lo[i] - p[i]) * inv, far = (hi[i] - p[i]) * inv;
        if (near > far) std::swap(near, far);
        t0 = std::max(t0, near);
        t1 = std::min(t1, far);
        if (t0 > t1) return false;
    }
    return true;
}

void CarSightKeeper::Start() {
    rig_ = GetComponent<engine::VirtualCamera>();
    CollectOccluders();
}

void CarSightKeeper::CollectOccluders() {
    // Old occluders go back to solid first: the loop below reads renderer->material as the solid
    // one, and would otherwise take a faded copy for it.
    for (Occluder& o : occluders_) {
        o.alpha = 1.0f;
        Apply(o);
    }
    occluders_.clear();
    for (engine::MeshRenderer* renderer : gameObject().scene().FindAll<engine::MeshRenderer>(true)) {
        if (!renderer->mesh || !((occluderLayers >> renderer->gameObject().layer()) & 1)) continue;
        Occluder o;
        o.renderer = renderer;
        o.solid = renderer->material;
        o.toLocal = renderer->transform().worldToLocalMatrix();
        o.local = renderer->mesh->bounds();
        o.world = renderer->bounds();
        for (engine::Renderer* child : renderer->gameObject().GetComponentsInChildren<engine::Renderer>(true))
            if (child != renderer && !((occluderLayers >> child->gameObject().layer()) & 1))
                o.attached.push_back(child);
        occluders_.push_back(std::move(o));
    }
    FileOccluders();
}

void CarSightKeeper::FileOccluders() {
    cells_.clear();
    fading_.clear();
    // Room for every occluder in the frame's lists now, not growth while the camera looks round.
    fading_.reserve(occluders_.size());
    visited_.reserve(occluders_.size());
    seenStamp_.assign(occluders_.size(), 0u);
    stamp_ = 0;
    wide_.clear();
    // High below low means an empty grid: the first filed box then sets the range outright, and
    // with none filed Gather's cell loops do not run.
    cellsLo_[0] = cellsLo_[1] = 0;
    cellsHi_[0] = cellsHi_[1] = -1;
    for (int i = 0; i < int(occluders_.size()); ++i) {
        const engine::Bounds& w = occluders_[size_t(i)].world;
        const int x0 = CellOf(w.min().x), x1 = CellOf(w.max().x);
        const int z0 = CellOf(w.min().z), z1 = CellOf(w.max().z);
        if (x1 - x0 > kWideCells || z1 - z0 > kWideCells) {
            wide_.push_back(i);
            continue;
        }
        const bool first = cellsHi_[0] < cellsLo_[0];
        cellsLo_[0] = first ? x0 : std::min(cellsLo_[0], x0);
        cellsLo_[1] = first ? z0 : std::min(cellsLo_[1], z0);
        cellsHi_[0] = first ? x1 : std::max(cellsHi_[0], x1);
        cellsHi_[1] = first ? z1 : std::max(cellsHi_[1], z1);
        for (int x = x0; x <= x1; ++x)
            for (int z = z0; z <= z1; ++z) cells_[CellKey(x, z)].push_back(i);
    }
}

engine::MaterialPtr CarSightKeeper::FadedOf(const engine::MaterialPtr& solid) {
    // One faded copy serves all occluders sharing a solid material, even at different stages of
    // fading, because the opacity is in each renderer's colour and not in the material.
    engine::MaterialPtr& faded = faded_[solid.get()];
    if (!faded) {
        faded = std::make_shared<engine::Material>(*solid);
        faded->name = solid->name + " (faded)";
        faded->transparent = true;
    }
    return faded;
}

void CarSightKeeper::Apply(Occluder& o) {
    engine::MeshRenderer* r = o.renderer.Get();
    if (!r) return;
    if (o.alpha >= 1.0f) {
        r->material = o.solid;
        r->color.w = 1.0f;
    } else {
        r->material = FadedOf(o.solid);
        r->color.w = o.alpha;
    }
    // Faded all the way it is not drawn at all.
    if (r->enabled() != (o.alpha > 0.001f)) r->SetEnabled(o.alpha > 0.001f);
    for (engine::Ref<engine::Renderer>& a : o.attached)
        if (engine::Renderer* ar = a.Get(); ar && ar->enabled() != (o.alpha > 0.5f)) ar->SetEnabled(o.alpha > 0.5f);
}

void CarSightKeeper::LateUpdate() {
    engine::Transform* car = rig_ ? rig_->Follow() : nullptr;
    engine::Camera* camera = rig_ ? rig_->OutputCamera() : nullptr;
    if (!car || !camera) return;
    const engine::Vector3 eye = camera->transform().position();
    // The player's car first (it alone is counted), then the other car kept in sight.
    sightCount_ = 0;
    for (engine::Transform* t : {car, other_.Get()}) {
        if (!t) continue;
        Sight& sight = sights_[sightCount_++];
        sight.target = t->position() + targetOffset;
        sight.span.SetMinMax(glm::min(eye, sight.target), glm::max(eye, sight.target));
        sight.reach = sight.span;
        sight.reach.extents += engine::Vector3(margin);
    }

    const float dt = engine::Time::unscaledDeltaTime();
    // Alpha change this frame: with fadedAlpha 0, fadeSeconds 0.1 and dt 0.02 it is 0.2, so a full
    // fade takes about five frames.
    const float step = fadeSeconds <= 0.0f ? 1.0f : dt * (1.0f - fadedAlpha) / fadeSeconds;
    bool hidden = false;
    // Candidates: what is faded now (it may need to come back), then the cells each line's reach
    // covers. Each is looked at once a frame.
    if (++stamp_ == 0) {
        // After the counter wraps, old stamps could equal a new one, so all are wiped and counting
        // restarts at 1, with 0 kept for not yet seen.
        std::fill(seenStamp_.begin(), seenStamp_.end(), 0u);
        stamp_ = 1;
    }
    visited_.clear();
    for (int i : fading_) visited_.push_back(i);
    for (int k = 0; k < sightCount_; ++k) Gather(sights_[k]);
    // Emptied only after its indices were copied to visited_; Visit refills it with those still
    // not solid.
    fading_.clear();
    for (int i : visited_) {
        // An index can come up repeatedly, from several cells, both lines or fading_; a second
        // visit would step its alpha twice in one frame.
        if (seenStamp_[size_t(i)] == stamp_) continue;
        seenStamp_[size_t(i)] = stamp_;
        Visit(i, eye, step, hidden);
    }
    hidden_ = hidden;
    game::RunFigures::CountCarSight(hidden, dt);
}

int CarSightKeeper::CellOf(float v) {
    // Floor, not a plain cast, keeps negatives apart: 40 gives cell 2 and -1 gives cell -1.
    const double cell = std::floor(double(v) / kCellSize);
    return cell >= -1e7 ? int(std::min(cell, 1e7)) : -10000000;  // NaN lands low too
}

void CarSightKeeper::Gather(const Sight& sight) {
    const engine::Vector3 lo = sight.reach.min(), hi = sight.reach.max();
    // Only the cells that hold anything: a camera shaken far off (or a huge margin) must not
    // walk millions of empty ones.
    const int x0 = std::max(CellOf(lo.x), cellsLo_[0]), x1 = std::min(CellOf(hi.x), cellsHi_[0]);
    const int z0 = std::max(CellOf(lo.z), cellsLo_[1]), z1 = std::min(CellOf(hi.z), cellsHi_[1]);
    for (int i : wide_) visited_.push_back(i);
    for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z) {
            auto cell = cells_.find(CellKey(x, z));
            if (cell == cells_.end()) continue;
            for (int i : cell->second) visited_.push_back(i);
        }
}

void CarSightKeeper::Visit(int index, const engine::Vector3& eye, float step, bool& hidden) {
    Occluder& o = occluders_[size_t(index)];
    if (!o.renderer) return;
    bool near = false, on = false;
    // Stops at the first line that is near. The player's line is tested first, so `on` is settled
    // there: a later pass runs only if near was false, and then `on` was false already.
    for (int k = 0; k < sightCount_ && !near; ++k) {
        const Sight& sight = sights_[k];
        near = o.world.Intersects(sight.reach) && SegmentHitsBox(o.toLocal, o.local, eye, sight.target, margin);
        // Blocked counts only for the player's car (the first line).
        on = near && k == 0 && o.world.Intersects(sight.span) &&
             SegmentHitsBox(o.toLocal, o.local, eye, sight.target, 0.0f);
    }
    float want = fadeOccluders && near ? fadedAlpha : 1.0f;
    if (o.alpha != want || o.alpha < 1.0f) {
        // (Faded ones are set again each frame: a signal lamp's colour change resets its alpha.)
        o.alpha = want < o.alpha ? std::max(want, o.alpha - step) : std::min(want, o.alpha + step);
        Apply(o);
    }
    if (o.alpha < 1.0f) fading_.push_back(index);
    // Blocked: the line runs through scenery still drawn mostly solid.
    if (on && o.alpha > 0.5f && o.renderer->gameObject().activeInHierarchy()) hidden = true;
}

}  // namespace game
