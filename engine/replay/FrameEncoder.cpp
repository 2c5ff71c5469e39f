/*
 * Turns frames into bytes by comparing each with the state the one before left. Add picks the
 * form: a counted repeat, one byte for a length step, two for a small drag, or a flags byte with
 * the changed parts, where PutCall writes each input change. Repeats wait in pendingRepeats_ and
 * are missing from the output until Flush runs. state_ must move in step with the reader's, or
 * later steps land elsewhere.
 */
#include "engine/replay/FrameEncoder.h"

#include <cstring>

namespace engine {

namespace {
void PutFloat(float value, std::string& out) {
    // The bits go out lowest byte first, whatever the machine's own order: 1.0f is 0x3f800000 and
    // gives 00 00 80 3f.
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 4; ++i) out.push_back(char((bits >> (8 * i)) & 0xff));
}
// A position the mouse gives: a whole number of pixels that a float holds exactly (and not -0).
bool Whole(float v) {
    // From 2^24 on, floats skip whole numbers. The sign test refuses negative positions as well as
    // -0, so those travel as float bits.
    return std::isfinite(v) && v == std::nearbyint(v) && std::fabs(v) < 16777216.0f && !std::signbit(v);
}
}  // namespace

bool FrameEncoder::SmallDrag(const InputFrame& frame) const {
    if (frame.calls.size() != 1 || frame.calls[0].kind != InputCall::Kind::Pointer) return false;
    const PointerEvent& e = frame.calls[0].pointer;
    if (e.type != PointerEvent::Type::Move || e.id != 0 || !Whole(e.position.x) || !Whole(e.position.y)) return false;
    // lastPointer is either the starting zero or a position that passed Whole, so the casts lose
    // nothing.
    const int64_t dx = int64_t(e.position.x) - int64_t(state_.lastPointer.x);
    const int64_t dy = int64_t(e.position.y) - int64_t(state_.lastPointer.y);
    return dx >= -8 && dx < 8 && dy >= -8 && dy < 8;
}

FrameEncoder::FrameEncoder(int width, int height, bool paused) : state_{40, width, height, paused, Vector2(0.0f)} {}

void FrameEncoder::PutVarint(uint64_t value, std::string& out) {
    // Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes 0xac
    // 0x02.
    while (value >= 0x80) {
        out.push_back(char((value & 0x7f) | 0x80));
        value >>= 7;
    }
    out.push_back(char(value));
}

void FrameEncoder::Flush(std::string& out) {
    while (pendingRepeats_ > 0) {
        // A byte counts 1 to 64 repeats, so 150 go out as 64, 64 and 22: 0x7f 0x7f 0x55.
        const uint32_t n = pendingRepeats_ > 64 ? 64 : pendingRepeats_;
        out.push_back(char(0x40 | (n - 1)));
        pendingRepeats_ -= n;
    }
}

void FrameEncoder::Add(const InputFrame& frame, std::string& out) {
    // Widened before subtracting, since the unsigned lengths would wrap when a frame is shorter
    // than the last.
    const int64_t step = int64_t(frame.ticks) - int64_t(state_.ticks);
    const bool sized = frame.width != state_.width || frame.height != state_.height;
    const bool flipped = frame.paused != state_.paused;
    const bool calls = !frame.calls.empty();
    if (!sized && !flipped && !calls && step == 0) {
        ++pendingRepeats_;
        return;
    }
    // The held repeats came before this frame, so their bytes must too.
    Flush(out);
    // A step of 0 was taken above as a repeat. 43 ticks after 40 gives 0x23.
    if (!sized && !flipped && !calls && step >= -32 && step < 32) {
        out.push_back(char(step + 32));
    } else if (!sized && !flipped && step >= -16 && step < 16 && SmallDrag(frame)) {
        const Vector2 at = frame.calls[0].pointer.position;
        const int dx = int(at.x) - int(state_.lastPointer.x), dy = int(at.y) - int(state_.lastPointer.y);
        // With the length unchanged and a move by (3, -2), the two bytes are 0xb0 and 0xb6.
        out.push_back(char(0xa0 + step + 16));
        out.push_back(char(((dx + 8) << 4) | (dy + 8)));
        state_.lastPointer = at;
    } else {
        out.push_back(char(0x80 | (step != 0 ? 1 : 0) | (sized ? 2 : 0) | (flipped ? 4 : 0) | (calls ? 8 : 0)));
        if (step != 0) PutVarint(Zigzag(step), out);
        if (sized) {
            PutVarint(uint64_t(uint32_t(frame.width)), out);
            PutVarint(uint64_t(uint32_t(frame.height)), out);
        }
        if (calls) {
            PutVarint(frame.calls.size(), out);
            for (const InputCall& call : frame.calls) PutCall(call, out);
        }
    }
    state_.ticks = frame.ticks;
    state_.width = frame.width;
    state_.height = frame.height;
    state_.paused = frame.paused;
}

void FrameEncoder::PutCall(const InputCall& call, std::string& out) {
    switch (call.kind) {
        case InputCall::Kind::Key:
        case InputCall::Kind::Button:
            out.push_back(char((call.kind == InputCall::Kind::Key ? 0x00 : 0x02) | (call.down ? 1 : 0)));
            out.push_back(char(call.code));
            break;
        case InputCall::Kind::Pointer: {
            const PointerEvent& e = call.pointer;
            const bool whole = Whole(e.position.x) && Whole(e.position.y);
            out.push_back(char(0x10 | (int(e.type) << 2) | (e.id != 0 ? 2 : 0) | (whole ? 1 : 0)));
            if (e.id != 0) PutVarint(Zigzag(e.id), out);
            if (whole) {
                PutVarint(Zigzag(int64_t(e.position.x) - int64_t(state_.lastPointer.x)), out);
                PutVarint(Zigzag(int64_t(e.position.y) - int64_t(state_.lastPointer.y)), out);
                // Moved on at once, so a second move in the same frame is a step from this one.
                state_.lastPointer = e.position;
            } else {
                // lastPointer stays as it was: the next whole position is still a step from the
                // last whole one.
                PutFloat(e.position.x, out);
                PutFloat(e.position.y, out);
            }
            break;
        }
        case InputCall::Kind::Stick:
            out.push_back(char(0x20));
            PutFloat(call.stick.x, out);
            PutFloat(call.stick.y, out);
            break;
        case InputCall::Kind::Text:
            out.push_back(char(0x21));
            PutVarint(call.text.size(), out);
            out += call.text;
            break;
    }
}

}  // namespace engine
