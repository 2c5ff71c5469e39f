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
//
// A number field may name the range it keeps to: v("money", money, 0, kMost). A value read
// outside it is brought to the nearest end, and when the reader is handed a list of notes it
// says so there ("money: -5 read as 0"), so a hostile or damaged value never reaches the game
// while the rest of the record is still read.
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
    // Values brought into their range are noted in `notes` when it is given.
    template <class T>
    static T FromJson(const std::string& text, std::vector<std::string>* notes = nullptr) {
        T record{};
        FromJsonOverwrite(text, record, notes);
        return record;
    }

    // Reads `text` into an existing record: keys present replace fields, others stay. Throws
    // JsonError; on an error the record may hold some of the new values already.
    template <class T>
    static void FromJsonOverwrite(const std::string& text, T& record, std::vector<std::string>* notes = nullptr) {
        Value json = Parse(text);
        Read(json, record, "", notes);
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
    static void Read(const Value& json, T& value, const std::string& where,
                     std::vector<std::string>* notes = nullptr) {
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
                Read(json[i], item, where + "[" + std::to_string(i) + "]", notes);
                items.push_back(std::move(item));
            }
            value = std::move(items);
        } else {
            if (!json.is_object()) throw TypeError(where, "an object", json);
            Reader reader{json, where, notes};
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
        template <class T, class L>
        void operator()(const char* key, const T& field, L, L) {
            object[key] = ToValue(field);
        }
    };
    struct Reader {
        const Value& object;
        const std::string& where;
        std::vector<std::string>* notes;
        template <class T>
        void operator()(const char* key, T& field) {
            auto it = object.find(key);
            if (it == object.end()) return;
            Read(*it, field, where.empty() ? std::string(key) : where + "." + key, notes);
        }
        // A number kept to [lo, hi]: any number is read, then brought into range; a value of
        // another type is an error as for any field.
        template <class T, class L>
        void operator()(const char* key, T& field, L lo, L hi) {
            static_assert(std::is_arithmetic_v<T>, "a range is for numbers");
            auto it = object.find(key);
            if (it == object.end()) return;
            const std::string name = where.empty() ? std::string(key) : where + "." + key;
            const double low = static_cast<double>(lo), high = static_cast<double>(hi);
            T kept{};
            bool changed = false;
            if constexpr (std::is_integral_v<T>) {
                if (!it->is_number_integer()) throw TypeError(name, "an integer", *it);
                if (it->is_number_unsigned()) {
                    const auto v = it->template get<std::uint64_t>();  // JSON reads 0 and up as unsigned
                    changed = static_cast<double>(v) > high || static_cast<double>(v) < low;
                    kept = static_cast<double>(v) > high  ? static_cast<T>(hi)
                           : static_cast<double>(v) < low ? static_cast<T>(lo)
                                                          : static_cast<T>(v);
                } else {
                    const auto v = it->template get<std::int64_t>();
                    changed = static_cast<double>(v) > high || static_cast<double>(v) < low;
                    kept = static_cast<double>(v) > high  ? static_cast<T>(hi)
                           : static_cast<double>(v) < low ? static_cast<T>(lo)
                                                          : static_cast<T>(v);
                }
            } else {
                if (!it->is_number()) throw TypeError(name, "a number", *it);
                const double v = it->template get<double>();
                changed = !(v >= low && v <= high);
                kept = static_cast<T>(v > high ? high : v >= low ? v : low);
            }
            if (changed && notes) notes->push_back(name + ": " + it->dump() + " read as " + ToValue(kept).dump());
            field = kept;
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
