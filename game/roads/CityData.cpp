/*
 * Turns a city folder (city.json, pieces.json and one text map per district) into placed road
 * pieces, start placements and district walls. Load is the main path: it parses the piece
 * templates, then the start offsets and districts, then the maps, and last the starts and walls,
 * which look up districts already read. Small typed readers pass a `where` string along, so wrong
 * input ends in a std::runtime_error naming its file or place. Neighbours, world directions and
 * headings share one numbering, 0 to 3 clockwise from north, which ties tile shapes to yaw.
 * LoadChecked gets its city through CheckCity and throws if problems were found; Shipped keeps one
 * such city for the process.
 */
#include "game/roads/CityData.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/platform/Assets.h"
#include "engine/log/Format.h"
#include "engine/storage/File.h"
#include "engine/storage/JsonText.h"
#include "game/roads/CityCheck.h"

namespace game {

using engine::JsonText;
using engine::Vector3;
using nlohmann::json;

namespace {

// Map cell steps and world directions, clockwise from north: N, E, S, W.
constexpr int kColumnStep[4] = {0, 1, 0, -1};
// Row 0 is the northern edge, so north is one row up (-1) but +z in kDirection; CellPosition
// subtracts the row to match. The arrays must keep the same order, because code here steps round
// them modulo 4: +1 is right, +2 is behind, +3 is left.
constexpr int kRowStep[4] = {-1, 0, 1, 0};
const Vector3 kDirection[4] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}};

// Marked noreturn so that parsers returning a value can end in a Fail call with no dummy return
// after it.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw std::runtime_error(where + ": " + what);
}

// A read can fail in two ways, by a FileError or by an empty optional; both become the same kind
// of message, starting with the path.
std::string ReadFile(const std::string& path) {
    std::optional<std::string> text;
    try {
        text = engine::File::ReadAllText(path);
    } catch (const engine::FileError& e) {
        Fail(path, std::string("cannot be read (") + e.what() + ")");
    }
    if (!text) Fail(path, "cannot be read");
    return *text;
}

// Parse errors are rethrown with the path in front, since the parser sees just the text and not
// which file it came from.
json ReadJson(const std::string& path) {
    const std::string text = ReadFile(path);
    try {
        return JsonText::Parse(text);
    } catch (const engine::JsonError& e) {
        Fail(path, std::string("is not valid JSON (") + e.what() + ")");
    }
}

// Typed reads: a value that is missing, of the wrong kind or out of range fails naming the file
// and the place in it ("city.json: districts[0].origin[1]: expected a number").
const json& Member(const json& object, const char* key, const std::string& where) {
    // The result is a reference into `object`, not a copy, so the parsed document has to outlive
    // it; Load keeps both documents as locals until it returns.
    if (!object.is_object()) Fail(where, "expected an object, found " + JsonText::Describe(object));
    auto it = object.find(key);
    if (it == object.end()) Fail(where, std::string("missing '") + key + "'");
    return *it;
}
const json& List(const json& value, const std::string& where) {
    if (!value.is_array()) Fail(where, "expected a list, found " + JsonText::Describe(value));
    return value;
}
const json& Object(const json& value, const std::string& where) {
    if (!value.is_object()) Fail(where, "expected an object, found " + JsonText::Describe(value));
    return value;
}
// The range is tested on the double, before narrowing to float. Exactly 1000000 passes, in either
// sign; anything larger in size fails.
float Float(const json& value, const std::string& where) {
    if (!value.is_number() || std::fabs(value.get<double>()) > 1.0e6)
        Fail(where, "expected a number of metres, found " + JsonText::Describe(value));
    return value.get<float>();
}
// A value written as 3.0 is refused, because JSON parsing stores it as floating point. The range
// test comes before get<int>, so a huge 64-bit number fails here instead of wrapping into a
// plausible small one.
int Int(const json& value, const std::string& where) {
    if (!value.is_number_integer() || value.get<double>() < -1.0e6 || value.get<double>() > 1.0e6)
        Fail(where, "expected a whole number, found " + JsonText::Describe(value));
    return value.get<int>();
}
const std::string& Text(const json& value, const std::string& where) {
    if (!value.is_string()) Fail(where, "expected a text, found " + JsonText::Describe(value));
    return value.get_ref<const std::string&>();
}
// A missing key counts as false, while a present key of another kind, such as 1 or "true", fails.
bool Flag(const json& object, const char* key, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) return false;
    if (!it->is_boolean()) Fail(where + "." + key, "expected true or false, found " + JsonText::Describe(*it));
    return it->get<bool>();
}
std::string At(const std::string& where, const char* key) {
    return where + "." + key;
}
std::string At(const std::string& where, size_t index) {
    return where + "[" + std::to_string(index) + "]";
}

