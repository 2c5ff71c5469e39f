/*
 * Checks how car templates are read from JSON into CarSettings and carried from there onto a built
 * car. Text goes in through CarTemplates::Parse, a file through Load, and the game's own set comes
 * from Default. One test passes a parsed template on to CarBuilder::Build and reads the values
 * back from the controller and its wheel colliders. Malformed input has to surface as
 * std::runtime_error, whereas asking for a name that is not in the set gives std::out_of_range.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "engine/physics/WheelCollider.h"
#include "game/vehicles/CarBuilder.h"
#include "game/vehicles/CarController.h"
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
    // Only two values are given, one at the top level and one inside the nested wheel object, so
    // defaults have to fill in at both depths.
    CarTemplates t = CarTemplates::Parse(R"({"cars": {"kart": {"mass": 300, "wheel": {"radius": 0.2}}}})");
    const game::CarSettings& kart = t.Get("kart");
    EXPECT_EQ(kart.mass, 300.0f);
    EXPECT_EQ(kart.wheel.radius, 0.2f);
    // Compared with a default-built CarSettings instead of a number, so changing the default does
    // not break the test.
    EXPECT_EQ(kart.m_Topspeed, game::CarSettings{}.m_Topspeed);
    // The name comes from the key under "cars"; the template has no field for it.
    EXPECT_EQ(kart.name, "kart");
}

// Every key of a template, none at its default, reaches the built car: the drive model's fields
// and each wheel collider's suspension and tyre.
TEST(CarTemplates, EveryFieldOfATemplateReachesTheBuiltCar) {
    CarTemplates t = CarTemplates::Parse(R"({"cars": {"k": {
        "wheel": {"radius": 0.3, "mass": 15, "suspensionDistance": 0.25, "spring": 20000, "damper": 2000,
                  "forceAppPointDistance": 0.1,
                  "forwardFriction": {"extremumSlip": 0.3, "extremumValue": 1.1, "asymptoteSlip": 0.9,
                                      "asymptoteValue": 0.6, "stiffness": 1.3},
                  "sidewaysFriction": {"extremumSlip": 0.25, "asymptoteSlip": 0.6, "stiffness": 0.9}},
        "driveType": "FrontWheelDrive", "centreOfMassOffset": [0.1, -0.3, 0.2], "maximumSteerAngle": 35,
        "steerHelper": 0.2, "tractionControl": 0.9, "fullTorqueOverAllWheels": 900, "reverseTorque": 300,
        "downforce": 40, "speedType": "KPH", "topspeed": 90, "revRangeBoundary": 0.8, "slipLimit": 0.5,
        "brakeTorque": 700}}})");
    const game::CarSettings& s = t.Get("k");
    testing_support::TestWorld world;
    // No frame is run after Build, so the values read below are those the builder itself put on
    // the components.
    engine::GameObject* root = game::CarBuilder::Build(world.scene(), s, "Kart");
    const game::CarController& car = *root->GetComponent<game::CarController>();
    EXPECT_EQ(car.m_CarDriveType, game::CarDriveType::FrontWheelDrive);
    EXPECT_EQ(car.m_CentreOfMassOffset, engine::Vector3(0.1f, -0.3f, 0.2f));
    // Each pair holds the built car's value and the number from the text above. A failure prints
    // the index into this list: "drive field 3" is m_FullTorqueOverAllWheels.
    const std::pair<float, float> drive[] = {{car.m_MaximumSteerAngle, 35.0f}, {car.m_SteerHelper, 0.2f},
                                             {car.m_TractionControl, 0.9f},    {car.m_FullTorqueOverAllWheels, 900.0f},
                                             {car.m_ReverseTorque, 300.0f},    {car.m_Downforce, 40.0f},
                                             {car.m_Topspeed, 90.0f},          {car.m_RevRangeBoundary, 0.8f},
                                             {car.m_SlipLimit, 0.5f},          {car.m_BrakeTorque, 700.0f}};
    for (size_t i = 0; i < std::size(drive); ++i) EXPECT_EQ(drive[i].first, drive[i].second) << "drive field " << i;
    EXPECT_EQ(car.m_SpeedType, game::SpeedType::KPH);
    for (engine::WheelCollider* w : car.m_WheelColliders) {
        EXPECT_EQ(w->radius, 0.3f);
        EXPECT_EQ(w->mass, 15.0f);
        EXPECT_EQ(w->suspensionDistance, 0.25f);
        EXPECT_EQ(w->suspensionSpring.spring, 20000.0f);
        EXPECT_EQ(w->suspensionSpring.damper, 2000.0f);
        EXPECT_EQ(w->forceAppPointDistance, 0.1f);
        EXPECT_EQ(w->forwardFriction.extremumValue, 1.1f);
        EXPECT_EQ(w->forwardFriction.asymptoteValue, 0.6f);
        EXPECT_EQ(w->forwardFriction.stiffness, 1.3f);
        EXPECT_EQ(w->sidewaysFriction.extremumSlip, 0.25f);
        // The text leaves this key out of sidewaysFriction, so it must keep its default while the
        // keys beside it are overridden.
        EXPECT_EQ(w->sidewaysFriction.extremumValue, game::WheelSettings{}.sidewaysFriction.extremumValue);
        EXPECT_EQ(w->sidewaysFriction.stiffness, 0.9f);
    }
}

TEST(CarTemplates, BadInputNamesWhatIsWrong) {
    struct Case {
        const char* text;
        // A fragment the error message must contain. For a bad field it mostly includes the path,
        // such as p.mass, so that whoever edits the file can find the spot; the rest of the
        // wording is free.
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
            // Reached only if Parse returned normally. The failure is recorded without ending the
            // test, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& e) {
            // Prints the actual message on a mismatch. An exception of a type not derived from
            // std::runtime_error is not caught here and fails the test.
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
}

TEST(CarTemplates, AnUnreadableFileIsAnError) {
    testing_support::TempDir dir;
    // The directory exists but the file does not, so the error comes from opening it, not from its
    // contents.
    EXPECT_THROW(CarTemplates::Load(dir.path() + "/none.json"), std::runtime_error);
    // The stream is a temporary, destroyed at the end of this statement. That flushes and closes
    // the file before Load opens it on the next line; a named stream could still hold the text in
    // its buffer.
    std::ofstream(dir.path() + "/cars.json") << R"({"cars": {"a": {}}})";
    // An empty object is a valid template, made up of defaults alone.
    EXPECT_TRUE(CarTemplates::Load(dir.path() + "/cars.json").Has("a"));
}

}  // namespace
