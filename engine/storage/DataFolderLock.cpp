/*
 * Guards a data folder with an flock kept on one open descriptor: Acquire stores it only once the
 * lock is won, and closing it in Release or the destructor drops the lock.
 */
#include "engine/storage/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

DataFolderLock::~DataFolderLock() {
    Release();
}

bool DataFolderLock::Acquire(const std::string& folder, std::string* why) {
    // flock belongs to each open of the file, so a lock still held would refuse this object's own
    // second Acquire.
    Release();
#ifdef __EMSCRIPTEN__  // one page, one game
    (void)folder;
    (void)why;
    return true;
#else
    const std::string path = folder + "/" + kFileName;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);  // a read-only folder
    // True here means "play on", not "locked"; Held() stays false.
    if (fd < 0) return true;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return true;
    }
    int result;
    do result = ::flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        // Read before close, which may change errno.
        const bool taken = errno == EWOULDBLOCK;
        ::close(fd);
        if (!taken) return true;
        if (why) *why = "another carchase is already playing with the data folder " + folder + "; quit it first";
        return false;
    }
    fd_ = fd;
    return true;
#endif
}

void DataFolderLock::Release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace engine