AreaType ParseArea(const json& value, const std::string& where) {
    const std::string name = value.is_string() ? value.get<std::string>() : "";
    for (int i = 0; i < kAreaCount; ++i)
        if (name == AreaName(AreaType(i))) return AreaType(i);
    Fail(where, "unknown district " + JsonText::Describe(value) + " (Town, Suburbs or Desert)");
}

// Returns the heading as quarter turns clockwise from north, usable both as an index into
// kDirection and, times 90, as a yaw: "E" gives 1, which is 90 degrees. Lower-case letters do not
// match.
int ParseHeading(const json& value, const std::string& where) {
    static const char* names[4] = {"N", "E", "S", "W"};
    const std::string name = value.is_string() ? value.get<std::string>() : "";
    for (int i = 0; i < 4; ++i)
        if (name == names[i]) return i;
    Fail(where, "unknown heading " + JsonText::Describe(value) + " (N, E, S or W)");
}

RoadPoint::State ParseState(const std::string& name, const std::string& where) {
    if (name == "In") return RoadPoint::State::In;
    if (name == "Out") return RoadPoint::State::Out;
    if (name == "Middle") return RoadPoint::State::Middle;
    Fail(where, "unknown point state " + JsonText::Quote(name) + " (In, Out or Middle)");
}

// Matches against RoadTypeName rather than a second list of spellings, so the file uses the names
// that function gives. A new road type must be added to this loop before a template can use it.
RoadObject::RoadType ParseRoadType(const std::string& name, const std::string& where) {
    for (auto t : {RoadObject::RoadType::Straight, RoadObject::RoadType::Corner, RoadObject::RoadType::Intersection,
                   RoadObject::RoadType::TIntersection})
        if (name == RoadTypeName(t)) return t;
    Fail(where, "unknown road type " + JsonText::Quote(name));
}

// Tests the shape first so that a wrong pair gets one message about the whole cell; Int then adds
// the range check. Whether the cell lies on the map or on a road is not tested here, and negative
// numbers pass.
std::pair<int, int> ParseCell(const json& value, const std::string& where) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() || !value[1].is_number_integer())
        Fail(where, "a cell is [column, row], not " + JsonText::Describe(value));
    return {Int(value[0], At(where, size_t(0))), Int(value[1], At(where, size_t(1)))};
}

// Works in two passes per template: the points are stored and their names indexed, then the links
// are resolved from names to positions in `points`. With points A, B, C in that order, the link
// ["A", "C"] becomes (0, 2), so reordering the points later would break the links.
std::map<std::string, CityData::PieceTemplate> ParseTemplates(const json& root, const std::string& file) {
    std::map<std::string, CityData::PieceTemplate> out;
    for (auto& [name, t] : Object(Member(root, "templates", file), file + ": templates").items()) {
        const std::string where = file + ": template " + JsonText::Quote(name);
        CityData::PieceTemplate piece;
        piece.name = name;
        piece.roadType = ParseRoadType(Text(Member(t, "roadType", where), At(where, "roadType")), where);
        std::map<std::string, int> index;
        const json& points = List(Member(t, "points", where), At(where, "points"));
        for (size_t i = 0; i < points.size(); ++i) {
            const json& p = points[i];
            const std::string at = At(At(where, "points"), i);
            CityData::PointTemplate point;
            point.name = Text(Member(p, "name", at), At(at, "name"));
            point.state = ParseState(Text(Member(p, "state", at), At(at, "state")), at);
            const json& place = Member(p, "at", at);
            if (!place.is_array() || place.size() != 2) Fail(At(at, "at"), "a place is [right, forward]");
            // The pair is [right, forward] in the piece's own frame, before its yaw is applied:
            // right becomes x, forward becomes z, and the height is 0.
            point.localPosition = Vector3(Float(place[0], At(at, "at[0]")), 0.0f, Float(place[1], At(at, "at[1]")));
            point.turn = Flag(p, "turn", at);
            // The signal is optional; a point without one keeps the default axis of PointTemplate.
            const std::string signal = p.contains("signal") ? Text(p["signal"], At(at, "signal")) : std::string();
            if (signal == "forward")
                point.signal = CityData::SignalAxis::Forward;
            else if (signal == "right")
                point.signal = CityData::SignalAxis::Right;
            else if (!signal.empty())
                Fail(At(at, "signal"), "is 'forward' or 'right'");
            // Must come before the index is written: a second point of the same name would replace
            // the first entry, and links would quietly lead to the later point.
            if (index.count(point.name)) Fail(where, "two points are named " + JsonText::Quote(point.name));
            index[point.name] = int(piece.points.size());
            piece.points.push_back(point);
        }
        const json& links = List(Member(t, "links", where), At(where, "links"));
        for (size_t i = 0; i < links.size(); ++i) {
            const json& link = links[i];
            const std::string at = At(At(where, "links"), i);
            if (!link.is_array() || link.size() != 2) Fail(at, "a link is [from, to]");
            const std::string& from = Text(link[0], at);
            const std::string& to = Text(link[1], at);
            // Both names are looked up with count first, because operator[] on the map would
            // insert an unknown name with index 0 and link to the template's first point.
            if (!index.count(from) || !index.count(to))
                Fail(at, "names a point the template does not have (" + JsonText::Quote(from) + " or " +
                             JsonText::Quote(to) + ")");
            piece.links.emplace_back(index[from], index[to]);
        }
        out[name] = std::move(piece);
    }
    return out;
}

