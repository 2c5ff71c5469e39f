// assets/racers.json: the racer templates, through their public loading function.
#include "fuzz/FuzzSupport.h"
#include "game/racers/RacerSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzzing::Scratch() + "/racers.json";
    fuzzing::WriteFile(path, data, size);
    try {
        game::RacerSettings::Load(path);
    } catch (const std::runtime_error&) {
    }
    return 0;
}
