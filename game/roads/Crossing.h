#pragma once
// One crossing of the lane graph: a junction piece, the points where lanes enter it and leave it,
// its signal (which axis has the right of way and when it last changed), and the cars inside it.
// A car goes in only when no car inside drives a path across its own, and, at a signal, not in
// the short all-red spell after a change, which lets the cars already inside clear it.
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/roads/RoadPoint.h"

namespace game {

class RoadObject;

class Crossing {
public:
    struct Path {
        engine::Vector3 from{0.0f};  // the entry point
        engine::Vector3 to{0.0f};    // the exit point
    };

    // Room for the cars inside taken up front: entering a crossing must not take the heap.
    Crossing() { holders_.reserve(kHoldersUpFront); }

    RoadObject* piece = nullptr;
    bool signalled = false;
    std::vector<RoadPoint*> entries;  // In points
    std::vector<RoadPoint*> exits;    // Out points
    RoadPoint::StateAxis green = RoadPoint::StateAxis::None;  // the axis with the right of way
    double changedAt = -1e9;  // game seconds of the last change of the right of way

    bool IsEntry(const RoadPoint* point) const;
    bool IsExit(const RoadPoint* point) const;

    // Follows the signal from its entries' go flags; a change starts the all-red spell.
    void WatchSignal(double now);
    bool AllRed(double now, float allRedSeconds) const {
        return signalled && now - changedAt < double(allRedSeconds);
    }

    // No car inside drives a path that crosses `path` (or leaves by the same exit from elsewhere).
    // A car that has been inside for longer than `holdSeconds` no longer counts: whatever keeps it
    // there (a car waiting at the line, nosing into its way) must not hold the crossing for ever.
    bool FreeFor(const engine::Component* car, const Path& path, double now, float holdSeconds) const;
    void Enter(engine::Component* car, const Path& path, double now);
    void Leave(const engine::Component* car);
    bool Holds(const engine::Component* car) const;
    size_t holders() const { return holders_.size(); }

    // Two paths across a crossing cross each other (on the ground, in plan).
    static bool Cross(const Path& a, const Path& b);

private:
    struct Holder {
        engine::Ref<engine::Component> car;
        Path path;
        double enteredAt = 0.0;
    };
    static constexpr size_t kHoldersUpFront = 16;
    void DropGone();
    std::vector<Holder> holders_;
    bool watched_ = false;
};

}  // namespace game