// The three road characters connect to each other alike. ParseMap gives two of them an extra
// meaning: '+' sets signalled and '=' sets notSpawnable.
bool IsRoad(char ch) {
    return ch == '#' || ch == '+' || ch == '=';
}

// Reads one district's map into placed pieces; the shape and turn of each tile follow from which
// of its four neighbours are road.
void ParseMap(const CityData::District& district, const std::string& file, std::vector<CityData::Piece>& out) {
    const auto& rows = district.rows;
    // Rows may differ in length, since Load trims their ends, so the column is tested against its
    // own row. A place off the map or past a row's end counts as no road, which lets edge tiles
    // ask for all four neighbours.
    auto isRoad = [&](int c, int r) {
        if (r < 0 || r >= int(rows.size()) || c < 0 || c >= int(rows[size_t(r)].size())) return false;
        return IsRoad(rows[size_t(r)][size_t(c)]);
    };
    // `out` collects the pieces of all districts, so an empty map shows as no growth rather than
    // as an empty vector.
    const size_t before = out.size();
    for (int r = 0; r < int(rows.size()); ++r) {
        for (int c = 0; c < int(rows[size_t(r)].size()); ++c) {
            char ch = rows[size_t(r)][size_t(c)];
            // Messages count lines and columns from 1, as text editors do: the cell at column 4,
            // row 0 is reported as 1:5.
            std::string where = file + ":" + std::to_string(r + 1) + ":" + std::to_string(c + 1);
            if (ch == '.' || ch == ' ') continue;
            if (!isRoad(c, r)) {
                // Where char is signed, bytes from 0x80 up are negative and fail the first test.
                // They are reported through unsigned char, so the byte 0xC3 reads 195 and not -61.
                const bool printable = ch >= 0x20 && ch < 0x7f;
                Fail(where,
                     printable ? std::string("unknown map character '") + ch + "' (. # + =)"
                               : engine::Format("unknown map byte {0} (. # + =)", int(static_cast<unsigned char>(ch))));
            }
            // Indexed by direction, N, E, S, W; `count` is the number of road neighbours and picks
            // the shape.
            bool has[4];
            int count = 0;
            for (int d = 0; d < 4; ++d) {
                has[d] = isRoad(c + kColumnStep[d], r + kRowStep[d]);
                count += has[d];
            }
            CityData::Piece piece;
            piece.area = district.area;
            piece.column = c;
            piece.row = r;
            piece.position = CityData::CellPosition(district, c, r);
            piece.signalled = ch == '+';
            piece.notSpawnable = ch == '=';
            // Counted in quarter turns clockwise, so 1 faces east. Each case below must set it to
            // suit the way its template is drawn in pieces.json.
            int turn = 0;  // forward faces direction `turn`
            switch (count) {
                case 0:
                    Fail(where, "a road tile with no road next to it");
                case 1:
                    piece.templateName = "DeadEnd";
                    // Set whatever the map character is, so a dead end drawn with '#' is not
                    // spawnable either.
                    piece.notSpawnable = true;
                    for (int d = 0; d < 4; ++d)
                        if (has[d]) turn = (d + 2) % 4;  // the road behind, the turning bay ahead
                    break;
                case 2:
                    // Opposite neighbours make a straight: north and south give yaw 0, east and
                    // west give 90. Any other pair is adjacent and makes a corner.
                    if (has[0] && has[2]) {
                        piece.templateName = "Straight";
                        turn = 0;
                    } else if (has[1] && has[3]) {
                        piece.templateName = "Straight";
                        turn = 1;
                    } else {
                        // Looks for the direction d that is road together with the one to its
                        // left, (d + 3) % 4. For two adjacent neighbours exactly one d fits: north
                        // and west give 0, north and east give 1, as east has north on its left.
                        piece.templateName = "Corner";  // opens forward and to the left
                        for (int d = 0; d < 4; ++d)
                            if (has[d] && has[(d + 3) % 4]) turn = d;
                    }
                    break;
                case 3:
                    // Forward points away from the one missing neighbour. With no road to the east
                    // (1), turn is 3: the piece faces west at yaw 270 and its closed side lies
                    // east.
                    piece.templateName = "TIntersection";  // closed behind
                    for (int d = 0; d < 4; ++d)
                        if (!has[d]) turn = (d + 2) % 4;
                    break;
                default:
                    piece.templateName = "Intersection";
                    break;
            }
            // Needs the neighbour count, so it can run only once the tile's surroundings are
            // known; a '+' on a straight, corner or dead end stops the load.
            if (piece.signalled && count < 3) Fail(where, "signals ('+') stand only on crossings and T-junctions");
            piece.yaw = 90.0f * float(turn);
            out.push_back(piece);
        }
    }
    if (out.size() == before) Fail(file, engine::Format("has no road tiles (the {0} map)", AreaName(district.area)));
}

