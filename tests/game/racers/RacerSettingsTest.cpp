/*
 * Checks the racer settings from JSON text to a built racer: parsing, defaults, error messages and
 * the trimming of overlong racer lists. Text goes through Parse or Load into a RacerSettings
 * record, which RacerBuilder::Equip then applies to a RacerAI on a freshly built car. Most tests
 * write their own small JSON inline, while the first reads the default file and so guards the data
 * itself.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/log/Format.h"
#include "game/racers/RacerAI.h"
#include "game/racers/RacerBuilder.h"
#include "game/racers/RacerSettings.h"
#include "game/vehicles/CarBuilder.h"
#include "game/vehicles/CarTemplates.h"
#include "support/TestWorld.h"

namespace {

using game::RacerSettings;

TEST(RacerSettings, TheShippedFileHasRacersInEveryDistrictAndTheConesInTheMask) {
    RacerSettings s = RacerSettings::Load(RacerSettings::DefaultPath());
    // The area's enum value is the index, so these counters rely on the values being 0 to 2.
    int perArea[3] = {0, 0, 0};
    for (const auto& r : s.racers) ++perArea[int(r.area)];
    for (int n : perArea) EXPECT_GE(n, 2);
    EXPECT_GE(s.models.size(), 2u);
    EXPECT_NE(std::find(s.carMasks.begin(), s.carMasks.end(), s.cone.layer), s.carMasks.end());
}

// The racer object's keys reach the record and, through the builder, the racer; keys left out
// keep their defaults, and a list in the file replaces the default list.
TEST(RacerSettings, TheRacerKeysReachTheRacerAndMissingOnesKeepTheirDefaults) {
    const RacerSettings s = RacerSettings::Parse(R"({"racer": {"cornerGrip": 5, "frontSideAngle": 30,
        "rearLeftSensorLocation": [-0.9, 0, -2], "explosionForce": 120, "carMasks": ["Cars"]},
        "models": [{"name": "Blue", "parts": 2}], "cone": {"mass": 6}, "racers": []})");
    EXPECT_EQ(s.cornerGrip, 5.0f);
    // Comparing with a freshly constructed record, not a literal, keeps the check valid when the
    // default itself is changed.
    EXPECT_EQ(s.sensorLength, RacerSettings{}.sensorLength);
    EXPECT_EQ(s.carMasks, std::vector<std::string>{"Cars"});
    ASSERT_EQ(s.models.size(), 1u);
    EXPECT_EQ(s.models[0].parts, 2);
    EXPECT_EQ(s.models[0].art, game::RacerModelSettings{}.art);
    EXPECT_EQ(s.cone.mass, 6.0f);
    EXPECT_EQ(s.cone.dropConeInterval, game::ConeSettings{}.dropConeInterval);

    testing_support::TestWorld world;
    engine::Scene::ConstructionScope scope(world.scene());
    engine::GameObject* root =
        game::CarBuilder::Build(world.scene(), game::CarTemplates::Default().Get(s.car), "Racer");
    auto* racer = root->AddComponent<game::RacerAI>();
    // The district comes from this argument: the parsed racers list is empty, so the Suburbs
    // checked below can't have come from the file.
    game::RacerBuilder::Equip(world.scene(), *racer, s, game::AreaType::Suburbs);
    EXPECT_EQ(racer->cornerGrip, 5.0f);
    EXPECT_EQ(racer->frontSideAngle, 30.0f);
    EXPECT_EQ(racer->rearLeftSensorLocation, engine::Vector3(-0.9f, 0.0f, -2.0f));
    EXPECT_EQ(racer->explosionForce, 120.0f);
    EXPECT_EQ(racer->approachDistance, game::RacerAISettings{}.approachDistance);
    EXPECT_EQ(racer->area, game::AreaType::Suburbs);
}

TEST(RacerSettings, ABrokenFileIsAClearErrorNamingTheField) {
    // The first text breaks the JSON itself; the others are well-formed and fail on a key's
    // absence, type or value. List entries are named by their index from zero, as in
    // models[0].parts.
    const std::pair<const char*, const char*> cases[] = {
        {"{", "not valid JSON"},
        {R"({"models":[{}],"racers":[]})", "missing racer"},
        {R"({"racer":{},"racers":[]})", "missing models"},
        {R"({"racer":{},"models":[],"racers":[]})", "at least one model"},
        {R"({"racer":{"steerSmoothness":"fast"},"models":[{}],"racers":[]})", "racer.steerSmoothness"},
        {R"({"racer":{"carMasks":[3]},"models":[{}],"racers":[]})", "carMasks"},
        {R"({"racer":{},"models":[{"parts":-1}],"racers":[]})", "models[0].parts"},
        {R"({"racer":{},"models":[{}],"racers":[{"area":"Moon"}]})", "racers[0].area"},
        {R"({"racer":{},"models":[{}],"racers":[{}]})", "missing area"},
        {R"({"racer":{},"models":[{}],"cone":{"dropConeInterval":0},"racers":[]})", "dropConeInterval"},
    };
    for (const auto& [text, message] : cases) {
        try {
            RacerSettings::Parse(text, "racers.json");
            // Reached only when Parse accepts the text. It records a failure without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted " << text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("racers.json"), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(RacerSettings::Load("/nonexistent/racers.json"), std::runtime_error);
}

// A table with more racers for a district than the district has starts keeps the first ones of
// each district in file order, and says which file and district lost how many.
TEST(RacerSettings, RacersBeyondTheirDistrictsStartsAreLeftOutWithAWarning) {
    std::string table = R"({"racer": {}, "models": [{}], "racers": [)";
    // Alternates the districts, T0, S0, T1, S1 and so on, so that file order and grouping by
    // district would give different results.
    for (int i = 0; i < 10; ++i)
        table += engine::Format(R"({0}{"name": "T{1}", "area": "Town"}, {"name": "S{1}", "area": "Suburbs"})",
                                i ? ", " : "", i);
    table += R"(, {"name": "D0", "area": "Desert"}]})";
    RacerSettings s = RacerSettings::Parse(table, "racers.json");
    testing_support::LogCapture log;
    // The name passed here differs from the one given to Parse, so the warning checked below must
    // take it from this call.
    s.KeepWithinStarts(
        [](game::AreaType area) {
            // Town's 10 racers exceed its 6 starts, Suburbs' 10 fit exactly, and Desert reports
            // none.
            return area == game::AreaType::Town ? size_t(6) : area == game::AreaType::Suburbs ? size_t(10) : size_t(0);
        },
        "big/racers.json");
    std::vector<std::string> names;
    for (const auto& r : s.racers) names.push_back(r.name);
    // T6 to T9 go, leaving 6 + 10 + 1 = 17 names in their old order. D0 stays although its
    // district has zero starts.
    EXPECT_EQ(names, (std::vector<std::string>{"T0", "S0", "T1", "S1", "T2", "S2", "T3", "S3", "T4", "S4", "T5", "S5",
                                               "S6", "S7", "S8", "S9", "D0"}));
    // Only Town warns: neither the exact fit nor the district without starts may add a line.
    ASSERT_EQ(log.Count("Warning:"), 1);
    EXPECT_TRUE(log.Contains("big/racers.json lists 10 racers for Town, which has 6 racer starts; the first 6 drive "
                             "and the other 4 are left out"));
}

}  // namespace
