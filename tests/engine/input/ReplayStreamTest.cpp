#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/replay/FrameDecoder.h"
#include "engine/replay/FrameEncoder.h"
#include "engine/replay/ReplayError.h"
#include "engine/replay/ReplayFile.h"

using namespace engine;

namespace {

InputCall KeyCall(Key key, bool down) {
    InputCall c;
    c.kind = InputCall::Kind::Key;
    c.code = int(key);
    c.down = down;
    return c;
}
InputCall PointerCall(PointerEvent::Type type, int id, float x, float y) {
    InputCall c;
    c.kind = InputCall::Kind::Pointer;
    c.pointer = {type, id, Vector2(x, y)};
    return c;
}
InputFrame Frame(uint32_t ticks, std::vector<InputCall> calls = {}, int width = 540, int height = 960,
                 bool paused = false) {
    InputFrame f;
    f.ticks = ticks;
    f.width = width;
    f.height = height;
    f.paused = paused;
    f.calls = std::move(calls);
    return f;
}
uint32_t Bits(float v) {
    uint32_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

std::string Encode(const std::vector<InputFrame>& frames) {
    FrameEncoder encoder(540, 960, false);
    std::string out;
    for (const InputFrame& f : frames) encoder.Add(f, out);
    encoder.Flush(out);
    return out;
}

std::vector<InputFrame> Decode(const std::string& stream) {
    FrameDecoder decoder(stream, 540, 960, false);
    std::vector<InputFrame> frames;
    InputFrame f;
    while (decoder.Next(f)) frames.push_back(f);
    return frames;
}

void ExpectSame(const InputFrame& a, const InputFrame& b, size_t index) {
    SCOPED_TRACE("frame " + std::to_string(index));
    EXPECT_EQ(a.ticks, b.ticks);
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    EXPECT_EQ(a.paused, b.paused);
    ASSERT_EQ(a.calls.size(), b.calls.size());
    for (size_t i = 0; i < a.calls.size(); ++i) {
        const InputCall &x = a.calls[i], &y = b.calls[i];
        EXPECT_EQ(x.kind, y.kind);
        EXPECT_EQ(x.code, y.code);
        EXPECT_EQ(x.down, y.down);
        EXPECT_EQ(x.pointer.type, y.pointer.type);
        EXPECT_EQ(x.pointer.id, y.pointer.id);
        EXPECT_EQ(Bits(x.pointer.position.x), Bits(y.pointer.position.x));  // the very float, -0 too
        EXPECT_EQ(Bits(x.pointer.position.y), Bits(y.pointer.position.y));
        EXPECT_EQ(Bits(x.stick.x), Bits(y.stick.x));
        EXPECT_EQ(Bits(x.stick.y), Bits(y.stick.y));
        EXPECT_EQ(x.text, y.text);
    }
}

}  // namespace

TEST(ReplayStream, EveryKindOfFrameComesBackExactly) {
    InputCall stick;
    stick.kind = InputCall::Kind::Stick;
    stick.stick = Vector2(0.3333333f, -1.0f);
    InputCall button;
    button.kind = InputCall::Kind::Button;
    button.code = int(GamepadButton::Start);
    button.down = true;
    InputCall text;
    text.kind = InputCall::Kind::Text;
    text.text = "Zoë";
    std::vector<InputFrame> frames = {
        Frame(120),  // like the start: a run of them
        Frame(120),
        Frame(121),
        Frame(119),
        Frame(120),                                                           // a window's jitter
        Frame(0),                                                             // a frame of no time
        Frame(14400),                                                         // a two-second hitch
        Frame(120, {KeyCall(Key::Space, true), KeyCall(Key::Space, false)}),  // down and up in one frame
        Frame(120, {PointerCall(PointerEvent::Type::Down, 0, 270.0f, 210.0f),
                    PointerCall(PointerEvent::Type::Move, 0, 271.0f, 190.0f),
                    PointerCall(PointerEvent::Type::Move, 0, 0.0f, 0.0f)}),    // mouse: whole pixels
        Frame(120, {PointerCall(PointerEvent::Type::Down, 3, 123.456f, 0.1f),  // a finger: any float
                    PointerCall(PointerEvent::Type::Up, 3, -0.0f, 959.75f),
                    PointerCall(PointerEvent::Type::Up, 0, 1e7f, 20000000.0f)}),
        Frame(120, {stick, button, text}),
        Frame(120, {}, 960, 540),        // the phone turned
        Frame(120, {}, 960, 540, true),  // the window away
        Frame(120, {}, 960, 540, true),
        Frame(130, {}, 960, 540, false),
    };
    for (int i = 0; i < 200; ++i) frames.push_back(Frame(130, {}, 960, 540));  // longer than one run byte holds
    const std::string stream = Encode(frames);
    const std::vector<InputFrame> back = Decode(stream);
    ASSERT_EQ(back.size(), frames.size());
    for (size_t i = 0; i < frames.size(); ++i) ExpectSame(frames[i], back[i], i);
}

TEST(ReplayStream, AMinuteOfAPersonsPlayTakesAFewKilobytes) {
    // A window's minute: the frame length wandering around 60 Hz, a drag on the stick every few
    // seconds, and a key now and then.
    std::vector<InputFrame> frames;
    float x = 270.0f, y = 210.0f;
    for (int i = 0; i < 3600; ++i) {
        InputFrame f = Frame(uint32_t(119 + (i * 7919) % 3));
        const int phase = i % 300;
        if (phase == 0) f.calls.push_back(PointerCall(PointerEvent::Type::Down, 0, x, y));
        if (phase > 0 && phase < 120) f.calls.push_back(PointerCall(PointerEvent::Type::Move, 0, x += 1, y += 2));
        if (phase == 120) f.calls.push_back(PointerCall(PointerEvent::Type::Up, 0, x, y));
        if (phase == 200) f.calls.push_back(KeyCall(Key::W, true));
        if (phase == 260) f.calls.push_back(KeyCall(Key::W, false));
        if (phase == 299) x = 270.0f, y = 210.0f;
        frames.push_back(f);
    }
    const std::string stream = Encode(frames);
    EXPECT_LT(stream.size(), 8u * 1024u);
    EXPECT_EQ(Decode(stream).size(), frames.size());
}

namespace {

std::string HeaderRecord() {
    ReplayHeader header;
    header.build = "exe 1 assets 2";
    header.recordedIn = "window";
    header.seed = 7;
    header.files["data/USER_DATA.json"] = "{\"level\":3}";
    header.files["odd.bin"] = std::string("\xff\x00\x01", 3);  // not text: kept as hex digits
    return ReplayFile::Record('H', header.ToJson());
}

std::string SmallFile() {
    const std::string stream = Encode({Frame(120, {KeyCall(Key::W, true)}), Frame(121)});
    return std::string(ReplayFile::kMagic) + HeaderRecord() + ReplayFile::Record('C', stream.substr(0, 3)) +
           ReplayFile::Record('C', stream.substr(3)) + ReplayFile::Record('E', "{\"frames\":2}");
}

std::string Refusal(const std::string& bytes) {
    try {
        ReplayFile file = ReplayFile::Parse(bytes);
        Decode(file.frames);
    } catch (const ReplayError& e) {
        return e.what();
    }
    return "(accepted)";
}

}  // namespace

TEST(ReplayFile, AWholeFileComesBackWithItsHeaderFramesAndEnd) {
    const ReplayFile file = ReplayFile::Parse(SmallFile());
    EXPECT_EQ(file.header.build, "exe 1 assets 2");
    EXPECT_EQ(file.header.seed, 7u);
    EXPECT_EQ(file.header.files.at("data/USER_DATA.json"), "{\"level\":3}");
    EXPECT_EQ(file.header.files.at("odd.bin"), std::string("\xff\x00\x01", 3));
    EXPECT_EQ(file.records, 2);
    EXPECT_EQ(file.end, "{\"frames\":2}");
    const std::vector<InputFrame> frames = Decode(file.frames);  // the records' bytes end to end
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].calls.size(), 1u);
    EXPECT_EQ(frames[1].ticks, 121u);
}

