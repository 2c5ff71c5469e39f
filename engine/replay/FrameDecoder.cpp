/*
 * Unpacks a recorded byte stream into input frames, one per call of Next. The first byte of a
 * frame picks its form: a small change of length, a run of repeats, a full frame with flags, or a
 * short pointer move. Most values are differences from state_, so frames can only be read in order
 * from the start. Bytes that fit no form, or that break off inside a frame, end in a ReplayError
 * naming the position.
 */
#include "engine/replay/FrameDecoder.h"

#include <cstring>
#include <string>

#include "engine/replay/ReplayError.h"

namespace engine {

// The stream is a view, so its bytes must outlive the decoder. The starting length of 40 ticks is
// what the first frame's difference counts from, so it is part of the format.
FrameDecoder::FrameDecoder(std::string_view stream, int width, int height, bool paused)
    : stream_(stream), state_{40, width, height, paused, Vector2(0.0f)} {}

void FrameDecoder::Damaged(const char* what) const {
    throw ReplayError(std::string("its input is damaged (") + what + " at byte " + std::to_string(at_) +
                      " of the frames)");
}

uint8_t FrameDecoder::Byte() {
    if (at_ >= stream_.size()) Damaged("the frames break off");
    return uint8_t(stream_[at_++]);
}

// Seven bits per byte, lowest first, with the top bit meaning more follow: 0xAC 0x02 is 44 + (2 <<
// 7) = 300. Ten bytes are the limit.
uint64_t FrameDecoder::Varint() {
    uint64_t value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        const uint8_t b = Byte();
        value |= uint64_t(b & 0x7f) << shift;
        if (!(b & 0x80)) return value;
    }
    Damaged("a number runs on");
}

// The lowest bit carries the sign, so small negatives stay short: 0, 1, 2, 3 read as 0, -1, 1, -2.
int64_t FrameDecoder::SignedVarint() {
    const uint64_t z = Varint();
    return int64_t(z >> 1) ^ -int64_t(z & 1);
}

float FrameDecoder::Float() {
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= uint32_t(Byte()) << (8 * i);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

InputCall FrameDecoder::Call() {
    InputCall call;
    const uint8_t op = Byte();
    if (op < 0x04) {
        call.kind = op < 0x02 ? InputCall::Kind::Key : InputCall::Kind::Button;
        call.down = op & 1;
        call.code = Byte();
        const int count = call.kind == InputCall::Kind::Key ? int(Key::Count) : int(GamepadButton::Count);
        if (call.code >= count) Damaged("a key or button this game does not have");
    } else if (op >= 0x10 && op < 0x1c) {
        call.kind = InputCall::Kind::Pointer;
        PointerEvent& e = call.pointer;
        // Bits 2 and 3 give the type, bit 1 says an id follows, bit 0 that the position is a
        // difference: 0x17 is type 1 with both.
        e.type = PointerEvent::Type((op >> 2) & 3);
        if (op & 2) {
            const int64_t id = SignedVarint();
            if (id < -1000000 || id > 1000000) Damaged("a pointer id out of range");
            e.id = int(id);
        }
        if (op & 1) {
            const int64_t dx = SignedVarint(), dy = SignedVarint();
            const int64_t x = int64_t(state_.lastPointer.x) + dx, y = int64_t(state_.lastPointer.y) + dy;
            // Below 2 to the 24th a float holds every whole number exactly, so the differences add
            // up without drift.
            if (x < 0 || y < 0 || x >= 16777216 || y >= 16777216) Damaged("a pointer off any screen");
            e.position = Vector2(float(x), float(y));
            state_.lastPointer = e.position;
        } else {
            // A position given as raw floats leaves lastPointer alone; the next difference still
            // counts from the one before.
            e.position.x = Float();
            e.position.y = Float();
        }
    } else if (op == 0x20) {
        call.kind = InputCall::Kind::Stick;
        call.stick.x = Float();
        call.stick.y = Float();
    } else if (op == 0x21) {
        call.kind = InputCall::Kind::Text;
        const uint64_t n = Varint();
        // Checked against what is left, as adding n to at_ could wrap around.
        if (n > stream_.size() - at_) Damaged("the frames break off");
        call.text.assign(stream_.substr(at_, size_t(n)));
        at_ += size_t(n);
    } else {
        Damaged("an input change no recording writes");
    }
    return call;
}

// False means the stream ended cleanly between frames; only the calls have been cleared then.
bool FrameDecoder::Next(InputFrame& frame) {
    frame.calls.clear();
    if (repeats_ == 0) {
        if (at_ >= stream_.size()) return false;
        const uint8_t op = Byte();
        if (op < 0x40) {
            // 0x20 means no change; 0x22 after 40 ticks gives 42.
            const int64_t t = int64_t(state_.ticks) + int64_t(op) - 32;
            if (t < 0) Damaged("a frame length below zero");
            state_.ticks = uint32_t(t);
        } else if (op < 0x80) {
            // The count includes the frame returned now: 0x42 sets 3, this call uses one and two
            // more follow without reading a byte. Repeats carry no input calls.
            repeats_ = uint32_t(op - 0x3f);
        } else if (op < 0x90) {
            // The four low bits say which parts follow, and they have to be read in this order:
            // length, size, pause, calls.
            if (op & 1) {
                const int64_t t = int64_t(state_.ticks) + SignedVarint();
                if (t < 0 || t > 4000000000LL) Damaged("a frame length out of range");
                state_.ticks = uint32_t(t);
            }
            if (op & 2) {
                const uint64_t w = Varint(), h = Varint();
                if (w > 65536 || h > 65536) Damaged("a window size out of range");
                state_.width = int(w);
                state_.height = int(h);
            }
            if (op & 4) state_.paused = !state_.paused;
            if (op & 8) {
                const uint64_t n = Varint();
                // Each call takes at least one byte, so a larger count is damage; this also bounds
                // the reserve below.
                if (n > stream_.size() - at_) Damaged("more input changes than bytes");
                frame.calls.reserve(size_t(n));
                for (uint64_t i = 0; i < n; ++i) frame.calls.push_back(Call());
            }
        } else if (op >= 0xa0 && op < 0xc0) {
            const int64_t t = int64_t(state_.ticks) + int64_t(op) - 0xb0;
            if (t < 0) Damaged("a frame length below zero");
            state_.ticks = uint32_t(t);
            // One byte holds both steps, x in the high half and y in the low, each from -8 to 7:
            // 0x9a moves by (1, 2).
            const uint8_t d = Byte();
            const int64_t x = int64_t(state_.lastPointer.x) + (d >> 4) - 8,
                          y = int64_t(state_.lastPointer.y) + (d & 15) - 8;
            if (x < 0 || y < 0) Damaged("a pointer off any screen");
            InputCall call;
            call.kind = InputCall::Kind::Pointer;
            call.pointer = {PointerEvent::Type::Move, 0, Vector2(float(x), float(y))};
            state_.lastPointer = call.pointer.position;
            frame.calls.push_back(call);
        } else {
            Damaged("a frame no recording writes");
        }
    }
    if (repeats_ > 0) --repeats_;
    frame.ticks = state_.ticks;
    frame.width = state_.width;
    frame.height = state_.height;
    frame.paused = state_.paused;
    return true;
}

}  // namespace engine