// Reads the start offsets and the districts from `city`, so Load must have filled both before the
// first call. The cell itself is not checked against the map.
CityData::Placement ParseStart(const CityData& city, AreaType area, const json& value, const std::string& where) {
    const CityData::District* district = city.FindDistrict(area);
    if (!district) Fail(where, std::string("no map for ") + AreaName(area));
    auto [c, r] = ParseCell(Member(value, "cell", where), At(where, "cell"));
    int heading = ParseHeading(Member(value, "heading", where), At(where, "heading"));
    CityData::Placement p;
    p.area = area;
    Vector3 right = kDirection[(heading + 1) % 4];
    Vector3 ahead = kDirection[heading];
    // The offsets follow the heading, not the world axes. Heading E (1) has its right at index 2,
    // south, so startLane moves the car towards -z and startAhead towards +x; startHeight is added
    // straight up.
    p.position = CityData::CellPosition(*district, c, r) + right * city.startLane + ahead * city.startAhead +
                 Vector3(0.0f, city.startHeight, 0.0f);
    p.rotation = engine::Quat::Euler(0.0f, 90.0f * float(heading), 0.0f);
    return p;
}

}  // namespace

// The district's origin is the position of column 0, row 0. Columns grow towards +x and rows
// towards -z, so with origin (0, 0) the cell [2, 1] lies at x = 2 * kPieceSize, z = -kPieceSize.
Vector3 CityData::CellPosition(const District& district, int column, int row) {
    return Vector3(district.originX + RoadObject::kPieceSize * float(column), 0.0f,
                   district.originZ - RoadObject::kPieceSize * float(row));
}

