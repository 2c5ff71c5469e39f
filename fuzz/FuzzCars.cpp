// assets/cars.json: the car templates, through their public loading function.
#include "fuzz/FuzzSupport.h"
#include "game/vehicles/CarTemplates.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzzing::Scratch() + "/cars.json";
    fuzzing::WriteFile(path, data, size);
    try {
        game::CarTemplates::Load(path);
    } catch (const std::runtime_error&) {
    }
    return 0;
}
