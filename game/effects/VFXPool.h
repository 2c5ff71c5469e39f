#pragma once
// Keeps, for each kind of visual effect, a ring of ready-made copies of its template and hands
// them out in turn: a request activates the least recently handed-out copy of the kind and puts
// it in the world or under a moving object. Effects started under an identifier can be stopped
// by it. A copy stays in its ring for good; one that went with a destroyed parent is replaced
// by a fresh copy when its turn comes, and one handed out again comes back under the pool first.
//
// One pool per scene; its owner starts PoolRoutine (until then every request returns none).
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/effects/VFXData.h"

namespace game {

class VFXPool : public engine::Component {
public:
    struct VFXInstance {
        engine::Ref<engine::GameObject> Effect;  // the copy
        int Index = 0;                           // its row
    };
    using Handle = std::shared_ptr<VFXInstance>;

    std::shared_ptr<const game::VFXData> VFXData;  // set in the scene
    std::vector<std::deque<Handle>> m_Instances;   // one ring per row, once initialised
    std::map<std::string, Handle> ActiveVFX;       // started under an identifier, not yet stopped

    static VFXPool* Instance();
    static VFXPool* StaticInstance();

    // Runs Init at once and ends one frame later.
    engine::Routine PoolRoutine();
    void Init();
    bool initialised() const { return initialised_; }

    static Handle GetVFX(VFXType type);
    static Handle PlayVFX(VFXType type, const engine::Vector3& position);
    // Under `parent`, one metre above its origin.
    static Handle PlayVFX(VFXType type, engine::Transform* parent);
    // Stops what runs under `ID` first, then records the new effect under it.
    static Handle PlayVFX(VFXType type, const engine::Vector3& position, const std::string& ID);
    static void StopVFX(const std::string& ID);
    // Back to the world origin under the pool, inactive.
    static void DeactivateVFX(const Handle& vfx);
    // Waits `delayTime` seconds of game time, then only deactivates the copy.
    engine::Routine DeactivateVFX(Handle vfx, float delayTime);
    // Deactivates the copy at the head of every ring and moves it to the tail.
    void ResetPool();

    void Awake() override;
    void OnDestroy() override;

private:
    Handle Get(VFXType type);
    void MakeCopies(int row);
    Handle MakeCopy(int row);
    int RowPoolSize(int row) const;

    bool initialised_ = false;
};

}  // namespace game
