/*
 * Checks that the shipped city passes its own check, that damaged city data is reported in the
 * expected words, and that the loaded game scene holds the linked road network. Most tests make a
 * CityCopy, damage it by replacing text in one of its files, then pass its folder to CheckCity,
 * RunCityCheck or LoadChecked and look for a fragment of the message. CheckCity hands back a list
 * of problems, while LoadChecked throws at a fault, so each has its own table of cases. The
 * remaining tests read the shipped data, link a few pieces by hand or run the game scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "RoadFixture.h"
#include "engine/scene/SceneManager.h"
#include "game/roads/CityCheck.h"
#include "game/roads/CityData.h"
#include "game/scene/GameScene.h"

using namespace road_testing;
namespace fs = std::filesystem;
using Axis = game::RoadPoint::StateAxis;
using State = game::RoadPoint::State;
using Type = game::RoadObject::RoadType;
using game::CityData;

namespace {

// A file that cannot be opened gives an empty string rather than an error. Replace then notices
// it, because the text it looks for is not there.
std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The old content is dropped. The temporary stream closes at the end of the statement, so the text
// is on disk before the next read or load.
void Write(const fs::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

// A copy of the shipped city in a temporary assets folder ("city/" in it), to break on purpose.
struct CityCopy {
    // Must stay declared before folder, whose initialiser uses its path: members are initialised
    // in order of declaration.
    testing_support::TempDir assets;
    std::string folder = assets.path() + "/city";
    CityCopy() {
        fs::create_directory(folder);
        // copy_file neither creates the target folder nor copies directories, so the folder is
        // made first and the shipped folder has to hold plain files.
        for (auto& entry : fs::directory_iterator(CityData::ShippedFolder()))
            fs::copy_file(entry.path(), fs::path(folder) / entry.path().filename());
    }
    // Changes the first match alone, so the text to replace must be long enough to hit the
    // intended place. Several cases below carry neighbouring lines or keys for that reason, and a
    // reformatted city file can break them.
    void Replace(const std::string& file, const std::string& from, const std::string& to) {
        fs::path path = fs::path(folder) / file;
        std::string text = Read(path);
        size_t at = text.find(from);
        // ASSERT_NE leaves only this method: the test is marked as failed, but its caller carries
        // on with the undamaged copy.
        ASSERT_NE(at, std::string::npos) << from << " not in " << file;
        Write(path, text.replace(at, from.size(), to));
    }
};

// Matches a fragment, so a case can leave out the parts of a message it does not care about.
bool HasProblem(const game::CityCheckResult& result, const std::string& text) {
    for (const auto& p : result.problems)
        if (p.find(text) != std::string::npos) return true;
    return false;
}

// Used as the failure text, so that a missing problem is shown beside the ones that were found.
std::string Listed(const game::CityCheckResult& result) {
    std::string all;
    for (const auto& p : result.problems) all += "\n  " + p;
    return all;
}

TEST(City, ShippedCityPassesTheCheck) {
    testing_support::LogCapture quiet;
    std::ostringstream out;
    EXPECT_EQ(game::RunCityCheck(CityData::ShippedFolder(), out), 0) << out.str();
    const std::string text = out.str();
    // rfind with start position 0 can match only at the very beginning, which makes this a "starts
    // with" test.
    EXPECT_EQ(text.rfind("city ok: Town ", 0), 0u) << text;
    // One line end means that success prints a single summary line and no problems.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}

// Big enough for a chase, and a real street network: every shape, signals on both axes.
TEST(City, DistrictsAreSizedAndVaried) {
    const CityData& city = CityData::Shipped();
    for (game::AreaType area : {game::AreaType::Town, game::AreaType::Suburbs, game::AreaType::Desert}) {
        // A set, because the test asks which shapes occur and not how often.
        std::set<std::string> shapes;
        int pieces = 0, signalled = 0;
        for (const auto& p : city.pieces) {
            if (p.area != area) continue;
            ++pieces;
            shapes.insert(p.templateName);
            signalled += p.signalled;
        }
        // Names the district in a failure message, since the same expectations run for all three.
        SCOPED_TRACE(game::AreaName(area));
        EXPECT_GE(pieces, area == game::AreaType::Town ? 60 : 40);
        EXPECT_GE(signalled, 1);
        for (const char* shape : {"Straight", "Corner", "TIntersection", "DeadEnd"}) EXPECT_TRUE(shapes.count(shape));
    }
    // Start 0 is kept for level 1, so Town needs a second one for its other levels.
    EXPECT_GE(city.racerStartsTown.size(), 2u);
    EXPECT_EQ(city.walls.size(), 2u);
}

// Each way of breaking the city is reported, with where it is.
TEST(City, BrokenCitiesAreReported) {
    // Replacing from by to in file must lead to a problem that contains the last field.
    struct Case {
        const char* what;
        std::string file, from, to, problem;
    };
    // Map positions in messages count from 1: the x is the fourth character of row 1, hence 1:4.
    // World positions follow from 16 m cells with rows running towards -z. Town's cell [0, 0] is
    // at (-112, 80), so cell [6, 10] is at (-112 + 96, 80 - 160) = (-16, -80); heading N, 2 to the
    // right and 2 ahead give the reported (-14, -78). Moving a district's origin or changing
    // startLane or startAhead changes these expected texts.
    const Case cases[] = {
        {"unknown character", "town.txt", ".......#", "...x...#", "town.txt:1:4: unknown map character 'x'"},
        {"damaged JSON", "city.json", "\"districts\": [", "\"districts\": [[", "city.json: is not valid JSON"},
        {"missing map", "city.json", "\"desert.txt\"", "\"nowhere.txt\"", "nowhere.txt: cannot be read"},
        {"signal on a straight", "town.txt", ".......#", ".......+", "town.txt:1:8: signals"},
        {"point without successor", "pieces.json", "[\"In back\", \"Out front\"], ", "",
         "'Town 3,1 Straight/In back' can be reached by cars but has no successor"},
        {"piece without points", "pieces.json", R"("Straight",
      "points": [
        { "name": "In back", "state": "In", "at": [2, -6] },
        { "name": "Out front", "state": "Out", "at": [2, 6] },
        { "name": "In front", "state": "In", "at": [-2, 6] },
        { "name": "Out back", "state": "Out", "at": [-2, -6] }
      ],
      "links": [["In back", "Out front"], ["In front", "Out back"]])",
         R"("Straight", "points": [], "links": [])", "'Town 1,1 Straight' is a piece with no points"},
        {"lanes on the left", "pieces.json", R"([2, -6] },
        { "name": "Out front", "state": "Out", "at": [2, 6] },
        { "name": "In front", "state": "In", "at": [-2, 6] },
        { "name": "Out back", "state": "Out", "at": [-2, -6] })",
         R"([-2, -6] },
        { "name": "Out front", "state": "Out", "at": [-2, 6] },
        { "name": "In front", "state": "In", "at": [2, 6] },
        { "name": "Out back", "state": "Out", "at": [2, -6] })",
         "'Town 1,1 Straight/In back' -> 'Town 1,1 Straight/Out front' runs on the left of the road"},
        {"one racer start in Town", "city.json", R"("N" },
      { "cell": [3, 1], "heading": "E" },
      { "cell": [14, 9], "heading": "N" },
      { "cell": [0, 8], "heading": "S" },
      { "cell": [11, 11], "heading": "W" },
      { "cell": [12, 6], "heading": "E" })",
         R"("N" })", "Town needs at least 2 racer starts and has 1 (start 0 is kept for level 1)"},
        {"racer start off the road", "city.json", R"({ "cell": [4, 0], "heading": "E" })",
         R"({ "cell": [0, 0], "heading": "E" })", "racer start 0 of Suburbs at (-78, 238) is not on a Suburbs road"},
        {"player start off the road", "city.json", R"("cell": [7, 10])", R"("cell": [6, 10])",
         "the player start of level 1 at (-14, -78) is not on a Town road"},
        {"wall beside the gate", "city.json", R"("cell": [7, 0] })", R"("cell": [8, 0] })",
         "wall 0 at (8, 88) does not stand between a Town road and a Suburbs road"},
        {"racer start facing back", "city.json", "\"startAhead\": 2", "\"startAhead\": -2",
         "racer start 0 of Town at (2, -2) would drive first to 'Town 7,5 Straight/In back', behind it"},
        {"districts on one tile", "city.json", "[144, 32]", "[-112, 80]", "stand on the same tile"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case keeps the damage of one from reaching the next.
        CityCopy copy;
        copy.Replace(c.file, c.from, c.to);
        testing_support::LogCapture quiet;
        auto result = game::CheckCity(copy.folder);
        // Other problems may be listed too, as one break can upset several rules.
        EXPECT_TRUE(HasProblem(result, c.problem)) << Listed(result);
    }
}

// The game's own load of the city (LoadChecked, which CityData::Shipped uses) refuses every kind of
// damage with one line naming the file, and the place where it is known.
TEST(City, DamagedFilesStopTheGamesOwnLoadWithOneLine) {
    // An empty from means that to replaces the whole file, which is how the cut short and roadless
    // maps are made.
    struct Case {
        const char* what;
        std::string file, from, to, expected;
    };
    // Two whole rows of 16 columns, each with its line end. Adding "#....." gives a third row of 6
    // columns without a line end, which the message reports as a cut; without it the file ends
    // cleanly and only the missing row is reported. The row of a place counts from 0, while the
    // line of the file counts from 1.
    const std::string truncatedTown = ".......#........\n#######+#######.\n";
    // 1e400 overflows a double and fails in the JSON parser, whereas 1e39 parses but exceeds a
    // float, so it is refused later, with its key. The NUL case gives the length 16 because a
    // string built from the literal alone would end at the NUL. The wrong-kind cases move the old
    // list to a key "x" so that the file stays valid JSON and the kind is what fails. The inputs
    // of 100000 characters test that the message stays short.
    const Case cases[] = {
        {"number overflow in city.json", "city.json", "\"startHeight\": 0.85", "\"startHeight\": 1e400",
         "city.json: is not valid JSON (not valid JSON: [json.exception.out_of_range.406] number overflow"},
        {"number overflow in pieces.json", "pieces.json", "[2, -6]", "[2, -6e400]", "pieces.json: is not valid JSON"},
        {"a number beyond a float", "city.json", "[-112, 80]", "[-112, 1e39]", "city.json: districts[0].origin[1]"},
        {"deep nesting", "city.json", "\"startLane\": 2", "\"startLane\": " + std::string(100000, '['),
         "city.json: is not valid JSON (not valid JSON: nested deeper than 64"},
        {"NUL byte", "city.json", "\"startLane\": 2,", std::string("\"startLane\": 2,\0", 16), "a NUL byte"},
        {"empty map", "town.txt", "", "", "town.txt: has no road tiles (the Town map)"},
        {"map with no roads", "desert.txt", "", "....\n....\n", "desert.txt: has no road tiles (the Desert map)"},
        {"map cut short in a row", "town.txt", "", truncatedTown + "#.....",
         "/city: town.txt: city.json places racer start 0 of Town at (2, 2) beyond the end of the Town map (it has 3 "
         "rows, the place is in row 5); the file ends in the middle of its line 3 (6 columns where the line above has "
         "16, and no line end), as if cut short (and "},
        {"map cut short at a line end", "town.txt", "", truncatedTown,
         "/city: town.txt: city.json places racer start 0 of Town at (2, 2) beyond the end of the Town map (it has 2 "
         "rows, the place is in row 5) (and "},
        {"player starts of the wrong kind", "city.json", "\"playerStarts\": [", "\"playerStarts\": 5, \"x\": [",
         "city.json: playerStarts: expected a list, found 5"},
        {"player starts as an object", "city.json", "\"playerStarts\": [", "\"playerStarts\": {}, \"x\": [",
         "city.json: playerStarts: expected a list, found an object of 0 keys"},
        {"walls of the wrong kind", "city.json", "\"walls\": [", "\"walls\": null, \"x\": [",
         "city.json: walls: expected a list, found null"},
        {"a wall of the wrong kind", "city.json", "\"walls\": [", "\"walls\": [\"gate\", ",
         "city.json: wall 0: expected an object, found 'gate'"},
        {"a cell of the wrong kind", "city.json", R"("cell": [7, 10])", R"("cell": "7, 10")",
         "city.json: player start 1.cell: a cell is [column, row], not '7, 10'"},
        {"player start off the map", "city.json", R"("cell": [7, 10])", R"("cell": [99, 99])",
         "/city: town.txt: city.json places the player start of level 1 at (1474, -1502) beyond the end of the Town "
         "map (it has 12 rows, the place is in row 99)"},
        {"a district named at length", "city.json", "\"area\": \"Desert\"",
         "\"area\": \"" + std::string(100000, 'D') + "\"", "city.json: districts[2].area: unknown district 'DDDD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CityCopy copy;
        // Replace cannot serve here: an empty text is found at position 0, so it would insert the
        // new text before the old.
        if (c.from.empty())
            Write(fs::path(copy.folder) / c.file, c.to);
        else
            copy.Replace(c.file, c.from, c.to);
        testing_support::LogCapture quiet;
        try {
            CityData::LoadChecked(copy.folder);
            // Reached only when nothing was thrown. An exception of another type than
            // runtime_error passes the handler and fails the test through the framework.
            ADD_FAILURE() << "loaded";
        } catch (const std::runtime_error& e) {
            const std::string line = e.what();
            // The printed part is capped at 400 characters so that a message that repeats a huge
            // input cannot flood the test output.
            EXPECT_NE(line.find(c.expected), std::string::npos) << line.substr(0, 400);
            EXPECT_EQ(line.rfind(copy.folder, 0), 0u) << line.substr(0, 400);  // starts with the file or folder
            EXPECT_EQ(line.find('\n'), std::string::npos) << line.substr(0, 400);
            // Holds for the 100000 character district name as well, so the loader has to shorten
            // what it quotes.
            EXPECT_LT(line.size(), 400u) << line.substr(0, 400);
        }
    }
}

// Beside a level table, starts and walls must agree with the districts the levels are played in.
TEST(City, StartsAndWallsFollowTheLevelTable) {
    CityCopy copy;
    auto row = [](const char* area) {
        return std::string(R"({ "racersHP": 10, "racersNeeded": 1, "AreaType": ")") + area + "\" }";
    };
    std::string rows;
    // Levels 1 to 3 are in Town, 4 to 8 in Suburbs and 9 to 13 in Desert. That puts level 4 in
    // another district than its player start and adds a level 13 that has no start.
    for (const char* area : {"Town", "Town", "Town", "Suburbs", "Suburbs", "Suburbs", "Suburbs", "Suburbs", "Desert",
                             "Desert", "Desert", "Desert", "Desert"})
        rows += (rows.empty() ? "" : ", ") + row(area);
    // Goes beside the city folder, not into it; the check finds the table from the folder it is
    // given.
    Write(fs::path(copy.assets.path()) / "levels.json", "{ \"levelsInfo\": [" + rows + "] }");
    testing_support::LogCapture quiet;
    auto result = game::CheckCity(copy.folder);
    EXPECT_TRUE(HasProblem(result, "the level table has 13 levels but there are player starts for 12"))
        << Listed(result);
    EXPECT_TRUE(HasProblem(result, "the player start of level 4 is in Town but the level is played in Suburbs"))
        << Listed(result);
    EXPECT_TRUE(HasProblem(result, "wall 0 into Suburbs opens at level 5 but level 4 is already played in Suburbs"))
        << Listed(result);
    // The exact count shows that the levels which do agree, such as the first Desert level, raise
    // nothing.
    EXPECT_EQ(result.problems.size(), 3u) << Listed(result);
}

// A ring road has no place to turn round: each direction is a network of its own.
TEST(City, OneWayRingIsNotStronglyConnected) {
    CityCopy copy;
    // The road runs round the edge with four corners and no dead end, so a car in one lane never
    // gets to the opposite one.
    Write(fs::path(copy.folder) / "desert.txt", "#####\n#...#\n#####\n");
    // A start in row 5 would lie beyond a map of three rows and add a problem of its own. The
    // comma goes with the entry, which keeps the list valid JSON.
    copy.Replace("city.json", R"({ "cell": [1, 5], "heading": "S" },)", "");
    testing_support::LogCapture quiet;
    auto result = game::CheckCity(copy.folder);
    EXPECT_TRUE(HasProblem(result, "Desert is not one strongly connected network")) << Listed(result);
    // Connection is judged for each district, so the untouched Town must not be blamed.
    EXPECT_FALSE(HasProblem(result, "Town is not")) << Listed(result);
}

TEST(City, RunCityCheckListsProblemsAndFails) {
    CityCopy copy;
    copy.Replace("town.txt", ".......#", "...x...#");
    testing_support::LogCapture quiet;
    std::ostringstream out;
    EXPECT_EQ(game::RunCityCheck(copy.folder, out), 1);
    // The singular "1 problem" also shows that one bad character is reported once.
    EXPECT_NE(out.str().find("city check: 1 problem in "), std::string::npos) << out.str();
    // Each problem goes on a line of its own, indented by two spaces.
    EXPECT_NE(out.str().find("\n  "), std::string::npos);
}

// What the check finds in a hand-made network that no map can produce.
TEST(City, NetworkCheckFindsCrossingAndVanishedLinks) {
    // The links form a chain: a in Town leads to b in Suburbs, b to c, and c to a point that is
    // destroyed.
    RoadFixture f;
    RoadObject* town = f.Piece(Type::Straight, {0, 0, 0});
    RoadObject* suburbs = f.Piece(Type::Straight, {0, 0, 16}, 0.0f, AreaType::Suburbs);
    RoadPoint* a = f.Point(town, {0, 0, 6}, State::Out);
    RoadPoint* b = f.Point(suburbs, {0, 0, -6}, State::In);
    RoadPoint* c = f.Point(suburbs, {0, 0, 6}, State::Out);
    RoadPoint* gone = f.Point(suburbs, {0, 0, 0}, State::Middle);
    f.owner->UpdateRoads();
    a->connectedPoints.emplace_back(b);
    b->connectedPoints.emplace_back(c);
    c->connectedPoints.emplace_back(gone);
    // Has to be taken before Destroy, since it is put back into the list later as a reference to a
    // point that is gone.
    engine::Ref<RoadPoint> stale(gone);  // a handle taken while the point still exists
    f.world.scene().Destroy(&gone->gameObject());
    // The frame lets the destruction take effect before the pass runs again.
    f.world.Frame();
    // Drops the dead link from c and rebuilds the point lists without the destroyed point, so
    // Suburbs counts 2 points.
    f.owner->UpdateRoads();
    c->connectedPoints.push_back(stale);  // a stale entry the pass would have dropped
    std::vector<std::string> problems;
    std::string summary = game::CheckRoadNetwork(*f.owner, problems);
    // Wrapped in a result so that HasProblem and Listed can be used on it.
    game::CityCheckResult result{problems, summary};
    EXPECT_TRUE(HasProblem(result, "crosses from Town to Suburbs")) << Listed(result);
    EXPECT_TRUE(HasProblem(result, "has a successor that no longer exists")) << Listed(result);
    EXPECT_TRUE(HasProblem(result, "Desert has no road pieces")) << Listed(result);
    // Links are counted where they start: a's crossing link belongs to Town, while b's link and
    // c's stale one make 2 for Suburbs. A dead successor therefore still counts as a link.
    EXPECT_EQ(summary,
              "Town 1 pieces, 1 points, 1 links; Suburbs 1 pieces, 2 points, 2 links; Desert 0 pieces, 0 "
              "points, 0 links");
}

// Scene 1 stands in the linked city with its signals cycling.
TEST(City, GameSceneHoldsTheLinkedCity) {
    testing_support::TestWorld world;
    // The scenes have to be registered before one can be loaded by its index.
    game::RegisterScenes();
    engine::SceneManager::LoadSceneNow(game::kGameSceneIndex);
    RoadParent* owner = RoadParent::Instance();
    ASSERT_NE(owner, nullptr);
    const CityData& city = CityData::Shipped();
    EXPECT_EQ(size_t(owner->transform().childCount()), city.pieces.size());
    // Together with the child count this shows that no piece was left out of the district lists.
    EXPECT_EQ(owner->childRoadsTown.size() + owner->childRoadsSuburbs.size() + owner->childRoadsDesert.size(),
              city.pieces.size());

    engine::Transform* start = world.scene().FindObject("Player Starts")->transform().Find("Level 1");
    ASSERT_NE(start, nullptr);
    RoadPoint* entry = owner->ClosestRoadTo(start->position(), AreaType::Town);
    ASSERT_NE(entry, nullptr);
    // 8 m is half a tile, so the nearest road point must be about where the player starts.
    EXPECT_LT(engine::Vec3::Distance(entry->transform().position(), start->position()), 8.0f);
    // A successor shows that the linking has run and the player can drive on from here.
    EXPECT_FALSE(entry->connectedPoints.empty());

    std::vector<RoadPoint*> x, z;
    for (RoadPoint* p : world.scene().FindAll<RoadPoint>()) {
        if (p->robotAxis == Axis::XRobot) x.push_back(p);
        if (p->robotAxis == Axis::ZRobot) z.push_back(p);
    }
    // Without these two guards the loops below would pass on empty lists without testing anything.
    ASSERT_FALSE(x.empty());
    ASSERT_FALSE(z.empty());
    // The signals are read after a first frame, in which the Z axis has green and the X axis red.
    world.Frame();
    for (RoadPoint* p : z) EXPECT_TRUE(p->go);
    for (RoadPoint* p : x) EXPECT_FALSE(p->go);
    // Long enough for one change of the signals, after which the axes have swapped. A different
    // signal timing needs a different wait here.
    world.RunFor(5.1);
    for (RoadPoint* p : z) EXPECT_FALSE(p->go);
    for (RoadPoint* p : x) EXPECT_TRUE(p->go);
    // Covers loading, linking and the run, so a link skipped with a warning anywhere in the
    // shipped city fails here.
    EXPECT_EQ(world.log().Count("Warning:") + world.log().Count("Error:"), 0);
}

}  // namespace
