#pragma once
// Recycles copies of one template object: a batch of inactive copies made in advance, one
// handed out per request (inactive: the caller places and activates it), copies taken back with
// their placement reset under the pool, and all of them taken back at once. Its owner calls
// Initialize once before the first request; the pool grows by one whenever it runs dry.
#include <deque>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"

namespace game {

class ObjectPool : public engine::Component {
public:
    static constexpr int kMinPoolSize = 2;

    int goPoolSize = 20;                                   // made in advance; at least 2
    engine::Prefab goTemplate;                             // the object copied; set in the scene
    std::deque<engine::Ref<engine::GameObject>> _goQueue;  // free copies
    std::vector<engine::Ref<engine::GameObject>> _goList;  // every copy since Initialize, in creation order

    static ObjectPool* Instance();

    // Forgets earlier copies (they are not removed) and makes max(2, goPoolSize) new ones.
    void Initialize();
    // A free copy named "GO", still inactive. Throws when the pool is dry and has no template.
    engine::GameObject* GetGO();
    // Takes a copy back (also one the pool did not make): inactive, under the pool where it
    // stands, unrotated and unscaled, named "Free", queued once.
    void ReturnGO(engine::GameObject* go);
    // Takes back every copy it made that still exists.
    void ResetMoneyPool();
    void ResetPool() { ResetMoneyPool(); }

private:
    void MakeCopy();
};

}  // namespace game
