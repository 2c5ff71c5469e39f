#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "game/vehicles/CarBuilder.h"
#include "game/vehicles/CarTemplates.h"
#include "support/TestWorld.h"

using game::CarTemplates;

namespace {

TEST(CarTemplates, TheSceneTemplatesLoad) {
    const CarTemplates& cars = CarTemplates::Default();
    for (const char* name : {"player", "racer", "civil"}) EXPECT_TRUE(cars.Has(name)) << name;
    EXPECT_EQ(cars.Get("racer").m_CarDriveType, game::CarDriveType::RearWheelDrive);
    EXPECT_FALSE(cars.Get("civil").drive);
    EXPECT_THROW(cars.Get("bus"), std::out_of_range);
}

TEST(CarTemplates, MissingFieldsKeepTheirDefaults) {
    CarTemplates t = CarTemplates::Parse(R"({"cars": {"kart": {"mass": 300, "wheel": {"radius": 0.2}}}})");
    const game::CarSettings& kart = t.Get("kart");
    EXPECT_EQ(kart.mass, 300.0f);
    EXPECT_EQ(kart.wheel.radius, 0.2f);
    EXPECT_EQ(kart.m_Topspeed, game::CarSettings{}.m_Topspeed);
    EXPECT_EQ(kart.name, "kart");
}

TEST(CarTemplates, BadInputNamesWhatIsWrong) {
    struct Case {
        const char* text;
        const char* mentions;
    } cases[] = {
        {"{\"cars\": {", "not valid JSON"},
        {"[1, 2]", "\"cars\""},
        {R"({"cars": {"p": {"mass": "heavy"}}})", "p.mass: expected a number"},
        {R"({"cars": {"p": {"mass": -5}}})", "p.mass: must be above 0"},
        {R"({"cars": {"p": {"driveType": "Hover"}}})", "p.driveType: unknown value 'Hover'"},
        {R"({"cars": {"p": {"bodySize": [1, 2]}}})", "p.bodySize: expected three numbers"},
        {R"({"cars": {"p": {"wheel": {"sidewaysFriction": {"extremumSlip": 0.9}}}}})", "sidewaysFriction"},
        {R"({"cars": {"p": 7}})", "car 'p' is not an object"},
    };
    for (const Case& c : cases) {
        try {
            CarTemplates::Parse(c.text, "cars.json");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
}

TEST(CarTemplates, AnUnreadableFileIsAnError) {
    testing_support::TempDir dir;
    EXPECT_THROW(CarTemplates::Load(dir.path() + "/none.json"), std::runtime_error);
    std::ofstream(dir.path() + "/cars.json") << R"({"cars": {"a": {}}})";
    EXPECT_TRUE(CarTemplates::Load(dir.path() + "/cars.json").Has("a"));
}

}  // namespace
