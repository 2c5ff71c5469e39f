#pragma once
// Reads hand-written asset files (car and racer templates): the typed fields of one JSON object,
// each optional (a missing key keeps the caller's default), with errors that name the file and
// the field inside it, "cars.json: player.mass: expected a number". Errors are runtime_errors;
// they quote at most a short prefix of a value from the file.
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "engine/math/Vector.h"
#include "engine/storage/JsonText.h"

namespace engine {

class JsonReader {
public:
    using Json = nlohmann::json;

    // `source` names the file; `path` the object inside it ("" for the top level, "wheel",
    // "models[2]"). The reader refers to `j`, which must outlive it.
    // Throws "source: path: expected an object" when `j` is not an object.
    JsonReader(const Json& j, std::string source, std::string path = "");

    // The file's whole text: "PATH: cannot be read" when there is none.
    static std::string ReadText(const std::string& path);
    // The text parsed (through JsonText, which refuses NUL bytes, deep nesting and numbers beyond
    // a double); `source` names it when it is not valid JSON.
    static Json Parse(const std::string& text, const std::string& source);

    const Json& json() const { return j_; }
    bool Has(const char* key) const { return j_.contains(key); }

    void Number(const char* key, float& out) const;
    void Int(const char* key, int& out) const;
    void Bool(const char* key, bool& out) const;
    void Text(const char* key, std::string& out) const;
    void Vector(const char* key, Vector3& out) const;
    // A text naming one of `names`; "...key: unknown value 'x'" for any other.
    template <class E>
    void Enum(const char* key, E& out, std::initializer_list<std::pair<const char*, E>> names) const {
        std::string text;
        Text(key, text);
        if (text.empty()) return;
        for (auto& [name, value] : names)
            if (text == name) {
                out = value;
                return;
            }
        Invalid(key, "unknown value " + JsonText::Quote(text));
    }

    // A required object or list inside this one: "...: missing key" when it is not there.
    JsonReader Child(const char* key) const;
    const Json& Array(const char* key) const;
    // The object at `index` of the list `key` (already read with Array).
    JsonReader Element(const char* key, size_t index) const;

    // "source: path.key: expected what".
    [[noreturn]] void Fail(const char* key, const std::string& expected) const;
    // "source: path.key: problem".
    [[noreturn]] void Invalid(const char* key, const std::string& problem) const;
    // "source: path: message".
    [[noreturn]] void Error(const std::string& message) const;

private:
    // A number that a float holds (beyond it the conversion is undefined).
    static bool IsFloat(const Json& v);
    std::string PathTo(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }
    std::string Where() const { return path_.empty() ? source_ : source_ + ": " + path_; }

    const Json& j_;
    std::string source_;
    std::string path_;
};

}  // namespace engine
