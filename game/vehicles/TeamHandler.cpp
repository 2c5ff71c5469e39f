/*
 * Fills the formation slots in order, with one index picking the slot, the template and the
 * follower. Start creates the members already earned and then subscribes to the upgrade signal,
 * which runs UpgradeTeam to add the member after the last through the same CreateMember. OnDestroy
 * ends that subscription.
 */
#include "game/vehicles/TeamHandler.h"

#include <algorithm>
#include <stdexcept>

#include "engine/log/Format.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/core/GameData.h"
#include "game/vehicles/FollowerCar.h"

namespace game {

void TeamHandler::Start() {
    GameData* data = GameData::Instance();
    if (!data) throw std::runtime_error("TeamHandler : no GameData in the scene");
    // Limited by slots, not templates: 5 earned with 3 slots gives 3, while a missing template
    // throws in CreateMember.
    currentTeamSize = std::clamp(data->CurrentTeamMemberCount(), 0, int(teamPositions.size()));
    for (int i = 0; i < currentTeamSize; ++i) CreateMember(i);
    teamUpgrade_ = data->OnTeamUpgrade.Connect(this, &TeamHandler::UpgradeTeam);
}

void TeamHandler::OnDestroy() {
    teamUpgrade_.Disconnect();
}

void TeamHandler::UpgradeTeam() {
    if (int(teamPositions.size()) < currentTeamSize + 1) return;  // every slot is taken
    // The old size is the new index: with 2 followers, member 2 comes next. Counting afterwards
    // leaves the size unchanged if creation throws.
    CreateMember(currentTeamSize);
    currentTeamSize += 1;
}

void TeamHandler::CreateMember(int index) {
    if (size_t(index) >= teamPrefabs.size())
        throw std::out_of_range(engine::Format("TeamHandler : no follower template for member {0}", index));
    engine::Transform* slot = teamPositions[size_t(index)];
    const engine::Vector3 at = slot->position() - engine::Vec3::up * kSpawnDrop;
    engine::GameObject* car = scene().Instantiate(teamPrefabs[size_t(index)], at, engine::Quat::identity);
    auto* follower = car->GetComponent<FollowerCar>();
    if (!follower)
        throw std::runtime_error(
            engine::Format("TeamHandler : template '{0}' has no FollowerCar", teamPrefabs[size_t(index)].name()));
    follower->Initialize(slot);
    follower->world = world;
    currentFollowers.push_back(follower);
}

}  // namespace game
