#pragma once
// Reads a hand-written asset record through its one field list. The record names each field once
// with its key, in a member template, and the same list serves every reader:
//
//   struct ConeSettings {
//       float mass = 4.0f;  // kg
//       template <class V> void VisitFields(V& v) { v("mass", mass); v.Check("mass", mass > 0.0f, "must be above 0"); }
//   };
//   JsonFieldReader::Read(JsonReader(json, "racers.json", "cone"), cone);
//
// Every key is optional: a missing one keeps the field's default. A nested record or a list of
// records is read from an object or a list under its key; an enum from one of the names it is
// given. Errors are JsonReader's: runtime_errors naming the file and the field.
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/storage/JsonReader.h"

namespace engine {

class JsonFieldReader {
public:
    explicit JsonFieldReader(const JsonReader& reader) : r_(reader) {}

    template <class Record>
    static void Read(const JsonReader& reader, Record& record) {
        JsonFieldReader visitor(reader);
        record.VisitFields(visitor);
    }

    void operator()(const char* key, float& out) const { r_.Number(key, out); }
    void operator()(const char* key, int& out) const { r_.Int(key, out); }
    void operator()(const char* key, bool& out) const { r_.Bool(key, out); }
    void operator()(const char* key, std::string& out) const { r_.Text(key, out); }
    void operator()(const char* key, Vector3& out) const { r_.Vector(key, out); }
    // A list of texts; when the key is there it replaces the whole default list.
    void operator()(const char* key, std::vector<std::string>& out) const {
        if (!r_.Has(key)) return;
        std::vector<std::string> items;
        for (const JsonReader::Json& item : r_.Array(key)) {
            if (!item.is_string()) r_.Fail(key, "a list of texts");
            items.push_back(item.get<std::string>());
        }
        out = std::move(items);
    }
    template <class E>
    void operator()(const char* key, E& out, std::initializer_list<std::pair<const char*, E>> names) const {
        r_.Enum(key, out, names);
    }
    // A nested record.
    template <class Record>
    void operator()(const char* key, Record& record) const {
        if (r_.Has(key)) Read(r_.Child(key), record);
    }
    // A list of records; when the key is there it replaces the whole default list, and each
    // element starts from the record's defaults.
    template <class Record>
    void operator()(const char* key, std::vector<Record>& out) const {
        if (!r_.Has(key)) return;
        std::vector<Record> items(r_.Array(key).size());
        for (size_t i = 0; i < items.size(); ++i) Read(r_.Element(key, i), items[i]);
        out = std::move(items);
    }

    // A rule the field just read must keep: "source: path.key: problem" when it does not.
    void Check(const char* key, bool ok, const std::string& problem) const {
        if (!ok) r_.Invalid(key, problem);
    }

private:
    const JsonReader& r_;
};

}  // namespace engine
