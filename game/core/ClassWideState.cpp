/*
 * Clears the static containers, event subscriber lists and cached lookups that scene objects fill.
 * ResetAll runs ResetScene first and then resets the values that survive a reload.
 * ResetSceneOnEveryUnload ties ResetScene to the scene manager's unload event.
 */
#include "game/core/ClassWideState.h"

#include "engine/scene/InstanceLookup.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameCore.h"
#include "game/core/GameData.h"
#include "game/racers/RacerAI.h"
#include "game/roads/RoadParent.h"
#include "game/services/NubeloSdk.h"
#include "game/traffic/BlockingWall.h"
#include "game/traffic/CivilCarsSpawner.h"
#include "game/ui/GameUI.h"
#include "game/vehicles/RacerChaser.h"

namespace game {

void ClassWideState::ResetScene() {
    RacerAI::AllRacers.clear();
    // A static pointer outlives the racer it points to, so it is emptied here rather than left for
    // the next scene to follow.
    RacerAI::tutorialRacer = nullptr;
    CivilCarsSpawner::RacerSpawnPositionsTown.clear();
    CivilCarsSpawner::RacerSpawnPositionsSuburbs.clear();
    CivilCarsSpawner::RacerSpawnPositionsDesert.clear();
    RacerAI::OnRacerDie.Clear();
    RacerChaser::OnChaseStarted.Clear();
    RacerChaser::OnChaseEnded.Clear();
    BlockingWall::OnChangeArea.Clear();
    engine::InstanceLookup<GameData>::Forget();
    engine::InstanceLookup<GameUI>::Forget();
    engine::InstanceLookup<GameCore>::Forget();
    engine::InstanceLookup<RoadParent>::Forget();
}

void ClassWideState::ResetAll() {
    ResetScene();
    RacerAI::meshIndex = 0;
    RacerAI::isInTutorial = false;
    GameUI::HitMultiplier = 0;
    NubeloSdk::ResetForTests();
}

void ClassWideState::ResetSceneOnEveryUnload() {
    // ResetAll leaves this flag alone, so the handler is not added twice after a fixture's reset.
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    engine::SceneManager::OnSceneUnloaded.Add([] { ResetScene(); });
}

}  // namespace game
