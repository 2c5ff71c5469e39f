#pragma once
// What the game can give up when the disk is full, so the save is the last thing to go. Each
// owner of a file that can be spared (the analytics events, the rotated log) registers a way to
// free its space with a rank; a write that finds the disk full asks Run, which frees the lowest
// rank that still has something, and the write tries once more.
#include <functional>

namespace engine {

class SpaceReclaim {
public:
    // Frees some space; returns true when it removed or shortened anything.
    using Freer = std::function<bool()>;

    // Lower ranks go first. Returns a token for Remove.
    static int Add(int rank, Freer freer);
    static void Remove(int token);
    // Runs the freers in rank order until one frees something; true when one did.
    static bool Run();

    // The ranks the game's own files use.
    static constexpr int kAnalytics = 10;
    static constexpr int kOldLog = 20;
};

}  // namespace engine
