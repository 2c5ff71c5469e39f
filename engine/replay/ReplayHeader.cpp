/*
 * Carries a launch into a replay and back out. For a recording, Of copies the options into a
 * header and ToJson writes it as one line; for a playback, FromJson reads that line and ApplyTo
 * puts it into the options. Of leaves build, paused and files to its caller. FromJson does the
 * checking, so ApplyTo copies without any.
 */
#include "engine/replay/ReplayHeader.h"

#include <nlohmann/json.hpp>

#include "engine/app/LaunchOptions.h"
#include "engine/replay/ReplayError.h"

namespace engine {

ReplayHeader ReplayHeader::Of(const LaunchOptions& options) {
    ReplayHeader h;
    h.recordedIn = options.headless ? "headless" : "window";
    h.scene = options.uiDemo ? "ui-demo" : "game";
    h.seed = options.seed ? *options.seed : 0;
    // The first flag that is set wins: autopilot together with human is stored as autopilot.
    h.bot = options.autopilot ? "autopilot" : options.newcomer ? "newcomer" : options.human ? "human" : "";
    h.level = options.level;
    h.width = options.width;
    h.height = options.height;
    return h;
}

void ReplayHeader::ApplyTo(LaunchOptions& options) const {
    options.seed = seed;
    // Each flag is assigned, not just raised, so a bot asked for on the replay's own command line
    // is cleared when the recording ran without it.
    options.autopilot = bot == "autopilot";
    options.newcomer = bot == "newcomer";
    options.human = bot == "human";
    options.level = level;
    options.uiDemo = scene == "ui-demo";
    options.width = width;
    options.height = height;
}

std::string ReplayHeader::ToJson() const {
    nlohmann::ordered_json j;
    j["build"] = build;
    j["recordedIn"] = recordedIn;
    j["scene"] = scene;
    j["seed"] = seed;
    j["bot"] = bot;
    j["level"] = level ? nlohmann::ordered_json(*level) : nlohmann::ordered_json(nullptr);
    j["width"] = width;
    j["height"] = height;
    j["paused"] = paused;
    // Text files as they stand; anything else (a damaged save set aside) as hex digits.
    nlohmann::ordered_json text = nlohmann::ordered_json::object(), hex = nlohmann::ordered_json::object();
    for (const auto& [path, content] : files) {
        // dump throws on a string that is not valid UTF-8, so this trial sorts the files and keeps
        // their content from failing the dump of the whole header.
        try {
            (void)nlohmann::json(content).dump();
            text[path] = content;
        } catch (const std::exception&) {
            static const char* digits = "0123456789abcdef";
            std::string h;
            for (unsigned char c : content) {
                h.push_back(digits[c >> 4]);
                h.push_back(digits[c & 15]);
            }
            hex[path] = h;
        }
    }
    j["files"] = text;
    j["hexFiles"] = hex;
    return j.dump();
}

ReplayHeader ReplayHeader::FromJson(const std::string& text) {
    // With exceptions off, bad JSON gives a discarded value, which is no object and so ends in the
    // same error as a missing key.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    ReplayHeader h;
    try {
        if (!j.is_object()) throw ReplayError("");
        h.build = j.at("build").get<std::string>();
        h.recordedIn = j.at("recordedIn").get<std::string>();
        h.scene = j.at("scene").get<std::string>();
        h.seed = j.at("seed").get<uint32_t>();
        h.bot = j.at("bot").get<std::string>();
        if (!j.at("level").is_null()) h.level = j.at("level").get<int>();
        h.width = j.at("width").get<int>();
        h.height = j.at("height").get<int>();
        h.paused = j.at("paused").get<bool>();
        h.files = j.at("files").get<std::map<std::string, std::string>>();
        // Hex entries join the text ones and replace an entry of the same path. Two digits make a
        // byte ("6a" gives 106), so an odd count is refused.
        for (const auto& [path, digits] : j.at("hexFiles").get<std::map<std::string, std::string>>()) {
            if (digits.size() % 2) throw ReplayError("");
            std::string bytes;
            for (size_t i = 0; i < digits.size(); i += 2)
                bytes.push_back(char(std::stoi(digits.substr(i, 2), nullptr, 16)));
            h.files[path] = bytes;
        }
    } catch (const std::exception&) {
        throw ReplayError("its header is not a replay's header");
    }
    const bool knownBot = h.bot.empty() || h.bot == "autopilot" || h.bot == "newcomer" || h.bot == "human";
    if (!knownBot || (h.scene != "game" && h.scene != "ui-demo") || h.width < 1 || h.height < 1 || h.width > 65536 ||
        h.height > 65536 || (h.level && *h.level < 1))
        throw ReplayError("its header names a launch this game does not have");
    // SaveFolder::Write joins these paths to the data folder, where an absolute path would replace
    // the folder and ".." would climb out. Two dots are refused anywhere, even in a name such as
    // "a..b".
    for (const auto& [path, content] : h.files)
        if (path.empty() || path[0] == '/' || path.find("..") != std::string::npos)
            throw ReplayError("its header names a file outside the data folder (" + path + ")");
    return h;
}

}  // namespace engine
