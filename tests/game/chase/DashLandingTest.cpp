// Dashes in the shipped city, with the racer driving: whoever strikes (the car itself or a
// follower) lands upright and whole, and a follower is back in its slot soon after.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/random/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/core/GameData.h"
#include "game/racers/RacerAI.h"
#include "game/scene/GameScene.h"
#include "game/ui/GameUI.h"
#include "game/vehicles/CarUserControl.h"
#include "game/vehicles/FollowerCar.h"
#include "game/vehicles/RacerChaser.h"
#include "game/vehicles/TeamHandler.h"
#include "support/OnTheRoad.h"
#include "support/TestWorld.h"

namespace {

using engine::Vector3;

// Where every part of a car sits on it: the local place of each descendant. A wheel's own
// parts ride its spring (the tyre, its smoke), so of a wheel only the mount is counted.
std::vector<Vector3> RestPlaces(engine::Transform& car) {
    std::vector<Vector3> places;
    std::vector<engine::Transform*> open{&car};
    while (!open.empty()) {
        engine::Transform* t = open.back();
        open.pop_back();
        for (engine::Transform* child : t->children()) {
            places.push_back(child->localPosition());
            if (!child->gameObject().GetComponent<engine::WheelCollider>()) open.push_back(child);
        }
    }
    return places;
}

}  // namespace

TEST(DashLanding, TwoHundredDashesLandEveryStrikerUprightWholeAndBackInItsSlot) {
    int dashes = 0;
    for (int followers : {0, 1, 2}) {
        SCOPED_TRACE(followers);
        testing_support::TestWorld world;
        testing_support::LoadLevel(2, 11u + unsigned(followers), followers);
        world.Frames(3);
        testing_support::LeaveGarage(world);
        engine::Scene& scene = world.scene();
        auto* player = scene.FindFirst<game::CarUserControl>();
        auto* team = scene.FindFirst<game::TeamHandler>();
        ASSERT_TRUE(player && team);
        ASSERT_EQ(team->currentTeamSize, followers);
        game::RacerAI* racer = nullptr;
        for (game::RacerAI* r : game::RacerAI::AllRacers())
            if (r->gameObject().activeSelf()) racer = racer ? racer : r;
        ASSERT_TRUE(racer);

        std::vector<engine::Transform*> cars{&player->transform()};
        for (game::FollowerCar* f : team->currentFollowers) cars.push_back(&f->transform());
        std::vector<std::vector<Vector3>> rest;
        for (engine::Transform* car : cars) rest.push_back(RestPlaces(*car));

        auto chase = [&] {
            const engine::Transform& r = racer->transform();
            player->transform().SetPositionAndRotation(r.position() - r.forward() * 14.0f + Vector3(0, 0.3f, 0),
                                                       r.rotation());
            player->StartChase(racer);
        };
        chase();
        for (int i = 0; i < 67; ++i, ++dashes) {
            if (player->currentState != game::CarUserControl::PlayerState::Chase) chase();
            racer->currentHp = racer->HP + 100;  // it takes the hits and drives on
            game::GameUI::HitMultiplier() = 1;
            player->HitRacer();
            world.RunFor(0.65);
            EXPECT_FALSE(player->isHitting);
            world.RunFor(1.2);  // a follower glides back meanwhile
            for (size_t c = 0; c < cars.size(); ++c) {
                SCOPED_TRACE(c);
                EXPECT_GT(glm::dot(cars[c]->up(), engine::Vec3::up), 0.9f) << "dash " << i;
                const std::vector<Vector3> now = RestPlaces(*cars[c]);
                ASSERT_EQ(now.size(), rest[c].size());
                for (size_t k = 0; k < now.size(); ++k)
                    EXPECT_LT(glm::length(now[k] - rest[c][k]), 0.03f) << "dash " << i << " part " << k;
            }
            for (int f = 0; f < followers; ++f) {
                const engine::Transform* slot = team->teamPositions[size_t(f)];
                EXPECT_LT(glm::length(slot->position() - cars[size_t(f) + 1]->position()), 6.0f) << "dash " << i;
            }
        }
        EXPECT_FALSE(player->GetComponent<engine::Rigidbody>()->isKinematic());
        racer->currentHp = 1;
    }
    EXPECT_GE(dashes, 200);
}