// The order of steps matters: start offsets and all districts come before starts and walls, which
// use them. The first fault throws, so a caller gets either a whole city or an exception.
CityData CityData::Load(const std::string& folder) {
    CityData city;
    const std::string cityFile = folder + "/city.json";
    const std::string piecesFile = folder + "/pieces.json";
    const json root = ReadJson(cityFile);
    const json pieces = ReadJson(piecesFile);
    Object(root, cityFile);
    city.templates = ParseTemplates(pieces, piecesFile);
    // These are the names ParseMap can give a piece. Checking them here means no placed piece
    // names an absent template; a new shape in ParseMap needs its name added to this list.
    for (const char* needed : {"Straight", "Corner", "Intersection", "TIntersection", "DeadEnd"})
        if (!city.templates.count(needed)) Fail(piecesFile, std::string("has no template '") + needed + "'");

    const std::string in = cityFile + ": ";
    // The three offsets are optional; one left out of city.json keeps the member's default.
    if (root.contains("startHeight")) city.startHeight = Float(root["startHeight"], in + "startHeight");
    if (root.contains("startLane")) city.startLane = Float(root["startLane"], in + "startLane");
    if (root.contains("startAhead")) city.startAhead = Float(root["startAhead"], in + "startAhead");
    const json& districts = List(Member(root, "districts", cityFile), in + "districts");
    for (size_t i = 0; i < districts.size(); ++i) {
        const json& d = districts[i];
        const std::string where = At(in + "districts", i);
        District district;
        district.area = ParseArea(Member(d, "area", where), At(where, "area"));
        // One map per district is a rule the lookups rest on: FindDistrict returns the first
        // match, and PieceAt tells pieces apart by district and cell alone.
        if (city.FindDistrict(district.area)) Fail(cityFile, std::string("two maps for ") + AreaName(district.area));
        district.mapFile = Text(Member(d, "map", where), At(where, "map"));
        const json& origin = Member(d, "origin", where);
        if (!origin.is_array() || origin.size() != 2) Fail(At(where, "origin"), "an origin is [x, z]");
        district.originX = Float(origin[0], At(where, "origin[0]"));
        district.originZ = Float(origin[1], At(where, "origin[1]"));
        const json& speed = Member(d, "speed", where);
        district.straightSpeed = Int(Member(speed, "straight", At(where, "speed")), At(where, "speed.straight"));
        district.turnSpeed = Int(Member(speed, "turn", At(where, "speed")), At(where, "speed.turn"));
        const std::string mapText = ReadFile(folder + "/" + district.mapFile);
        // Taken from the raw text, because getline returns the same last line with or without its
        // line end. An empty file gives false.
        district.endsWithoutLineEnd = !mapText.empty() && mapText.back() != '\n';
        std::istringstream map(mapText);
        // Trailing carriage returns and spaces are cut, so Windows line ends give the same rows.
        // Leading spaces stay, since a character's index is its column.
        for (std::string line; std::getline(map, line);) {
            while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
            // Blank lines are kept at this point because the index is the row number, and dropping
            // one would shift the rows below it north. Those at the end are removed after the
            // loop, as nothing follows them.
            district.rows.push_back(line);
        }
        while (!district.rows.empty() && district.rows.back().empty()) district.rows.pop_back();
        city.districts.push_back(std::move(district));
    }
    for (const District& district : city.districts) ParseMap(district, district.mapFile, city.pieces);

    const json& racers = Object(Member(root, "racerStarts", cityFile), in + "racerStarts");
    for (auto& [name, list] : racers.items()) {
        const std::string where = in + "racerStarts." + JsonText::Quote(name);
        // The key is wrapped as JSON so that it goes through the same district check and message
        // as the other area values.
        AreaType area = ParseArea(json(name), where);
        // Must agree with the switch in RacerStarts, where Town is likewise the fallback. A
        // district not listed in racerStarts is left with an empty list.
        auto& starts = area == AreaType::Suburbs  ? city.racerStartsSuburbs
                       : area == AreaType::Desert ? city.racerStartsDesert
                                                  : city.racerStartsTown;
        // Has to run before the loop: size() of a single number or text is 1, and indexing it
        // would throw the JSON library's own error without the place in the file.
        List(list, where);
        for (size_t i = 0; i < list.size(); ++i) starts.push_back(ParseStart(city, area, list[i], At(where, i)));
    }
    const json& players = List(Member(root, "playerStarts", cityFile), in + "playerStarts");
    for (size_t i = 0; i < players.size(); ++i) {
        const json& s = players[i];
        const std::string where = in + "player start " + std::to_string(i + 1);
        Object(s, where);
        // The level comes from the position in the list; writing it is optional and serves as a
        // cross-check. The third entry (i = 2) must say 3 or leave it out.
        if (s.contains("level") && Int(s["level"], At(where, "level")) != int(i + 1))
            Fail(where, "player starts are listed level by level, from 1");
        city.playerStarts.push_back(ParseStart(city, ParseArea(Member(s, "area", where), At(where, "area")), s, where));
    }
    const json& walls = List(Member(root, "walls", cityFile), in + "walls");
    for (size_t i = 0; i < walls.size(); ++i) {
        const json& w = walls[i];
        const std::string where = in + "wall " + std::to_string(i);
        const json& fromSide = Member(w, "from", where);
        const json& toSide = Member(w, "to", where);
        AreaType behind = ParseArea(Member(fromSide, "area", At(where, "from")), At(where, "from.area"));
        AreaType ahead = ParseArea(Member(toSide, "area", At(where, "to")), At(where, "to.area"));
        const District* from = city.FindDistrict(behind);
        const District* to = city.FindDistrict(ahead);
        if (!from || !to) Fail(where, "names a district without a map");
        auto [fc, fr] = ParseCell(Member(fromSide, "cell", At(where, "from")), At(where, "from.cell"));
        auto [tc, tr] = ParseCell(Member(toSide, "cell", At(where, "to")), At(where, "to.cell"));
        // Each cell is placed with its own district's origin, so the two positions can be compared
        // although the maps count their cells separately.
        Vector3 a = CellPosition(*from, fc, fr), b = CellPosition(*to, tc, tr);
        Wall wall;
        wall.type = ahead;
        wall.areaBehind = behind;
        wall.levelUnlock = Int(Member(w, "levelUnlock", where), At(where, "levelUnlock"));
        // The wall stands halfway and faces from `from` to `to`: with a at (0, 0, 0) and b at (40,
        // 0, 0) it is at x = 20, looking along +x. Swapping the two sides in city.json turns it
        // round and swaps its type and areaBehind.
        wall.position = (a + b) * 0.5f;
        Vector3 forward = engine::Vec3::Normalized(b - a);
        // Two cells at one place give no direction to face, so this is stopped before
        // LookRotation. The test relies on Normalized returning zero for a zero vector.
        if (forward == Vector3(0.0f)) Fail(where, "its two cells are the same place");
        wall.rotation = engine::Quat::LookRotation(forward);
        city.walls.push_back(wall);
    }
    return city;
}

