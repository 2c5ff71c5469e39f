#pragma once
// The one place where the game parses JSON text: the save file, the preferences and every asset.
// Beyond the grammar it refuses what the parser would take quietly or what would hurt later:
//   - a NUL byte: the parser stops there and takes the text before it for the whole file, so a
//     file with anything after a NUL would be read as sound and later rewritten without its tail;
//   - nesting deeper than kMaxDepth: printing or copying such a value recurses once per level, so
//     100,000 '[' would overflow the stack in the first error message that shows it;
//   - numbers beyond a double ("1e400").
// Errors are JsonErrors, and their messages quote at most a short prefix of what they show, so a
// 10 MB text in a file never becomes a 10 MB log line.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace engine {

class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class JsonText {
public:
    static constexpr int kMaxDepth = 64;             // our files nest five levels at most
    static constexpr std::size_t kQuoteLength = 40;  // characters of a text shown in a message

    // The parsed text. Throws JsonError ("not valid JSON at byte 12: ...").
    static nlohmann::json Parse(const std::string& text);

    // `text` in single quotes, cut after kQuoteLength characters with "...".
    static std::string Quote(const std::string& text);
    // A value as an error message shows it: numbers, booleans and null as written, a text quoted
    // (and cut), a list or an object by its size. Never recursive, never long.
    template <class J>
    static std::string Describe(const J& value) {
        if (value.is_string()) return Quote(value.template get_ref<const std::string&>());
        if (value.is_array()) return "a list of " + std::to_string(value.size()) + " items";
        if (value.is_object()) return "an object of " + std::to_string(value.size()) + " keys";
        return value.dump();  // a number, a boolean or null: short
    }
    // `message` cut to a line of reasonable length (a library's message can quote a whole token).
    static std::string Shorten(const std::string& message, std::size_t length = 200);
};

}  // namespace engine
