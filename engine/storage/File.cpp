/*
 * Wraps whole-file operations so that failed writes and moves surface as FileError, with a reason
 * taken from errno or an error code. WriteAllText passes through open, write, sync, close and
 * rename on a temporary file, and each step first consults the fault hook through Refused. A
 * refusal leaves its code in errno, so simulated and real failures share the same error path.
 * Successful writes and moves end by notifying BrowserStorage.
 */
#include "engine/storage/File.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif

#include "engine/platform/BrowserStorage.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// Reads errno as it stands, so call it before another library call can overwrite the value.
std::string Reason() {
    return std::strerror(errno);
}
File::FaultHook& Hook() {
    static File::FaultHook hook;
    return hook;
}
// The hook's answer for `step`; a non-zero one is left in errno, as the failing call would.
bool Refused(File::Step step, const std::string& path) {
    if (!Hook()) return false;
    const int error = Hook()(step, path);
    if (error == 0) return false;
    errno = error;
    return true;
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

std::optional<std::string> File::ReadAllText(const std::string& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return std::nullopt;
    // Some platforms let a folder be opened as a stream and fail only on reading, so it is
    // rejected up front with a clear reason.
    if (fs::is_directory(path, ec)) throw FileError("cannot read " + path + ": it is a folder");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw FileError("cannot read " + path + ": " + Reason());
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw FileError("cannot read " + path + ": " + Reason());
    return text.str();
}

void File::WriteAllText(const std::string& path, const std::string& text) {
    const std::string temp = TemporaryPathFor(path);
    std::FILE* out = Refused(Step::Open, temp) ? nullptr : std::fopen(temp.c_str(), "wb");
    if (!out) throw FileError("cannot write " + temp + ": " + Reason());
    bool ok = true;
    if (Refused(Step::Write, temp)) {
        // The partial write below may change errno, so the hook's code is saved and put back for
        // the message. A text of 9 bytes leaves 4 in the temporary file.
        const int error = errno;
        const std::size_t half = std::fwrite(text.data(), 1, text.size() / 2, out);
        const int flushed = std::fflush(out);
        (void)half;
        (void)flushed;
        errno = error;
        ok = false;
    } else {
        ok = text.empty() || std::fwrite(text.data(), 1, text.size(), out) == text.size();
        // The flush stands first in the condition so that it runs even after a short write.
        ok = std::fflush(out) == 0 && ok;
    }
    // The reason is captured now because the sync and close calls may overwrite errno.
    std::string why = ok ? std::string() : Reason();
#if defined(__unix__) || defined(__APPLE__)
    // The new content must be on the disk before the rename makes it the file.
    if (ok && (Refused(Step::Sync, temp) || ::fsync(fileno(out)) != 0)) {
        ok = false;
        why = Reason();
    }
#endif
    const bool closeFailed = Refused(Step::Close, temp);
    if (closeFailed && why.empty()) why = Reason();
    // fclose comes first so the handle is released whatever failed earlier; a failing close also
    // counts, since the last data may be lost there.
    ok = std::fclose(out) == 0 && !closeFailed && ok;
    if (!ok) {
        if (why.empty()) why = Reason();
        std::remove(temp.c_str());
        throw FileError("cannot write " + temp + ": " + why);
    }
    std::error_code ec;
    // The temporary file lies in the same folder, so the rename stays within one directory. Until
    // it succeeds the old file is untouched, and on failure only the temporary file is removed.
    if (Refused(Step::Rename, path))
        ec = std::error_code(errno, std::generic_category());
    else
        fs::rename(temp, path, ec);
    if (ec) {
        std::remove(temp.c_str());
        throw FileError("cannot replace " + path + ": " + ec.message());
    }
    BrowserStorage::FileChanged();
}

void File::Move(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) throw FileError("cannot rename " + from + " to " + to + ": " + ec.message());
    BrowserStorage::FileChanged();
}

std::string File::SetAside(const std::string& path) {
    std::string aside = path + ".damaged";
    std::error_code ec;
    // symlink_status looks at the link itself, so even a dangling link counts as a taken name.
    // With .damaged and .damaged-2 present, the loop stops at .damaged-3.
    for (int n = 2; fs::exists(fs::symlink_status(aside, ec)) && n < 1000; ++n)
        aside = path + ".damaged-" + std::to_string(n);
    Move(path, aside);
    return aside;
}

}  // namespace engine
