// assets/levels.json: the level table.
#include "fuzz/FuzzSupport.h"
#include "game/core/LevelTable.h"

// Parses the bytes straight from memory, with no scratch file; a runtime_error is an accepted
// outcome.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        game::LevelTable::Parse(fuzzing::Text(data, size), "levels.json");
    } catch (const std::runtime_error&) {
    }
    return 0;
}
