// assets/game.json: GameData's tunables, read as the game scene reads them.
#include "fuzz/FuzzSupport.h"
#include "game/core/GameDataSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzzing::Scratch() + "/game.json";
    fuzzing::WriteFile(path, data, size);
    try {
        game::GameDataSettings::Load(path);
    } catch (const std::runtime_error&) {
    }
    return 0;
}
