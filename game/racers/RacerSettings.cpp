/*
 * Turns the racers' JSON text into a RacerSettings and trims its racer list to the starts there
 * are. Load reads the file and hands the text to Parse, which fills the shared tunables, the
 * models and the cone through the field visitors and then walks the racers entry by entry.
 * KeepWithinStarts is a separate step on settings already parsed, since the number of starts per
 * district has to come from its caller.
 */
#include "game/racers/RacerSettings.h"

#include <string>

#include "engine/log/Debug.h"
#include "engine/log/Format.h"
#include "engine/platform/Assets.h"
#include "engine/storage/JsonFieldReader.h"

namespace game {

using engine::JsonReader;

namespace {

AreaType ParseArea(const JsonReader& racer) {
    // The name must match AreaName exactly, case included. A value that is not a string ends at
    // the same Fail as an unknown name.
    if (!racer.Has("area")) racer.Error("missing area");
    const JsonReader::Json& v = racer.json().at("area");
    if (v.is_string()) {
        const std::string name = v.get<std::string>();
        for (AreaType area : {AreaType::Town, AreaType::Suburbs, AreaType::Desert})
            if (name == AreaName(area)) return area;
    }
    racer.Fail("area", "Town, Suburbs or Desert");
}

}  // namespace

RacerSettings RacerSettings::Parse(const std::string& text, const std::string& source) {
    const JsonReader::Json parsed = JsonReader::Parse(text, source);
    const JsonReader root(parsed, source);

    RacerSettings s;
    engine::JsonFieldReader::Read(root.Child("racer"), s);
    const engine::JsonFieldReader top(root);
    root.Array("models");  // required: "missing models" when it is not there
    top("models", s.models);
    if (s.models.empty()) root.Error("models: needs at least one model");
    top("cone", s.cone);

    for (size_t i = 0; i < root.Array("racers").size(); ++i) {
        const JsonReader racerEntry = root.Element("racers", i);
        Racer r;
        // Counted from 1 and set before Text, so that the entry's own name can replace it.
        r.name = "Racer " + std::to_string(i + 1);
        racerEntry.Text("name", r.name);
        r.area = ParseArea(racerEntry);
        s.racers.push_back(r);
    }
    return s;
}

void RacerSettings::KeepWithinStarts(const std::function<size_t(AreaType)>& starts, const std::string& source) {
    for (AreaType area : {AreaType::Town, AreaType::Suburbs, AreaType::Desert}) {
        const size_t most = starts(area);
        size_t listed = 0;
        for (const Racer& r : racers) listed += r.area == area;
        if (most == 0 || listed <= most) continue;
        engine::Debug::LogWarning(engine::Format("RacerSettings : {0} lists {1} racers for {2}, which has {3} racer "
                                                 "starts; the first {3} drive and the other {4} are left out",
                                                 source, listed, AreaName(area), most, listed - most));
        size_t kept = 0;
        // The && counts only this district's racers: with most = 2 its first two stay and the
        // third onward go, while other districts' racers keep their order.
        std::erase_if(racers, [&](const Racer& r) { return r.area == area && ++kept > most; });
    }
}

RacerSettings RacerSettings::Load(const std::string& path) {
    return Parse(JsonReader::ReadText(path), path);
}

std::string RacerSettings::DefaultPath() {
    return engine::Assets::Path("racers.json");
}

}  // namespace game
