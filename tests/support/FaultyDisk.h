#pragma once
// A disk that fails on request: answers the file layer's write steps with an errno (a full disk,
// a refused folder, a rename that does not happen) and counts the saves that went through.
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/storage/File.h"

namespace testing_support {

class FaultyDisk {
public:
    using Step = engine::File::Step;

    FaultyDisk() {
        engine::File::SetFaultHook(
            [this](Step step, const std::string& temporary, const std::string& path) {
                return Answer(step, temporary, path);
            });
    }
    ~FaultyDisk() { engine::File::SetFaultHook({}); }
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    // From now on `step` of every write fails with `error`.
    void Fail(Step step, int error) {
        failing_ = step;
        error_ = error;
    }
    void Heal() { error_ = 0; }
    // Writes that replaced their file.
    int saves() const { return saves_; }
    // Called with the finished temporary file just before it replaces the real one.
    std::function<void(const std::string& temporary, const std::string& path)> beforeReplace;

private:
    int Answer(Step step, const std::string& temporary, const std::string& path) {
        if (error_ != 0 && step == failing_) return error_;
        if (step == Step::Rename) {
            if (beforeReplace) beforeReplace(temporary, path);
            ++saves_;
        }
        return 0;
    }

    Step failing_ = Step::Open;
    int error_ = 0;
    int saves_ = 0;
};

// The temporary files of writes of `path` still lying beside it.
inline int LeftoverTemporaries(const std::string& path) {
    int n = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path(), ec))
        if (engine::File::IsTemporaryOf(entry.path().string(), path)) ++n;
    return n;
}

}  // namespace testing_support
