#include "engine/storage/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/platform/BrowserStorage.h"
#include "engine/log/SpaceReclaim.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
constexpr const char* kTemporaryMark = ".tmp-";
constexpr int kNameLength = 6;

std::string Reason(int error) {
    return std::strerror(error);
}
File::FaultHook& Hook() {
    static File::FaultHook hook;
    return hook;
}
// The hook's answer for `step`: the errno the step fails with, 0 to go on.
int Refused(File::Step step, const std::string& temporary, const std::string& path) {
    return Hook() ? Hook()(step, temporary, path) : 0;
}

// Closes the descriptor when it goes out of scope.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    int Release() {
        const int f = fd;
        fd = -1;
        return f;
    }
};

// A name no other writer of this file uses: six letters from a generator stepped for every
// name and stirred each time with the process id and the clock, so a forked writer (or a second
// instance) never walks the same names as another.
std::string UniqueSuffix() {
    static unsigned long long state = 0x9e3779b97f4a7c15ULL;
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    state ^= (static_cast<unsigned long long>(::getpid()) << 32) ^
             static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    unsigned long long bits = state ^ (state >> 29);
    std::string out;
    for (int i = 0; i < kNameLength; ++i, bits /= 62) out += letters[bits % 62];
    return out;
}

// Writes all of `text`; false with errno set when the disk refuses part of it.
bool WriteFully(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// One try of the write; returns 0 or the errno it failed with (`why` says where).
int TryWrite(const std::string& path, const std::string& text, std::string& why) {
    Descriptor out;
    std::string temp;
    for (int tries = 0; tries < 100 && out.fd < 0; ++tries) {
        temp = path + kTemporaryMark + UniqueSuffix();
        if (const int e = Refused(File::Step::Open, temp, path)) {
            why = "cannot write " + temp + ": " + Reason(e);
            return e;
        }
        out.fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (out.fd < 0 && errno != EEXIST) {
            const int e = errno;
            why = "cannot write " + temp + ": " + Reason(e);
            return e;
        }
    }
    if (out.fd < 0) {
        why = "cannot write beside " + path + ": no free temporary name";
        return EEXIST;
    }
    int error = 0;
    if ((error = Refused(File::Step::Write, temp, path)) != 0) {
        (void)WriteFully(out.fd, text.data(), text.size() / 2);  // a disk that fills up half-way
    } else if (!WriteFully(out.fd, text.data(), text.size())) {
        error = errno;
    }
    // The new content must be on the disk before the rename makes it the file.
    if (error == 0 && (error = Refused(File::Step::Sync, temp, path)) == 0 && ::fsync(out.fd) != 0) error = errno;
    const int closeRefused = Refused(File::Step::Close, temp, path);
    const int closed = ::close(out.Release());
    if (error == 0) error = closeRefused != 0 ? closeRefused : closed != 0 ? errno : 0;
    if (error != 0) {
        ::unlink(temp.c_str());
        why = "cannot write " + temp + ": " + Reason(error);
        return error;
    }
    // Only a regular file (or nothing) is replaced: a device, a FIFO, a link or a folder there
    // is left as it is.
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        ::unlink(temp.c_str());
        why = "cannot replace " + path + ": it is not a regular file";
        return EEXIST;
    }
    error = Refused(File::Step::Rename, temp, path);
    if (error == 0 && ::rename(temp.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temp.c_str());
        why = "cannot replace " + path + ": " + Reason(error);
        return error;
    }
    return 0;
}
}  // namespace

void File::SetFaultHook(FaultHook hook) {
    Hook() = std::move(hook);
}

// The error_code overload makes a failed lookup answer false instead of throwing.
bool File::Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool File::DirectoryExists(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

void File::CreateDirectories(const std::string& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return;
    fs::create_directories(path, ec);
    // Checks the result as well as the error code, so success means a folder really is there.
    if (ec || !fs::is_directory(path)) {
        std::string why = ec ? ec.message() : "not a folder";
        throw FileError("cannot create the folder " + path + ": " + why);
    }
}

std::optional<std::string> File::ReadAllText(const std::string& path, std::size_t limit) {
    // Without blocking: a FIFO opens at once (and is then refused as not a regular file).
    Descriptor in;
    in.fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (in.fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;  // nothing there, nor a folder for it
        throw FileError("cannot read " + path + ": " + Reason(errno));
    }
    struct stat st {};
    if (::fstat(in.fd, &st) != 0) throw FileError("cannot read " + path + ": " + Reason(errno));
    if (S_ISDIR(st.st_mode)) throw FileError("cannot read " + path + ": it is a folder");
    if (!S_ISREG(st.st_mode)) throw FileError("cannot read " + path + ": it is not a regular file");
    auto tooLarge = [&] {
        return FileError("cannot read " + path + ": larger than the " + std::to_string(limit) + " bytes it may have");
    };
    if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > limit) throw tooLarge();
    std::string text;
    text.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[16384];
    while (true) {
        const ssize_t n = ::read(in.fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw FileError("cannot read " + path + ": " + Reason(errno));
        }
        if (n == 0) break;
        if (text.size() + static_cast<std::size_t>(n) > limit) throw tooLarge();  // it grew meanwhile
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

void File::WriteAllText(const std::string& path, const std::string& text) {
    std::string why;
    int error = TryWrite(path, text, why);
    // A full disk: the game gives up what it can spare, and the write tries once more.
    if ((error == ENOSPC || error == EDQUOT) && SpaceReclaim::Run()) error = TryWrite(path, text, why);
    if (error != 0) throw FileError(why);
    BrowserStorage::FileChanged();
}

void File::Move(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) throw FileError("cannot rename " + from + " to " + to + ": " + ec.message());
    BrowserStorage::FileChanged();
}

namespace {
// PATH.<what>, or PATH.<what>-2, -3, ... when that name is taken (by anything, a link too).
std::string FreeName(const std::string& path, const std::string& what) {
    std::string name = path + "." + what;
    std::error_code ec;
    for (int n = 2; fs::exists(fs::symlink_status(name, ec)) && n < 1000; ++n)
        name = path + "." + what + "-" + std::to_string(n);
    return name;
}
}  // namespace

std::string File::SetAside(const std::string& path) {
    const std::string aside = FreeName(path, "damaged");
    Move(path, aside);
    return aside;
}

std::string File::CopyAside(const std::string& path, const std::string& what) {
    const std::optional<std::string> text = ReadAllText(path);
    if (!text) throw FileError("cannot keep a copy of " + path + ": there is no such file");
    const std::string copy = FreeName(path, what);
    WriteAllText(copy, *text);
    return copy;
}

bool File::IsTemporaryOf(const std::string& name, const std::string& path) {
    const std::string base = fs::path(path).filename().string() + kTemporaryMark;
    const std::string file = fs::path(name).filename().string();
    return file.size() == base.size() + kNameLength && file.compare(0, base.size(), base) == 0;
}

}  // namespace engine
