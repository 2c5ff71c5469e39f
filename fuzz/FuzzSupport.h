#pragma once
// What the fuzz targets share: a quiet log and a scratch folder (in memory where the system has
// one) to hand the loaders their input as the file they read.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "engine/log/Debug.h"

namespace fuzzing {

inline std::string& ScratchPath() {
    static std::string path;
    return path;
}

// A folder of this process's own, made at first use and removed when the process exits.
inline const std::string& Scratch() {
    std::string& path = ScratchPath();
    if (path.empty()) {
        namespace fs = std::filesystem;
        const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        const fs::path dir = base / ("carchase-fuzz-" + std::to_string(getpid()));
        fs::create_directories(dir);
        path = dir.string();
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(ScratchPath(), ec);
        });
        engine::Debug::SetEchoToStderr(false);  // the loaders' warnings would drown the fuzzer's output
    }
    return path;
}

inline void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Hands the bytes to `load` as the file `name` in the scratch folder; a loader's error (a
// runtime_error naming the file) is the expected answer to most inputs.
template <class Load>
void LoadAsFile(const char* name, const uint8_t* data, size_t size, Load load) {
    const std::string path = Scratch() + "/" + name;
    WriteFile(path, data, size);
    try {
        load(path);
    } catch (const std::runtime_error&) {
    }
}

inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzzing
