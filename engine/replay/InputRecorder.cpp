/*
 * Tapes the input frame by frame and cuts the encoded stream into checksummed records for an open
 * file, for memory, or both. BeginFrame takes the frame's changes and feeds the encoder, and
 * CloseChunk seals what has gathered. The encoder is never restarted, so the records form one
 * stream and must stay in order without a gap. A normal end adds digests of the save and events,
 * while WriteAfterCrash writes a shorter end from buffers and paths made ready beforehand. Open
 * the file or turn on the memory before the first frame, as records sealed earlier are not added
 * later.
 */
#include "engine/replay/InputRecorder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/input/Input.h"
#include "engine/replay/ReplayFile.h"
#include "engine/replay/SaveFolder.h"
#include "engine/log/Debug.h"
#include "engine/storage/File.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// A record about every second of play that holds something, at most every ten seconds of play
// that holds nothing (a bot's run, a paused window), and before it grows past 4 KB.
constexpr int kChunkFrames = 60;
// An idle run of 600 like frames flushes to 10 bytes, a record of 19 with its framing.
constexpr int kLongestChunkFrames = 600;
constexpr size_t kChunkWorthBytes = 128;
constexpr size_t kChunkBytes = 4096;

// Digits of a count without taking memory (a crash writes them).
char* PutNumber(long value, char* out) {
    // Expects a value of 0 or more. Digits come out lowest first and are then copied backwards
    // (307 is gathered as 7, 0, 3); the do loop makes 0 print as one digit. No terminator is
    // written: the returned pointer is where the next text goes.
    char digits[24];
    int n = 0;
    do {
        digits[n++] = char('0' + value % 10);
        value /= 10;
    } while (value > 0 && n < 23);
    while (n > 0) *out++ = digits[--n];
    return out;
}
char* PutText(const char* text, char* out) {
    while (*text) *out++ = *text++;
    return out;
}
}  // namespace

InputRecorder::InputRecorder(const ReplayHeader& header, std::string dataFolder)
    : dataFolder_(std::move(dataFolder)), encoder_(header.width, header.height, header.paused) {
    start_ = std::string(ReplayFile::kMagic) + ReplayFile::Record('H', header.ToJson());
    // Handed to EventsDigest at the end, so it has to be taken before the run adds events of its
    // own.
    eventsFrom_ = SaveFolder::EventsSize(dataFolder_);
    chunk_.reserve(64 * 1024);  // a crash's last flush fits without growing
    replaysPath_ = dataFolder_ + "/replays";
    // Named here because the crash path only reads it, so its time stamp is the recording's start
    // and not the crash.
    crashPath_ = replaysPath_ + "/" + NameFor("crash");
    logPath_ = dataFolder_ + "/carchase.log";
    Input::SetTaping(true);
    active_ = this;
}

InputRecorder::~InputRecorder() {
    // A recorder made later may have taken the slot, and it must keep it.
    if (active_ == this) active_ = nullptr;
    Input::SetTaping(false);
    // Comes before the test of fd_: it writes the last frames ahead of the closing record, and it
    // resets fd_ if that write fails.
    CloseChunk();
    if (fd_ >= 0) {
        const std::string end = EndRecord("quit");
        if (!ReplayFile::WriteRecord(fd_, 'E', end.data(), end.size()))
            Debug::LogError("InputRecorder : the replay " + path_ + " could not be closed: " + std::strerror(errno));
        ::close(fd_);
        Debug::Log(Format("InputRecorder : recorded {0} frames ({1} s) in {2}", frames_, seconds_, path_));
    }
}

bool InputRecorder::OpenFile(const std::string& path, std::string& error) {
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0 || !ReplayFile::WriteAll(fd_, start_.data(), start_.size())) {
        // The message is built before close, which could change errno.
        error = "cannot write the replay " + path + ": " + std::strerror(errno);
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        return false;
    }
    path_ = path;
    return true;
}

void InputRecorder::KeepInMemory(size_t budget) {
    memory_ = true;
    budget_ = budget;
}

std::string InputRecorder::NameFor(const std::string& why) const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
    return why + "-" + stamp + ".replay";
}

void InputRecorder::BeginFrame() {
    InputFrame frame;
    frame.calls = Input::TakeTape();
    // Rounds to ticks and gives the game the rounded length: 0.017 s is 40.8 ticks, kept as 41, so
    // the game steps by 41/2400 s just as a replay will.
    frame.ticks = InputFrame::TicksOf(Input::frameDelta());
    Input::SetFrameDelta(frame.seconds());
    frame.width = Screen::width();
    frame.height = Screen::height();
    frame.paused = Time::paused();
    // Looked for before the frame is added, so the file ends ahead of the key press; the break
    // keeps two presses in one frame from writing twice.
    if (memory_)
        for (const InputCall& call : frame.calls)
            if (call.kind == InputCall::Kind::Key && call.code == int(Key::F9) && call.down) {
                WriteMemory("f9");  // up to the frame before: the save on disk is where those frames led
                break;
            }
    encoder_.Add(frame, chunk_);
    ++frames_;
    seconds_ += frame.seconds();
    ++chunkFrames_;
    // Repeats the encoder still holds are not in chunk_.size(), so an idle stretch is ended by its
    // frame count and not by its bytes.
    if ((chunkFrames_ >= kChunkFrames && chunk_.size() >= kChunkWorthBytes) || chunkFrames_ >= kLongestChunkFrames ||
        chunk_.size() >= kChunkBytes)
        CloseChunk();
}

