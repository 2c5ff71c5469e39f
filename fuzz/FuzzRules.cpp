// assets/rules.json: the hit bar and the upgrade kinds, through their public loading function.
#include "fuzz/FuzzSupport.h"
#include "game/rules/GameRules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::LoadAsFile("rules.json", data, size, [](const std::string& path) { game::GameRules::Load(path); });
    return 0;
}
