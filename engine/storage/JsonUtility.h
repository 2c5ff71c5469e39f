#pragma once
// Plain records to and from JSON. A record lists its fields once, for both directions, in a
// member template; a derived record visits its base's fields first:
//
//   struct LevelInfo {
//       int racersHP = 1;
//       int racersNeeded = 1;
//       template <class V> void VisitFields(V& v) { v("racersHP", racersHP); v("racersNeeded", racersNeeded); }
//   };
//
// Writing gives compact JSON (no white space) with the fields in visiting order. Reading starts
// from the record's defaults: a missing key keeps its default, an unknown key is ignored, and a
// value of the wrong type or out of its field's range (or text that JsonText refuses) throws
// JsonError. Text is read into a keyed map, so a file of many unknown keys reads in n log n.
//
// Field types: bool, 32-bit (and other) integers, float, double, std::string, enums (as their
// integer), std::vector of any of these, and nested records.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/storage/JsonText.h"

namespace engine {

class JsonUtility {
public:
    using Json = nlohmann::ordered_json;  // what records are written as: fields in order
    using Value = nlohmann::json;         // what text is read into

    template <class T>
    static std::string ToJson(const T& record) {
        return ToValue(record).dump();
    }

    // A new record read from `text`. Throws JsonError.
    template <class T>
    static T FromJson(const std::string& text) {
        T record{};
        FromJsonOverwrite(text, record);
        return record;
    }

    // Reads `text` into an existing record: keys present replace fields, others stay. Throws
    // JsonError; on an error the record may hold some of the new values already.
    template <class T>
    static void FromJsonOverwrite(const std::string& text, T& record) {
        Value json = Parse(text);
        Read(json, record, "");
    }

    static Value Parse(const std::string& text) { return JsonText::Parse(text); }

    template <class T>
    static Json ToValue(const T& value) {
        using U = std::remove_cv_t<T>;
        if constexpr (std::is_same_v<U, bool>) {
            return Json(value);
        } else if constexpr (std::is_enum_v<U>) {
            return Json(static_cast<std::underlying_type_t<U>>(value));
        } else if constexpr (std::is_integral_v<U>) {
            return Json(value);
        } else if constexpr (std::is_same_v<U, float>) {
            return Json(ShortestDouble(value));
        } else if constexpr (std::is_floating_point_v<U>) {
            return Json(value);
        } else if constexpr (std::is_same_v<U, std::string>) {
            return Json(value);
        } else if constexpr (IsVector<U>::value) {
            Json array = Json::array();
            for (const auto& item : value) array.push_back(ToValue(item));
            return array;
        } else {
            Json object = Json::object();
            Writer writer{object};
            const_cast<U&>(value).VisitFields(writer);
            return object;
        }
    }

    // Reads one value; `where` names the field for error messages.
    template <class T>
    static void Read(const Value& json, T& value, const std::string& where) {
        using U = std::remove_cv_t<T>;
        if constexpr (std::is_same_v<U, bool>) {
            if (!json.is_boolean()) throw TypeError(where, "true or false", json);
            value = json.get<bool>();
        } else if constexpr (std::is_enum_v<U>) {
            std::underlying_type_t<U> raw{};
            Read(json, raw, where);
            value = static_cast<U>(raw);
        } else if constexpr (std::is_integral_v<U>) {
            if (!json.is_number_integer()) throw TypeError(where, "an integer", json);
            if (json.is_number_unsigned()) {
                auto v = json.get<std::uint64_t>();
                if (v > static_cast<std::uint64_t>(std::numeric_limits<U>::max())) throw OutOfRange(where, json);
                value = static_cast<U>(v);
            } else {
                auto v = json.get<std::int64_t>();
                if (v < static_cast<std::int64_t>(std::numeric_limits<U>::min()) ||
                    (v > 0 &&
                     static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(std::numeric_limits<U>::max())))
                    throw OutOfRange(where, json);
                value = static_cast<U>(v);
            }
        } else if constexpr (std::is_floating_point_v<U>) {
            if (!json.is_number()) throw TypeError(where, "a number", json);
            const double v = json.get<double>();
            if (std::fabs(v) > static_cast<double>(std::numeric_limits<U>::max())) throw OutOfRange(where, json);
            value = static_cast<U>(v);
        } else if constexpr (std::is_same_v<U, std::string>) {
            if (!json.is_string()) throw TypeError(where, "a string", json);
            value = json.get<std::string>();
        } else if constexpr (IsVector<U>::value) {
            if (!json.is_array()) throw TypeError(where, "a list", json);
            U items;
            items.reserve(json.size());
            for (size_t i = 0; i < json.size(); ++i) {
                typename U::value_type item{};
                Read(json[i], item, where + "[" + std::to_string(i) + "]");
                items.push_back(std::move(item));
            }
            value = std::move(items);
        } else {
            if (!json.is_object()) throw TypeError(where, "an object", json);
            Reader reader{json, where};
            value.VisitFields(reader);
        }
    }

    // The double whose shortest decimal form reads back as the same float, so 0.1f is written
    // as 0.1 and not as 0.10000000149011612.
    static double ShortestDouble(float value) {
        if (!std::isfinite(value)) return 0.0;  // JSON has no infinities or NaN
        char buffer[48];
        for (int digits = 6; digits <= 9; ++digits) {
            std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
            if (std::strtof(buffer, nullptr) == value) break;
        }
        return std::strtod(buffer, nullptr);
    }

private:
    template <class T>
    struct IsVector : std::false_type {};
    template <class T, class A>
    struct IsVector<std::vector<T, A>> : std::true_type {};

    struct Writer {
        Json& object;
        template <class T>
        void operator()(const char* key, const T& field) {
            object[key] = ToValue(field);
        }
    };
    struct Reader {
        const Value& object;
        const std::string& where;
        template <class T>
        void operator()(const char* key, T& field) {
            auto it = object.find(key);
            if (it == object.end()) return;
            Read(*it, field, where.empty() ? std::string(key) : where + "." + key);
        }
    };

    static std::string Where(const std::string& where) {
        return where.empty() ? std::string() : "field '" + where + "': ";
    }
    static JsonError TypeError(const std::string& where, const char* expected, const Value& got) {
        return JsonError(Where(where) + "expected " + expected + ", found " + JsonText::Describe(got));
    }
    static JsonError OutOfRange(const std::string& where, const Value& got) {
        return JsonError(Where(where) + "the number " + got.dump() + " is out of range");
    }
};

}  // namespace engine
