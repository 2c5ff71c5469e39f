/*
 * Turns the rules' JSON text into a GameRules or throws. Load reads the file and hands its text to
 * Parse, with the path as the source that errors name. Parse reads the fields first, then checks
 * what no single field can show: the summed widths and the ids across kinds.
 */
#include "game/rules/GameRules.h"

#include <cmath>

#include "engine/platform/Assets.h"
#include "engine/storage/JsonFieldReader.h"
#include "engine/storage/JsonText.h"

namespace game {

using engine::JsonReader;

GameRules GameRules::Parse(const std::string& text, const std::string& source) {
    const JsonReader::Json parsed = JsonReader::Parse(text, source);
    const JsonReader root(parsed, source);
    GameRules rules;
    engine::JsonFieldReader::Read(root.Child("hitBar"), rules.hitBar);
    // Widths that are each finite can still add up to infinity in a float, for example two of
    // 3e38.
    if (!std::isfinite(rules.hitBar.TotalWidth())) root.Invalid("hitBar", "the segments are too wide to add up");
    root.Array("upgrades");  // required: "missing upgrades" when it is not there
    const engine::JsonFieldReader top(root);
    top("upgrades", rules.upgrades);
    if (rules.upgrades.empty()) root.Invalid("upgrades", "expected at least one kind");
    // Each kind is compared with those before it, so the error points at the later of two equal
    // ids.
    for (size_t i = 0; i < rules.upgrades.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (rules.upgrades[i].id == rules.upgrades[j].id)
                root.Element("upgrades", i).Invalid("id", engine::JsonText::Quote(rules.upgrades[i].id) + " twice");
    return rules;
}

GameRules GameRules::Load(const std::string& path) {
    return Parse(JsonReader::ReadText(path), path);
}

std::string GameRules::DefaultPath() {
    return engine::Assets::Path("rules.json");
}

}  // namespace game
