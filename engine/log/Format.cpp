/*
 * Copies the pattern from left to right and swaps numbered placeholders for argument texts;
 * inserted text is not scanned again, so braces inside an argument stay as they are.
 */
#include "engine/log/Format.h"

namespace engine::detail {

std::string FormatArgs(const std::string& pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            size_t close = pattern.find('}', i);
            if (close != std::string::npos && close > i + 1) {
                bool digits = true;
                size_t index = 0;
                for (size_t k = i + 1; k < close; ++k) {
                    if (pattern[k] < '0' || pattern[k] > '9') {
                        digits = false;
                        break;
                    }
                    index = index * 10 + size_t(pattern[k] - '0');
                }
                if (digits && index < args.size()) {
                    out += args[index];
                    // Jumps to the closing brace, which the loop's ++i then passes. Patterns such
                    // as {}, {x} or an index out of range never get here and are copied character
                    // by character.
                    i = close;
                    continue;
                }
            }
        }
        out += pattern[i];
    }
    return out;
}

}  // namespace engine::detail