TEST(ReplayFile, ADamagedOrForeignFileIsRefusedWithWhatIsWrong) {
    const std::string good = SmallFile();
    const size_t magic = std::strlen(ReplayFile::kMagic);
    const std::string start = std::string(ReplayFile::kMagic) + HeaderRecord();
    std::string flipped = good;
    flipped[good.size() - 12] ^= 0x20;  // inside the end record's JSON
    struct Case {
        const char* name;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"a picture", "\x89PNG\r\n", "not a replay of this game"},
        {"empty", "", "not a replay of this game"},
        {"a later format", "carchase-replay 2\n" + good.substr(magic), "format 2, and this build reads format 1"},
        {"a flipped bit", flipped, "does not match its checksum"},
        {"cut short", good.substr(0, good.size() - 5), "breaks off inside a record"},
        {"bytes after the end", good + "x", "bytes after its closing record"},
        {"frames before the header", std::string(ReplayFile::kMagic) + ReplayFile::Record('C', "\x40"),
         "does not begin with its header"},
        {"a header that is not one", std::string(ReplayFile::kMagic) + ReplayFile::Record('H', "[1,2]"),
         "not a replay's header"},
        {"a frame no recorder writes", start + ReplayFile::Record('C', std::string(1, char(0xc0))), "input is damaged"},
        {"frames that break off", start + ReplayFile::Record('C', std::string(1, char(0x88))), "the frames break off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(Refusal(c.bytes).find(c.says), std::string::npos) << Refusal(c.bytes);
    }
    // A file that stops at a record's end (a run killed outright) plays as far as it goes.
    EXPECT_EQ(Refusal(good.substr(0, start.size())), "(accepted)");
}
