// assets/game.json: GameData's tunables, read as the game scene reads them.
#include "fuzz/FuzzSupport.h"
#include "game/core/GameDataSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::LoadAsFile("game.json", data, size, [](const std::string& path) { game::GameDataSettings::Load(path); });
    return 0;
}