void InputRecorder::CloseChunk() {
    // Puts the held repeats into this record; without it a file closed next would lack its last
    // idle frames.
    encoder_.Flush(chunk_);
    chunkFrames_ = 0;
    if (chunk_.empty()) return;
    std::string record = ReplayFile::Record('C', chunk_);
    chunk_.clear();
    if (fd_ >= 0 && !ReplayFile::WriteAll(fd_, record.data(), record.size())) {
        // The file is given up after a failed write, but recording into memory goes on.
        Debug::LogError("InputRecorder : the replay " + path_ + " could not be written: " + std::strerror(errno));
        ::close(fd_);
        fd_ = -1;
    }
    if (memory_ && !memoryFull_) {
        // Once one record does not fit, later ones are refused even if smaller: their steps would
        // be taken from frames the memory lacks.
        if (kept_ + record.size() > budget_) {
            memoryFull_ = true;
            Debug::LogWarning(
                Format("InputRecorder : the replay memory is full after {0} s of play; F9 keeps "
                       "those and no more",
                       seconds_));
            return;
        }
        kept_ += record.size();
        records_.push_back(std::move(record));
    }
}

// Reads the data folder as it is now, so the save the frames led to must already be on disk.
// InputReplay compares "save" and "events" with its own.
std::string InputRecorder::EndRecord(const std::string& why) const {
    nlohmann::ordered_json j;
    j["frames"] = frames_;
    j["seconds"] = seconds_;
    j["ended"] = why;
    j["save"] = SaveFolder::Digest(SaveFolder::Read(dataFolder_));
    j["events"] = SaveFolder::EventsDigest(dataFolder_, eventsFrom_);
    return j.dump();
}

std::string InputRecorder::WriteMemory(const std::string& why) {
    if (!memory_) return {};
    // Seals the frames so far, also into an open file. Recording then goes on in a new record, so
    // a later call writes the longer run from its start again.
    CloseChunk();
    std::string bytes = start_;
    for (const std::string& record : records_) bytes += record;
    bytes += ReplayFile::Record('E', EndRecord(why));
    const std::string path = dataFolder_ + "/replays/" + NameFor(why);
    try {
        // Taking the error code keeps a folder failure from throwing here; the write after it
        // decides the outcome.
        std::error_code ec;
        std::filesystem::create_directories(dataFolder_ + "/replays", ec);
        File::WriteAllText(path, bytes);
    } catch (const std::exception& e) {
        Debug::LogError(std::string("InputRecorder : the replay could not be written: ") + e.what());
        return {};
    }
    const std::string line =
        Format("InputRecorder : {0} s of play are in {1} (carchase --replay {1} plays them again)", seconds_, path);
    Debug::Log(line);
    std::fprintf(stderr, "%s\n", line.c_str());  // the player who pressed F9 sees it too
    return path;
}

// Allocating could hang or fail after a crash, so the end is put together on the stack. `why`
// enters the JSON unescaped: it must hold no quotes, backslashes or control characters, and at
// most 119 characters fit beside a 19-digit count. The missing "save" tells InputReplay that the
// run broke off.
void InputRecorder::WriteAfterCrash(const char* why) {
    encoder_.Flush(chunk_);  // room was kept for it
    char end[160];
    char* at = PutText("{\"frames\":", end);
    at = PutNumber(frames_, at);
    at = PutText(",\"ended\":\"", at);
    at = PutText(why, at);
    at = PutText("\"}", at);
    const size_t endSize = size_t(at - end);
    if (fd_ >= 0) {
        if (!chunk_.empty()) ReplayFile::WriteRecord(fd_, 'C', chunk_.data(), chunk_.size());
        ReplayFile::WriteRecord(fd_, 'E', end, endSize);
        ::close(fd_);
        // Keeps the destructor, should it still run, from writing a second end.
        fd_ = -1;
    }
    if (!memory_) return;
    ::mkdir(replaysPath_.c_str(), 0755);
    const int fd = ::open(crashPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    bool ok = ReplayFile::WriteAll(fd, start_.data(), start_.size());
    // After the first failure `ok` stays false and nothing more is written.
    for (const std::string& record : records_) ok = ok && ReplayFile::WriteAll(fd, record.data(), record.size());
    if (!chunk_.empty()) ok = ok && ReplayFile::WriteRecord(fd, 'C', chunk_.data(), chunk_.size());
    ok = ok && ReplayFile::WriteRecord(fd, 'E', end, endSize);
    ::close(fd);
    if (!ok) return;
    const char* lead = "Error: InputRecorder : the game stopped (";
    // The log is opened without O_CREAT, so one that does not exist yet gives a negative
    // descriptor and is skipped.
    for (int out : {STDERR_FILENO, ::open(logPath_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC)}) {
        if (out < 0) continue;
        ReplayFile::WriteAll(out, lead, std::strlen(lead));
        ReplayFile::WriteAll(out, why, std::strlen(why));
        // 23 is this text's length and must change with it.
        ReplayFile::WriteAll(out, "); its last play is in ", 23);
        ReplayFile::WriteAll(out, crashPath_.data(), crashPath_.size());
        ReplayFile::WriteAll(out, "\n", 1);
        if (out != STDERR_FILENO) ::close(out);
    }
}

}  // namespace engine

#ifdef __EMSCRIPTEN__
// The page's way to the same file (a phone has no F9): writes the play so far to the data folder
// and returns its path there, or "" when nothing is kept; the page reads it from the file system
// (FS.readFile) and offers it for download.
extern "C" EMSCRIPTEN_KEEPALIVE const char* carchase_write_replay() {
    // Static so that the returned pointer outlives the call; the next call replaces the text.
    static std::string path;
    engine::InputRecorder* recorder = engine::InputRecorder::Active();
    path = recorder ? recorder->WriteMemory("download") : std::string();
    return path.c_str();
}
#endif
