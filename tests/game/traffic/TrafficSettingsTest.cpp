// The traffic tunables file: defaults for what it leaves out, clear errors for what is wrong.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "game/traffic/TrafficSettings.h"

namespace {

using game::TrafficSettings;

// The shipped file is held only to loose bounds, so retuning its numbers doesn't break this test.
// The exact checks below use inline text instead.
TEST(TrafficSettings, TheShippedFileLoadsAndMissingFieldsKeepTheDefaults) {
    const TrafficSettings shipped = TrafficSettings::Load(TrafficSettings::DefaultPath());
    EXPECT_GT(shipped.neededCivilCars, 0);
    EXPECT_FALSE(shipped.carMasks.empty());

    // Expected values come from a default-constructed TrafficSettings, so changing a default needs
    // no edit here, except for the car name, which is spelled out.
    const TrafficSettings s = TrafficSettings::Parse(R"({ "traffic": { "neededCivilCars": 3 } })");
    EXPECT_EQ(s.neededCivilCars, 3);
    EXPECT_EQ(s.car, "civil");
    EXPECT_EQ(s.brakeTorque, TrafficSettings{}.brakeTorque);
    EXPECT_EQ(s.wallSize, TrafficSettings{}.wallSize);

    // A lower limit given alone is checked against the default upper one. The pair must still be
    // in order, since a powerMin of 90 with a powerMax of 50 is rejected in the next test.
    const TrafficSettings civil = TrafficSettings::Parse(R"({ "civilCar": { "powerMin": 10, "allRedSeconds": 3 } })");
    EXPECT_EQ(civil.civilCar.powerMin, 10);
    EXPECT_FLOAT_EQ(civil.civilCar.allRedSeconds, 3.0f);
    EXPECT_EQ(civil.civilCar.powerMax, game::CivilCarSettings{}.powerMax);
}

// Each text has one fault, and the error must contain the expected name. Cut-off JSON and a
// top-level array have no field to blame, so there the file name is expected.
TEST(TrafficSettings, ADamagedFileNamesTheFileAndTheField) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"{ \"traffic\": ", "traffic.json"},
        {R"({ "traffic": { "neededCivilCars": "many" } })", "traffic.neededCivilCars"},
        {R"({ "traffic": { "neededCivilCars": -1 } })", "traffic.neededCivilCars"},
        {R"({ "traffic": { "carMasks": [3] } })", "traffic.carMasks"},
        {R"({ "wall": { "width": 0 } })", "wall"},
        {R"({ "civilCar": { "sensorAhead": "far" } })", "civilCar.sensorAhead"},
        {R"({ "civilCar": { "powerMin": 90, "powerMax": 50 } })", "civilCar.powerMax"},
        {R"([1, 2])", "traffic.json"},
    };
    for (const Case& c : cases) {
        // ADD_FAILURE records the failure without throwing, so the remaining cases still run. An
        // exception of another type isn't caught here and fails the whole test.
        try {
            TrafficSettings::Parse(c.text);
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(TrafficSettings::Load("/nonexistent/traffic.json"), std::runtime_error);
}

}  // namespace
