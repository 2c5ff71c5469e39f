// The stored preferences: the bytes as prefs.json, read when PlayerPrefs is first used in a data
// folder, then one value set (which writes the file back).
#include "engine/app/Application.h"
#include "engine/storage/File.h"
#include "engine/storage/PlayerPrefs.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Two folders in turn: PlayerPrefs reads its file again whenever the folder changes.
    static int turn = 0;
    const std::string dir = fuzzing::Scratch() + (++turn % 2 ? "/a" : "/b");
    std::filesystem::create_directories(dir);
    for (const char* leftover : {"/prefs.json.damaged", "/prefs.json.damaged-2"})
        std::filesystem::remove(dir + leftover);
    fuzzing::WriteFile(dir + "/prefs.json", data, size);
    engine::Application::SetPersistentDataPath(dir);
    engine::PlayerPrefs::GetInt("count");
    engine::PlayerPrefs::GetString("name");
    engine::PlayerPrefs::HasKey("x");
    try {
        engine::PlayerPrefs::SetInt("count", 1);
    } catch (const engine::FileError&) {
    }
    return 0;
}
