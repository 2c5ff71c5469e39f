#pragma once
// One game at a time per data folder. Two instances on one folder would overwrite each other's
// record (each saves its own idea of the progress over the other's), so the first one takes a
// lock on <folder>/carchase.lock (flock: the kernel lets it go when the process ends, however it
// ends) and holds it for the run; a second one finds it taken and is told so. A folder where no
// lock file can be made (read-only) is played without a lock: nothing can be saved there anyway.
#include <string>

namespace engine {

class DataFolderLock {
public:
    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    static constexpr const char* kFileName = "carchase.lock";

    // Takes the folder's lock. False (with the line to show in `why`) only when another process
    // holds it.
    bool Acquire(const std::string& folder, std::string* why = nullptr);
    void Release();
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace engine
