#include "engine/log/RotatingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {
int OpenForAppend(const std::string& path, std::string* why) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (why) *why = path + ": " + std::strerror(errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (why) *why = path + ": it is not a regular file";
        ::close(fd);
        return -1;
    }
    return fd;
}
}  // namespace

RotatingFile::~RotatingFile() {
    Close();
}

bool RotatingFile::Open(const std::string& path, std::string* why) {
    Close();
    path_ = path;
    fd_ = OpenForAppend(path, why);
    if (fd_ < 0) return false;
    struct stat st {};
    size_ = ::fstat(fd_, &st) == 0 ? static_cast<std::size_t>(st.st_size) : 0;
    return true;
}

void RotatingFile::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool RotatingFile::DiskBelowReserve() const {
    if (reserve_ == 0) return false;
    struct statvfs vfs {};
    if (::fstatvfs(fd_, &vfs) != 0) return false;
    const unsigned long long free = static_cast<unsigned long long>(vfs.f_bavail) * vfs.f_frsize;
    return free < reserve_;
}

bool RotatingFile::Rotate() {
    const std::string old = OldPath(path_);
    // Only a regular file of ours is replaced by the rotation.
    struct stat st {};
    if (::lstat(old.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return false;
    Close();
    if (::rename(path_.c_str(), old.c_str()) != 0) {
        fd_ = OpenForAppend(path_, nullptr);
        return false;
    }
    fd_ = OpenForAppend(path_, nullptr);
    size_ = 0;
    return fd_ >= 0;
}

bool RotatingFile::Append(const std::string& text) {
    if (fd_ < 0) return false;
    struct stat st {};
    if (::fstat(fd_, &st) == 0 && st.st_nlink == 0) {
        // Removed under us (the folder was cleared): write where a reader will look again.
        const std::string path = path_;
        if (!Open(path)) return false;
    }
    if (size_ > 0 && size_ + text.size() > cap_ && !Rotate()) {
        // Cannot rotate: the file stays at its cap and the line is dropped.
        return false;
    }
    if (fd_ < 0 || DiskBelowReserve()) return false;
    const ssize_t n = ::write(fd_, text.data(), text.size());
    if (n < 0) return false;
    size_ += static_cast<std::size_t>(n);
    if (static_cast<std::size_t>(n) != text.size()) {
        // Half a line on a full disk: take it back, so the next line starts on its own.
        if (::ftruncate(fd_, static_cast<off_t>(size_ - static_cast<std::size_t>(n))) == 0)
            size_ -= static_cast<std::size_t>(n);
        return false;
    }
    return true;
}

bool RotatingFile::Free(bool alsoCurrent) {
    if (path_.empty()) return false;
    const std::string old = OldPath(path_);
    struct stat st {};
    if (::lstat(old.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(old.c_str()) == 0) return true;
    if (alsoCurrent && fd_ >= 0 && size_ > 0 && ::ftruncate(fd_, 0) == 0) {
        size_ = 0;
        return true;
    }
    return false;
}

}  // namespace engine
