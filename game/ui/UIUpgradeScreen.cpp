#include "game/ui/UIUpgradeScreen.h"

#include <algorithm>

#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/audio/SFXPool.h"
#include "game/core/GameData.h"
#include "game/services/HapticManager.h"
#include "game/ui/GameUI.h"
#include "game/ui/UIUpgradePanel.h"

namespace game {

void UIUpgradeScreen::Start() {
    for (UIUpgradePanel* panel : allPanels) {
        if (!panel) continue;
        subscriptions_.push_back(panel->OnUpgrade.Connect(this, &UIUpgradeScreen::Upgrade));
        UpdateUpgradePanel(panel);
    }
    if (GameData* data = GameData::Instance()) {
        subscriptions_.push_back(data->OnHealthUpgrade.Connect(this, &UIUpgradeScreen::ResetCarState));
        subscriptions_.push_back(data->OnCarVisualChange.Connect(this, &UIUpgradeScreen::UpdateVisual));
        UpdateCarModel(data->MainCarIndex());
    }
}

// Each time the garage comes up it shows the stored levels and prices (before the set-up has run
// there are no panels to show yet).
void UIUpgradeScreen::OnEnable() {
    Open();
}

void UIUpgradeScreen::OnDestroy() {
    subscriptions_.clear();
}

void UIUpgradeScreen::Open() {
    for (UIUpgradePanel* panel : allPanels)
        if (panel) UpdateUpgradePanel(panel);
}

void UIUpgradeScreen::UpdateUpgradePanel(UIUpgradePanel* panel) {
    panel->UpdateDescription();
    panel->UpdatePrice();
}

// The money goes first: should the game stop between the two saves, the player has paid for
// an upgrade not yet stored rather than holding one never paid for.
void UIUpgradeScreen::Upgrade(UIUpgradePanel* panel) {
    GameData* data = GameData::Instance();
    if (!panel || !data) return;
    const int price = panel->Price();
    HapticManager::HapticMedium();
    if (data->Money() < price) {
        panel->ButtonFailed();
        return;
    }
    ShakeCar();
    panel->ButtonSuccess();
    SFXPool::PlaySFX(SFXType::Purchase);
    data->SetMoney(data->Money() - price);
    const UpgradeKind& kind = panel->kind;
    data->SetUpgradeCount(kind.counts, GameData::SaturatingAdd(data->UpgradeCount(kind.counts), kind.raisesBy));
    if (kind.repairsCar) data->SetMainCarState(0.0f);
    if (upgradeParticles) {
        upgradeParticles->Stop(true);
        upgradeParticles->Play();
    }
    Open();  // every panel: two kinds may count the same counter
    if (GameUI* ui = GameUI::Instance()) ui->UpdateMoneyBars(false);
}

// A shake swings about the pose it starts from: one started mid-shake would leave the car
// turned and stretched when it ends. So the running shake is stopped and the car put back to
// its rest pose first.
void UIUpgradeScreen::ShakeCar() {
    if (shakeRotation_.IsActive() || shakeScale_.IsActive()) {
        shakeRotation_.Kill(false);
        shakeScale_.Kill(false);
        if (engine::Transform* last = shaken_.Get()) {
            last->SetLocalRotation(restRotation_);
            last->SetLocalScale(restScale_);
        }
    }
    shaken_ = carModel;
    if (!carModel) return;
    restRotation_ = carModel->localRotation();
    restScale_ = carModel->localScale();
    shakeRotation_ =
        engine::Tweens::ShakeRotation(*carModel, 0.3f, shakeDirection, vibrato, randomness, true).SetUpdate(true);
    shakeScale_ =
        engine::Tweens::ShakeScale(*carModel, 0.3f, shakeScaleDirection, vibrato, randomness, true).SetUpdate(true);
}

void UIUpgradeScreen::UpdateCarModel(int index) {
    if (allCarModels.empty()) return;
    if (carModel) carModel->gameObject().SetActive(false);
    // An index beyond the list shows the nearest model: with 5 models, 7 becomes 4 and -1 becomes
    // 0.
    index = std::clamp(index, 0, int(allCarModels.size()) - 1);
    currentCarIndex = index;
    carModel = allCarModels[size_t(index)];
    // The old model is already hidden here, so an empty slot leaves no car on show, and Upgrade
    // skips its shakes.
    if (!carModel) return;
    carModel->gameObject().SetActive(true);
    UpdateCarState();

    // The road car gets the same body, seated where the old one sat. The old body goes at the
    // end of the frame, so until then it is still child 1.
    if (!playerCarModel || playerCarModel->childCount() < 2) return;
    engine::Transform* old = playerCarModel->GetChild(1);
    engine::GameObject* body = scene().Instantiate(carModel->gameObject().prefab(), playerCarModel);
    body->SetActive(true);
    // Local values can be copied as they are, because both bodies hang under the same holder.
    body->transform().SetLocalPosition(old->localPosition());
    body->transform().SetLocalRotation(old->localRotation());
    body->transform().SetLocalScale(old->localScale());
    body->SetLayer(old->gameObject().layer());
    scene().Destroy(&old->gameObject());
}

engine::SkinnedMeshRenderer* UIUpgradeScreen::MeshOf(int index) const {
    if (index < 0 || index >= int(allCarModelsSkinnedMesh.size())) return nullptr;
    return allCarModelsSkinnedMesh[size_t(index)];
}

// More team upgrades soften the same damage: a state of 6 gives 60 with none and 20 with two; a
// state of 15 with none would give 150 and is held at 100.
float UIUpgradeScreen::DamageWeight(float mainCarState, int teamUpgrades) {
    return std::clamp(mainCarState * 10.0f / float(teamUpgrades + 1), 0.0f, 100.0f);
}

void UIUpgradeScreen::UpdateCarState() {
    carBlendShape = MeshOf(currentCarIndex);
    GameData* data = GameData::Instance();
    if (!carBlendShape || !data || carBlendShape->blendShapeCount() == 0) return;
    carBlendShape->SetBlendShapeWeight(0, DamageWeight(data->MainCarState(), data->TeamUpgrades()));
}

// Writes 0 straight to the mesh instead of reading the stored state, so it does not matter whether
// that state has been cleared yet.
void UIUpgradeScreen::ResetCarState() {
    carBlendShape = MeshOf(currentCarIndex);
    if (carBlendShape && carBlendShape->blendShapeCount() > 0) carBlendShape->SetBlendShapeWeight(0, 0.0f);
}

// The order matters: UpdateCarModel puts the stored dents on the new body, and the reset then
// clears them.
void UIUpgradeScreen::UpdateVisual(int index) {
    UpdateCarModel(index);
    ResetCarState();
}

}  // namespace game
