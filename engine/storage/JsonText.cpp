/*
 * Parses JSON text under stricter limits than the library's and cuts texts down for error
 * messages. Parse looks for a NUL byte first, then lets a callback watch the depth while the
 * library builds the value, and rethrows the library's errors as JsonError.
 */
#include "engine/storage/JsonText.h"

#include <cstring>

namespace engine {

nlohmann::json JsonText::Parse(const std::string& text) {
    if (const void* nul = std::memchr(text.data(), '\0', text.size()))
        throw JsonError("not valid JSON: a NUL byte at byte " +
                        std::to_string(static_cast<const char*>(nul) - text.data() + 1));
    // The callback sees each list and object as it opens, before anything below it is built.
    auto limitDepth = [](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        // The outermost list or object opens at depth 0, so 64 levels pass and the 65th, at depth
        // 64, is refused. This JsonError is not a library exception, so it passes both catch
        // clauses below unchanged.
        if ((event == nlohmann::json::parse_event_t::object_start ||
             event == nlohmann::json::parse_event_t::array_start) &&
            depth >= kMaxDepth)
            throw JsonError("not valid JSON: nested deeper than " + std::to_string(kMaxDepth) + " levels");
        return true;
    };
    try {
        return nlohmann::json::parse(text, limitDepth);
    } catch (const nlohmann::json::parse_error& e) {
        throw JsonError("not valid JSON at byte " + std::to_string(e.byte) + ": " + Shorten(e.what()));
    } catch (const nlohmann::json::exception& e) {
        // "number overflow parsing '1e400'" comes as an out_of_range error.
        throw JsonError("not valid JSON: " + Shorten(e.what()));
    }
}

std::string JsonText::Quote(const std::string& text) {
    if (text.size() <= kQuoteLength) return "'" + text + "'";
    // The limit counts bytes. If a two-byte character fills bytes 39 and 40, the cut moves back
    // from 40 to 39 and drops it whole.
    std::size_t cut = kQuoteLength;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
    return "'" + text.substr(0, cut) + "...' (" + std::to_string(text.size()) + " bytes)";
}

std::string JsonText::Shorten(const std::string& message, std::size_t length) {
    if (message.size() <= length) return message;
    std::size_t cut = length;
    while (cut > 0 && (static_cast<unsigned char>(message[cut]) & 0xC0) == 0x80) --cut;
    return message.substr(0, cut) + "...";
}

}  // namespace engine
