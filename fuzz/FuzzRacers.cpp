// assets/racers.json: the racer templates, through their public loading function.
#include "fuzz/FuzzSupport.h"
#include "game/racers/RacerSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::LoadAsFile("racers.json", data, size, [](const std::string& path) { game::RacerSettings::Load(path); });
    return 0;
}
