#pragma once
// Skid smoke, skid trail and skid sound flag of one wheel, on the wheel's own object.
// The look comes from the renderer: `onTyreSmoke` fires for every smoke puff (at the contact
// point), and a trail is an instance of `skidTrailPrefab` riding under the wheel while it skids,
// then left behind under the shared holder "Skid Trails - Detached" and removed 10 s later. The
// next trail waits ready-made (inactive, under that holder), built at the start and in the frame
// after each skid began, so the physics step in which a skid starts builds no object. Without a
// picture (a headless run) no trail is built or laid; the skid is still told.
#include "engine/event/Event.h"
#include "engine/math/Vector.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"

namespace engine {
class WheelCollider;
}

namespace game {

class WheelEffects : public engine::Component {
public:
    static constexpr const char* kDetachedHolderName = "Skid Trails - Detached";
    static constexpr float kTrailLifetime = 10.0f;  // s a detached trail stays on the road
    static constexpr size_t kRoomForTrails = 512;    // trails the holder takes before its list grows

    engine::Prefab skidTrailPrefab;              // the trail's look; an empty object when unset
    engine::Transform* skidParticles = nullptr;  // the smoke emitter, moved to the contact point
    engine::Event<const engine::Vector3&> onTyreSmoke;

    bool PlayingAudio() const { return playingAudio_; }
    bool skidding() const { return skidding_; }
    engine::Transform* skidTrail() const { return skidTrail_.Get(); }
    int smokeEmitted() const { return smokeEmitted_; }

    void PlayAudio() { playingAudio_ = true; }
    void StopAudio() { playingAudio_ = false; }
    void EmitTyreSmoke();
    void EndSkidTrail();

    void Start() override;
    void OnDestroy() override;

    // The shared holder of left-behind trails in this scene, if any wheel has made it.
    static engine::Transform* DetachedHolder();

private:
    engine::WheelCollider* Wheel();
    engine::GameObject* MakeTrail(engine::Transform* parent);
    void MakeSpare();
    engine::Routine ReplaceSpare();
    engine::Transform& Holder();
    engine::WheelCollider* wheelCollider_ = nullptr;
    engine::Ref<engine::Transform> skidTrail_;
    engine::Ref<engine::GameObject> spareTrail_;  // the next skid's trail, inactive until then
    bool skidding_ = false;
    bool playingAudio_ = false;
    int smokeEmitted_ = 0;
};

}  // namespace game
