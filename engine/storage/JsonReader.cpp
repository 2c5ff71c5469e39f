/*
 * Reads typed fields out of one parsed JSON object and turns whatever does not fit into an error
 * that names the file and the field. The field readers share one pattern: an absent key returns
 * early and leaves the caller's value alone, and the output is written only after the type and
 * range checks pass. Child and Element make readers for nested objects, which extend the path and
 * keep referring into the same JSON tree, so that tree must outlive them all.
 */
#include "engine/storage/JsonReader.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/storage/File.h"
#include "engine/storage/JsonText.h"

namespace engine {

JsonReader::JsonReader(const Json& j, std::string source, std::string path)
    : j_(j), source_(std::move(source)), path_(std::move(path)) {
    if (!j_.is_object()) Error("expected an object");
}

std::string JsonReader::ReadText(const std::string& path) {
    const std::optional<std::string> text = File::ReadAllText(path);  // a FileError names the reason
    if (!text) throw std::runtime_error(path + ": cannot be read");
    return *text;
}

JsonReader::Json JsonReader::Parse(const std::string& text, const std::string& source) {
    try {
        return JsonText::Parse(text);
    } catch (const JsonError& e) {
        // Puts the file's name in front, since JsonText sees only the text and cannot tell where
        // it came from.
        throw std::runtime_error(source + ": " + e.what());
    }
}

// The type test comes first because get<double>() throws the library's own error on a text or a
// list.
bool JsonReader::IsFloat(const Json& v) {
    return v.is_number() && std::fabs(v.get<double>()) <= static_cast<double>(std::numeric_limits<float>::max());
}

void JsonReader::Number(const char* key, float& out) const {
    if (!Has(key)) return;
    const Json& v = j_.at(key);
    // The type is tested before the range, so a false IsFloat below can only mean a number too
    // large for a float.
    if (!v.is_number()) Fail(key, "a number");
    if (!IsFloat(v)) Invalid(key, "the number " + v.dump() + " is out of range");
    out = v.get<float>();
}

void JsonReader::Int(const char* key, int& out) const {
    if (!Has(key)) return;
    const Json& v = j_.at(key);
    if (!v.is_number_integer()) Fail(key, "a whole number");
    // The library stores non-negative whole numbers as unsigned, so each kind is compared in its
    // own type. Read as signed, 18446744073709551615 would become -1 and pass.
    const bool fits = v.is_number_unsigned() ? v.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<int>::max())
                                             : v.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                                   v.get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) Invalid(key, "the number " + v.dump() + " is out of range");
    out = v.get<int>();
}

void JsonReader::Bool(const char* key, bool& out) const {
    if (!Has(key)) return;
    const Json& v = j_.at(key);
    if (!v.is_boolean()) Fail(key, "true or false");
    out = v.get<bool>();
}

void JsonReader::Text(const char* key, std::string& out) const {
    if (!Has(key)) return;
    const Json& v = j_.at(key);
    if (!v.is_string()) Fail(key, "a text");
    out = v.get<std::string>();
}

void JsonReader::Vector(const char* key, Vector3& out) const {
    if (!Has(key)) return;
    const Json& v = j_.at(key);
    // The size is tested before the items are indexed. A component too large for a float gets the
    // same message as one of the wrong type.
    if (!v.is_array() || v.size() != 3 || !IsFloat(v[0]) || !IsFloat(v[1]) || !IsFloat(v[2]))
        Fail(key, "three numbers [x, y, z]");
    out = Vector3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
}

JsonReader JsonReader::Child(const char* key) const {
    if (!Has(key)) Error(std::string("missing ") + key);
    if (!j_.at(key).is_object()) Fail(key, "an object");
    return JsonReader(j_.at(key), source_, PathTo(key));
}

const JsonReader::Json& JsonReader::Array(const char* key) const {
    if (!Has(key)) Error(std::string("missing ") + key);
    if (!j_.at(key).is_array()) Fail(key, "a list");
    return j_.at(key);
}

JsonReader JsonReader::Element(const char* key, size_t index) const {
    // With path "cars", key "models" and index 2 the new path is "cars.models[2]", and a bad
    // "mass" in it is reported as "cars.models[2].mass".
    return JsonReader(Array(key).at(index), source_, PathTo(key) + "[" + std::to_string(index) + "]");
}

void JsonReader::Fail(const char* key, const std::string& expected) const {
    Invalid(key, "expected " + expected);
}

void JsonReader::Invalid(const char* key, const std::string& problem) const {
    throw std::runtime_error(source_ + ": " + PathTo(key) + ": " + problem);
}

void JsonReader::Error(const std::string& message) const {
    throw std::runtime_error(Where() + ": " + message);
}

}  // namespace engine
