#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "game/racers/RacerSettings.h"

namespace {

using game::RacerSettings;

TEST(RacerSettings, TheShippedFileHasRacersInEveryDistrictAndTheConesInTheMask) {
    RacerSettings s = RacerSettings::Load(RacerSettings::DefaultPath());
    int perArea[3] = {0, 0, 0};
    for (const auto& r : s.racers) ++perArea[int(r.area)];
    for (int n : perArea) EXPECT_GE(n, 2);
    EXPECT_GE(s.models.size(), 2u);
    EXPECT_NE(std::find(s.carMasks.begin(), s.carMasks.end(), s.cone.layer), s.carMasks.end());
}

TEST(RacerSettings, ABrokenFileIsAClearErrorNamingTheField) {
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
            ADD_FAILURE() << "accepted " << text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("racers.json"), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(RacerSettings::Load("/nonexistent/racers.json"), std::runtime_error);
}

}  // namespace
