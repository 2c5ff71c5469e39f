#pragma once
// The game's class-wide (static) members live outside every scene. This is the one place that
// puts them back to their first values, so that no test and no new scene inherits another's.
//
// ResetScene covers what the scene's objects fill and what must not outlive them: the racer
// list, the racers' start positions, the subscribers of the game-wide events and the cached
// Instance lookups. It runs after every scene unload (the next scene fills them again while it is
// built). ResetAll adds what the game carries across a reload on purpose (the racers' shared
// model rotation, the tutorial's pending fork, the last hit strength, the publisher SDK's
// start-up): every test fixture starts from it.
namespace game {

class ClassWideState {
public:
    static void ResetScene();
    static void ResetAll();
    // Runs ResetScene after each unload of a scene from now on; a second call adds nothing.
    static void ResetSceneOnEveryUnload();
};

}  // namespace game
