// assets/cars.json: the car templates, through their public loading function.
#include "fuzz/FuzzSupport.h"
#include "game/vehicles/CarTemplates.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::LoadAsFile("cars.json", data, size, [](const std::string& path) { game::CarTemplates::Load(path); });
    return 0;
}
