#include "game/racers/RacerBuilder.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/art/CarArt.h"
#include "game/art/PropArt.h"
#include "game/racers/BarLabel.h"
#include "game/racers/RacerAI.h"
#include "game/racers/RacerRecovery.h"
#include "game/racers/SpawnCone.h"
#include "game/racers/SpriteLoadingBar.h"
#include "game/roads/CityFootprint.h"
#include "game/vehicles/CarBuilder.h"
#include "game/vehicles/CarTemplates.h"
#include "game/vehicles/RacerBody.h"
#include "game/vehicles/StuckRescue.h"

namespace game {

using engine::Vector3;

namespace {

// Where the loose parts of a model sit on its body: spoiler, front bumper, mirrors, then more
// trim round the car for models with many parts.
Vector3 PartPosition(int i) {
    static const Vector3 spots[] = {{0.0f, 0.55f, -1.9f}, {0.0f, 0.0f, 2.05f},  {-0.95f, 0.45f, 0.7f},
                                    {0.95f, 0.45f, 0.7f}, {0.0f, 0.0f, -2.05f}, {0.0f, 0.75f, 0.0f}};
    constexpr int n = int(sizeof(spots) / sizeof(spots[0]));
    Vector3 p = spots[i % n];
    // Models with more parts than spots go round the table again, 0.1 higher on each round: part 7
    // takes spot 7 % 6 = 1 and 7 / 6 = 1 step up, so it sits at y = 0.1.
    p.y += 0.1f * float(i / n);
    return p;
}

// In the order of the spots in PartPosition, so that a part's name fits its place. ModelPrefab
// wraps the index at 6, which has to stay this array's length.
const char* kPartNames[] = {"Spoiler", "Front Bumper", "Mirror L", "Mirror R", "Rear Bumper", "Roof Light"};

}  // namespace

engine::Prefab RacerBuilder::ModelPrefab(const RacerModelSettings& m) {
    // The wheels are the drive model's own; the art draws them there.
    if (m.art >= 0) return CarArt::ModelPrefab(CarArt::Kind::Racer, m.art, false);
    // The settings are captured by value because the prefab can outlive the object that m refers
    // to.
    return engine::Prefab(m.name, [m](engine::Scene& scene) {
        engine::Scene::ConstructionScope building(scene);
        engine::GameObject* root = scene.Create(m.name);
        engine::GameObject* body = scene.Create("Body", &root->transform());
        // The shell is created before the parts so that it becomes child 0 of the body and the
        // loose parts follow it; with zero parts the body holds the shell alone.
        engine::GameObject* shell = scene.Create("Shell", &body->transform());
        shell->AddComponent<engine::SkinnedMeshRenderer>(CarArt::BodyMesh(CarArt::Kind::Racer, 0));
        for (int i = 0; i < m.parts; ++i) {
            engine::GameObject* part = scene.Create(kPartNames[i % 6], &body->transform());
            part->transform().SetLocalPosition(PartPosition(i));
        }
        return root;
    });
}

engine::Prefab RacerBuilder::ConePrefab(const ConeSettings& c) {
    return engine::Prefab("Cone", [c](engine::Scene& scene) {
        engine::Scene::ConstructionScope building(scene);
        engine::GameObject* cone = scene.Create("Cone");
        cone->SetLayer(engine::LayerMask::DefineLayer(c.layer));
        cone->AddComponent<engine::BoxCollider>()->SetSize(c.size);
        cone->AddComponent<engine::Rigidbody>()->SetMass(c.mass);
        // The cone stands on its local z (it is dropped turned up); its base sits at the box's bottom.
        engine::GameObject* visual = PropArt::AttachCone(scene, &cone->transform());
        // The quarter turn about x lays the art's upright y axis along the cone's local z. The
        // shift is half the box height, so a height of 0.7 moves the art by -0.35.
        visual->transform().SetLocalRotation(engine::Quat::Euler(90.0f, 0.0f, 0.0f));
        visual->transform().SetLocalPosition(engine::Vector3(0.0f, 0.0f, -c.size.z / 2.0f));
        return cone;
    });
}

RacerAI* RacerBuilder::Build(engine::Scene& scene, const RacerSettings& s, const RacerSettings::Racer& r) {
    engine::Scene::ConstructionScope building(scene);
    engine::GameObject* root = CarBuilder::Build(scene, CarTemplates::Default().Get(s.car), r.name);
    auto* racer = root->AddComponent<RacerAI>();
    Equip(scene, *racer, s, r.area);
    return racer;
}

void RacerBuilder::Equip(engine::Scene& scene, RacerAI& racerAI, const RacerSettings& s, AreaType area) {
    engine::Scene::ConstructionScope building(scene);
    engine::GameObject* root = &racerAI.gameObject();
    RacerAI* racer = &racerAI;
    root->transform().GetChild(0)->GetChild(0)->gameObject().AddComponent<RacerBody>();
    root->AddComponent<RacerRecovery>();
    // A racer pinned in a corner is a level that cannot go on: its own reversing gets a while,
    // then it is put back on a lane of its district.
    auto* rescue = root->AddComponent<StuckRescue>();
    rescue->backOut = false;
    rescue->backOutAfter = 8.0f;
    rescue->resetAfter = 8.0f;
    rescue->nowhereSeconds = 30.0f;  // rocking against what holds it, backing up and driving in again
    rescue->trying = [racer] {
        // Held by the tutorial (kinematic) or wrecked, it is not trying to go anywhere.
        return !racer->isDestroyed && racer->rb && !racer->rb->isKinematic();
    };
    rescue->area = [racer] { return racer->area; };

    engine::GameObject* bar = scene.Create("HP Bar", &root->transform());
    bar->transform().SetLocalPosition(Vector3(0.0f, s.hpBarHeight, 0.0f));
    // The back plate runs a little beyond the fill all round, so the bar reads as a frame.
    engine::GameObject* back = scene.Create("Background", &bar->transform());
    auto* backSprite = back->AddComponent<engine::SpriteRenderer>();
    backSprite->size = engine::Vector2(s.hpBarWidth + 0.08f, s.hpBarThickness + 0.08f);
    backSprite->color = engine::Vector4(s.hpBarBackColor, 0.85f);
    engine::GameObject* fill = scene.Create("Fill", &bar->transform());
    engine::GameObject* fillSprite = scene.Create("Fill Sprite", &fill->transform());
    auto* fillRenderer = fillSprite->AddComponent<engine::SpriteRenderer>();
    fillRenderer->size = engine::Vector2(s.hpBarWidth, s.hpBarThickness);
    engine::GameObject* label = scene.Create("Label", &bar->transform());
    auto* hpBar = bar->AddComponent<SpriteLoadingBar>();
    hpBar->loadingSprite = &fill->transform();
    hpBar->loadingSpriteWidth = s.hpBarWidth;
    hpBar->fillClip = &fillSprite->transform();
    hpBar->fillRenderer = fillRenderer;
    hpBar->fullColor = engine::Vector4(s.hpBarFullColor, 1.0f);
    hpBar->lowColor = engine::Vector4(s.hpBarLowColor, 1.0f);
    hpBar->percentageText = label->AddComponent<BarLabel>();
    hpBar->percentageText->fontSize = 30.0f;
    hpBar->percentageText->screenOffset = engine::Vector2(0.0f, 34.0f);  // just above the bar

    auto effect = [&](const char* name) {
        engine::GameObject* fx = scene.Create(name, &root->transform());
        fx->SetActive(false);
        return fx;
    };

    racer->area = area;
    racer->carMasks = 0;
    for (const std::string& layer : s.carMasks) racer->carMasks.value |= 1 << engine::LayerMask::DefineLayer(layer);
    racer->hpBar = hpBar;
    for (const RacerModelSettings& m : s.models) racer->allModels.push_back(ModelPrefab(m));
    racer->explosion = effect("Explosion");
    racer->fireParticles = effect("Fire");
    racer->hitParticles = effect("Hit Sparks");
    static_cast<RacerAISettings&>(*racer) = s;

    auto* cones = root->AddComponent<SpawnCone>();
    cones->car = root;
    cones->cone = ConePrefab(s.cone);
    cones->dropConeInterval = s.cone.dropConeInterval;
    cones->world = &CityFootprint::Shipped();
}

}  // namespace game