// The static local is built on the first call and the reference stays valid until the process
// ends. If loading throws, nothing is kept and the next call tries again.
const CityData& CityData::Shipped() {
    // Once per process, with the checks of --check-city (a few milliseconds): a city that would
    // strand or mislead a car stops the game's start with one line, as a broken file does.
    static const CityData city = LoadChecked(ShippedFolder());
    return city;
}

// CheckCity fills `city` through the pointer, so the files are not loaded a second time here.
// Problems are turned into one exception line holding the first of them.
CityData CityData::LoadChecked(const std::string& folder) {
    CityData city;
    const CityCheckResult result = CheckCity(folder, &city);
    if (result.ok()) return city;
    const std::string& first = result.problems.front();
    // rfind with position 0 tests just the start of the text, so the folder is put in front unless
    // the message already begins with it.
    std::string line = first.rfind(folder, 0) == 0 ? first : folder + ": " + first;
    // The first problem is already in the line, so three problems read "and 2 more".
    if (result.problems.size() > 1)
        line += engine::Format(" (and {0} more; carchase --check-city lists them)", result.problems.size() - 1);
    throw std::runtime_error(line);
}

std::string CityData::ShippedFolder() {
    return engine::Assets::Path("city");
}

const std::vector<CityData::Placement>& CityData::RacerStarts(AreaType area) const {
    switch (area) {
        case AreaType::Suburbs:
            return racerStartsSuburbs;
        case AreaType::Desert:
            return racerStartsDesert;
        default:
            return racerStartsTown;
    }
}

// Returns null for a district without a map. The pointer leads into `districts`, so adding another
// district may invalidate it; Load keeps such pointers only after the last one is added.
const CityData::District* CityData::FindDistrict(AreaType area) const {
    for (const District& d : districts)
        if (d.area == area) return &d;
    return nullptr;
}

// Searches all pieces in turn, so its cost grows with the city. ParseMap places at most one piece
// per cell and Load allows one map per district, so the first match is the sole one; a cell
// without road gives null.
const CityData::Piece* CityData::PieceAt(AreaType area, int column, int row) const {
    for (const Piece& p : pieces)
        if (p.area == area && p.column == column && p.row == row) return &p;
    return nullptr;
}

}  // namespace game
