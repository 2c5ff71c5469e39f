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
std::string Reason() {
    return std::strerror(errno);
}
}  // namespace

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
    if (ec || !fs::is_directory(path)) {
        std::string why = ec ? ec.message() : "not a folder";
        throw FileError("cannot create the folder " + path + ": " + why);
    }
}

std::optional<std::string> File::ReadAllText(const std::string& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return std::nullopt;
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
    std::FILE* out = std::fopen(temp.c_str(), "wb");
    if (!out) throw FileError("cannot write " + temp + ": " + Reason());
    bool ok = text.empty() || std::fwrite(text.data(), 1, text.size(), out) == text.size();
    ok = std::fflush(out) == 0 && ok;
#if defined(__unix__) || defined(__APPLE__)
    // The new content must be on the disk before the rename makes it the file.
    ok = ::fsync(fileno(out)) == 0 && ok;
#endif
    std::string why = ok ? std::string() : Reason();
    ok = std::fclose(out) == 0 && ok;
    if (!ok) {
        if (why.empty()) why = Reason();
        std::remove(temp.c_str());
        throw FileError("cannot write " + temp + ": " + why);
    }
    std::error_code ec;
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

}  // namespace engine
