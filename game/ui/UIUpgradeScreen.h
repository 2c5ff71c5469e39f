#pragma once
// The garage's shop: its panels sell the upgrade kinds of the rules' table (Speed, Health and
// Team) for money, and the car on show wears the body the speed upgrades have earned and the
// dents of its last chases. A purchase shakes the car, plays the panel's feedback, takes the
// money, then stores the kind's new count (the player's speed limit, the follower team and the
// car's repair follow through GameData's events) and mends the car when the kind does. The
// screen is opened each time the garage is shown.
#include <vector>

#include "engine/event/Connection.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "game/ui/UIScreen.h"

namespace engine {
class ParticleSystem;
class SkinnedMeshRenderer;
class Transform;
}  // namespace engine

namespace game {

class UIUpgradePanel;

class UIUpgradeScreen : public UIScreen {
public:
    engine::ParticleSystem* upgradeParticles = nullptr;
    std::vector<engine::Transform*> allCarModels;                       // one garage model per car model index
    std::vector<engine::SkinnedMeshRenderer*> allCarModelsSkinnedMesh;  // blend shape 0: the dents
    engine::Transform* playerCarModel = nullptr;  // holder of the road car's body, which is its child 1
    engine::Transform* carModel = nullptr;        // the garage model on show
    engine::SkinnedMeshRenderer* carBlendShape = nullptr;
    std::vector<UIUpgradePanel*> allPanels;  // one a kind, left to right (set by the scene)
    int currentCarIndex = 0;
    engine::Vector3 shakeDirection{0.0f, 25.0f, 0.0f};  // degrees: the car's rotation shake
    float shakeScaleDirection = 0.15f;                  // the car's scale shake
    int vibrato = 10;
    float randomness = 90.0f;

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    void Open() override;
    void UpdateUpgradePanel(UIUpgradePanel* panel);
    void Upgrade(UIUpgradePanel* panel);
    void UpdateCarModel(int index);
    void UpdateCarState();
    void ResetCarState();
    void UpdateVisual(int index);

    // The dent weight (percent of the damage shape) for a car state and a team size.
    static float DamageWeight(float mainCarState, int teamUpgrades);

private:
    void ShakeCar();
    engine::SkinnedMeshRenderer* MeshOf(int index) const;

    std::vector<engine::Connection> subscriptions_;  // each panel's upgrades, then the game data's changes

    // The shake running on the car on show, and the pose the car stands in when it is still.
    engine::Tween shakeRotation_;
    engine::Tween shakeScale_;
    engine::Ref<engine::Transform> shaken_;
    engine::Quaternion restRotation_ = engine::Quat::identity;
    engine::Vector3 restScale_{1.0f};
};

}  // namespace game
