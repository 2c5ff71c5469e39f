#pragma once
// A ribbon laid on the ground behind a moving object (skid marks): while emitting it drops a
// point whenever the object has moved `minVertexDistance`, and points older than `time` fade out.
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
public:
    TrailRenderer();

    float time = 10.0f;              // s a point lives
    float width = 0.25f;             // m
    float minVertexDistance = 0.2f;  // m
    float groundLift = 0.03f;        // m above the point, so it does not fight the road
    bool emitting = true;

    void Clear();
    // Adds a point now, wherever the object is (trails laid by hand).
    void AddPosition(const Vector3& position);
    int positionCount() const { return int(points_.size()); }

    void LateUpdate() override;
    void Submit(RenderCollector& out) override;

private:
    struct Point {
        Vector3 position;
        float born;
    };
    void Rebuild();
    std::vector<Point> points_;
    MeshPtr mesh_;
    bool dirty_ = false;
};

}  // namespace engine
