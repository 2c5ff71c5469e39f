/*
 * Gathers what renderers submit into draw batches and recycles the batches between frames. Add
 * sends blended instances to a batch each and groups opaque ones by mesh, material and mirroring;
 * Finish then sorts the blended batches and joins neighbours. Emptied batches wait in spare_,
 * where AddBatch finds them with their instance storage still allocated.
 */
#include "engine/render/RenderList.h"

#include <algorithm>

#include "engine/camera/GeometryUtility.h"

namespace engine {

int FrameData::instanceCount() const {
    int n = 0;
    for (auto& b : opaque) n += int(b.instances.size());
    for (auto& b : transparent) n += int(b.instances.size());
    return n;
}

long FrameData::triangleCount() const {
    long n = 0;
    for (const auto* list : {&opaque, &transparent})
        for (const DrawBatch& b : *list) n += long(b.mesh->vertices.size() / 3) * long(b.instances.size());
    return n;
}

void FrameData::Clear() {
    for (auto* list : {&opaque, &transparent}) {
        for (DrawBatch& b : *list) {
            // Released here so that a spare batch does not keep a mesh or material alive.
            b.mesh.reset();
            b.material.reset();
            b.instances.clear();
            spare_.push_back(std::move(b));
        }
        list->clear();
    }
    hasCamera = false;
    renderersVisited = staticVisited = staticRenderers = 0;
}

DrawBatch& FrameData::AddBatch(std::vector<DrawBatch>& list) {
    if (spare_.empty()) return list.emplace_back();
    list.push_back(std::move(spare_.back()));
    spare_.pop_back();
    DrawBatch& b = list.back();
    // These two fields still hold values from the batch's last use; the rest was emptied before it
    // became spare.
    b.sortDistance = 0.0f;
    b.mirrored = false;
    return b;
}

void FrameData::JoinBlendedNeighbours() {
    size_t kept = 0;
    for (size_t i = 0; i < transparent.size(); ++i) {
        DrawBatch& b = transparent[i];
        // Only direct neighbours join, as the far-to-near order must hold: A A B A becomes A (two
        // instances), B, A.
        if (kept > 0 && transparent[kept - 1].mesh == b.mesh && transparent[kept - 1].material == b.material) {
            DrawBatch& into = transparent[kept - 1];
            into.instances.insert(into.instances.end(), b.instances.begin(), b.instances.end());
            b.mesh.reset();
            b.material.reset();
            b.instances.clear();
            spare_.push_back(std::move(b));
            continue;
        }
        // Skips moving a batch onto itself, which could lose its contents.
        if (kept != i) transparent[kept] = std::move(b);
        ++kept;
    }
    transparent.resize(kept);
}

RenderCollector::RenderCollector(FrameData& frame, const std::array<Plane, 6>* planes)
    : frame_(frame), planes_(planes) {}

bool RenderCollector::Visible(const Bounds& worldBounds) const {
    return !planes_ || GeometryUtility::TestPlanesAABB(*planes_, worldBounds);
}

void RenderCollector::Add(const std::shared_ptr<const Mesh>& mesh, const std::shared_ptr<const Material>& material,
                          const Matrix4& model, const Vector4& tint) {
    if (!mesh || mesh->vertices.empty()) return;
    Vector4 color = tint * (material ? material->color : Vector4(1.0f));
    // A tint alone can make an instance blended: an opaque material with a tint alpha of 0.5 lands
    // here.
    if ((material && material->transparent) || color.w < 0.999f) {
        DrawBatch& b = frame_.AddBatch(frame_.transparent);
        b.mesh = mesh;
        b.material = material;
        b.instances.push_back({model, color});
        b.sortDistance = glm::distance(Vector3(model[3]), frame_.cameraPosition);
        return;
    }
    // A negative determinant means the transform mirrors, as a scale of (-1, 1, 1) does. It
    // matters only when back faces are culled, so other meshes are not split by it.
    const bool mirrored = mesh->backFaceCulling && glm::determinant(glm::mat3(model)) < 0.0f;
    Key key{mesh->id(), material.get(), mirrored};
    auto it = index_.find(key);
    if (it == index_.end()) {
        // Stores a position, not a pointer, because the vector may move its batches as it grows.
        // The size before AddBatch is the new batch's position.
        it = index_.emplace(key, frame_.opaque.size()).first;
        DrawBatch& b = frame_.AddBatch(frame_.opaque);
        b.mesh = mesh;
        b.material = material;
        b.mirrored = mirrored;
    }
    frame_.opaque[it->second].instances.push_back({model, color});
}

void RenderCollector::Finish() {
    // Stable, so batches at equal distance keep their submission order from frame to frame.
    std::stable_sort(frame_.transparent.begin(), frame_.transparent.end(),
                     [](const DrawBatch& a, const DrawBatch& b) { return a.sortDistance > b.sortDistance; });
    frame_.JoinBlendedNeighbours();
}

}  // namespace engine
