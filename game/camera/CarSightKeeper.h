#pragma once
// Keeps the player's car in sight. Every frame, after the rig has placed the camera, it looks at
// the line from the camera to the car: scenery that stands on it (or close beside it) fades out
// of the way (to fadedAlpha; by default all the way, which reads more clearly than a stack of
// see-through walls), and fades back once the line is clear. It also counts, for the run report, the
// frames in which the line is still blocked by scenery drawn mostly solid, so the remedy is
// measured, not assumed. Scenery here is every mesh on the `occluderLayers` (buildings, trees,
// rocks, signals); it stands still, so its boxes are gathered once, before the first frame.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class MeshRenderer;
class Transform;
class Renderer;
class VirtualCamera;
}  // namespace engine

namespace game {

class CarSightKeeper : public engine::Component {
public:
    int occluderLayers = 0;     // layer mask of the scenery that can hide the car (scene)
    bool fadeOccluders = true;  // off: only measure
    float fadedAlpha = 0.0f;    // opacity of scenery in the way (0: not drawn)
    float fadeSeconds = 0.1f;   // s from solid to faded (and back)
    float margin = 1.6f;        // m around the line that already fades (the car's size, and ahead of time)
    engine::Vector3 targetOffset{0.0f, 0.6f, 0.0f};  // m above the car's pivot: the point looked at

    void Start() override;
    void LateUpdate() override;

    // A second car to keep in sight as well (the chased racer during a chase); none clears it.
    // Only the player's car counts for the hidden frames.
    void KeepInSight(engine::Transform* other) { other_ = other; }

    // Whether the line from the camera to the car was blocked in the last frame.
    bool carHidden() const { return hidden_; }
    // Gathers the scenery again (after scenery was added or moved).
    void CollectOccluders();
    int occluderCount() const { return int(occluders_.size()); }

    // Whether the segment a-b passes through the box `local` of an object whose world-to-local
    // matrix is `toLocal`, the box grown by `grow` on every side.
    static bool SegmentHitsBox(const engine::Matrix4& toLocal, const engine::Bounds& local, const engine::Vector3& a,
                               const engine::Vector3& b, float grow);

private:
    struct Occluder {
        engine::Ref<engine::MeshRenderer> renderer;
        engine::MaterialPtr solid;      // the material it was built with
        engine::Matrix4 toLocal{1.0f};  // world to the mesh's space
        engine::Bounds local;           // the mesh's own box
        engine::Bounds world;           // its box in the world (quick rejection)
        // What is drawn with it (a tree's shadow on the ground): hidden while it is mostly faded.
        std::vector<engine::Ref<engine::Renderer>> attached;
        float alpha = 1.0f;
    };
    engine::MaterialPtr FadedOf(const engine::MaterialPtr& solid);
    void Apply(Occluder& o);

    // The scenery stands still, so it is filed once into square cells on the ground: a frame
    // looks only at the few cells the camera-to-car line crosses, and at what is still faded.
    static constexpr float kCellSize = 16.0f;  // m, one road piece
    static long long CellKey(int x, int z) { return (long long)x << 32 ^ (unsigned int)z; }
    // The cell a coordinate falls in, held to a range an int keeps (a far or absurd value too).
    static int CellOf(float v);
    static constexpr int kWideCells = 256;  // an occluder wider than this (4 km) is looked at every frame
    void FileOccluders();
    // A line from the camera to a car, with its box and the box grown by the margin.
    struct Sight {
        engine::Vector3 target{0.0f};
        engine::Bounds span, reach;
    };
    void Gather(const Sight& sight);
    void Visit(int index, const engine::Vector3& eye, float step, bool& hidden);

    engine::VirtualCamera* rig_ = nullptr;
    engine::Ref<engine::Transform> other_;
    Sight sights_[2];
    int sightCount_ = 0;
    std::vector<Occluder> occluders_;
    std::unordered_map<long long, std::vector<int>> cells_;
    int cellsLo_[2] = {0, 0}, cellsHi_[2] = {-1, -1};  // x and z of the cells that hold any occluder
    std::vector<int> wide_;                            // occluders too wide to file
    std::vector<int> fading_;          // occluders not fully solid: looked at every frame
    std::vector<unsigned> seenStamp_;  // per occluder: the frame it was last looked at
    std::vector<int> visited_;         // this frame's candidates (kept to reuse its storage)
    unsigned stamp_ = 0;
    std::unordered_map<const engine::Material*, engine::MaterialPtr> faded_;
    bool hidden_ = false;
};

}  // namespace game
