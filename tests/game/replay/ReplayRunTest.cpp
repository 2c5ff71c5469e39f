// A run recorded through the input path plays back to the same end: a scripted run recorded and
// replayed in the same build, and a window run recorded with a real mouse and keys under a
// virtual display (the fixture beside this file), whose every frame must reach the game as it
// was recorded.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/scene/AppSystem.h"
#include "engine/replay/FrameDecoder.h"
#include "engine/input/Input.h"
#include "engine/replay/InputRecorder.h"
#include "engine/replay/InputReplay.h"
#include "engine/replay/ReplayFile.h"
#include "engine/replay/SaveFolder.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/scene/GameScene.h"
#include "game/ui/GameUI.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Where the window would feed the input, a player's hands by the frame: a drag on the stick that
// turns, the keys, a press and release in one frame, and a finger off the whole pixels.
class ScriptedHands : public AppSystem {
public:
    // `fromGarage`: the run starts in the garage, and a tap on PLAY takes it to the road first.
    explicit ScriptedHands(int f9At = 0, std::string dataDir = {}, bool fromGarage = false)
        : f9At_(f9At), dataDir_(std::move(dataDir)), shift_(fromGarage ? 300 : 0) {}
    int Order() const override { return -100; }
    void BeginFrame() override;

    // What the folder held and where the car stood as F9 went down (after the frame before it).
    std::string saveAtF9;
    Vector3 carAtF9{0.0f};

private:
    int frame_ = 0;
    int f9At_ = 0;
    std::string dataDir_;
    int shift_ = 0;
};

// The middle of the PLAY button in window pixels, found as a finger would: where it answers.
Vector2 PlayButtonAt() {
    game::GameUI* ui = game::GameUI::Instance();
    if (!ui || !ui->quitBtn) return Vector2(-1.0f);
    auto* rect = ui->quitBtn->gameObject().GetComponent<RectTransform>();
    Vector2 sum(0.0f);
    int n = 0;
    for (int y = 0; y < Screen::height(); y += 8)
        for (int x = 0; x < Screen::width(); x += 8)
            if (rect && rect->ContainsScreenPoint(Vector2(float(x), float(y)))) sum += Vector2(float(x), float(y)), ++n;
    return n ? Vector2(std::floor(sum.x / float(n)), std::floor(sum.y / float(n))) : Vector2(-1.0f);
}

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void ScriptedHands::BeginFrame() {
    ++frame_;
    if (shift_ > 0 && (frame_ == 120 || frame_ == 122)) {
        const Vector2 play = PlayButtonAt();
        Input::PushPointer({frame_ == 120 ? PointerEvent::Type::Down : PointerEvent::Type::Up, 0, play});
    }
    const int f = frame_ - shift_;
    auto pointer = [](PointerEvent::Type type, int id, float x, float y) {
        Input::PushPointer({type, id, Vector2(x, y)});
    };
    if (f == 30) pointer(PointerEvent::Type::Down, 0, 270.0f, 200.0f);
    if (f > 30 && f <= 50) pointer(PointerEvent::Type::Move, 0, 270.0f, 200.0f + float(f - 30) * 7.0f);
    if (f > 300 && f <= 320) pointer(PointerEvent::Type::Move, 0, 270.0f - float(f - 300) * 4.0f, 340.0f);
    if (f == 500) pointer(PointerEvent::Type::Up, 0, 190.0f, 340.0f);
    if (f == 520) Input::SetKey(Key::W, true);
    if (f == 560) Input::SetKey(Key::D, true);
    if (f == 600) Input::SetKey(Key::D, false);
    if (f == 700) Input::SetKey(Key::W, false);
    if (f == 710) {
        Input::SetKey(Key::Space, true);
        Input::SetKey(Key::Space, false);
    }
    if (f == 720) pointer(PointerEvent::Type::Down, 2, 100.5f, 50.25f);
    if (f == 730) pointer(PointerEvent::Type::Up, 2, 101.75f, 60.125f);
    if (f9At_ > 0 && frame_ == f9At_) {
        saveAtF9 = Read(dataDir_ + "/data/USER_DATA.json");
        if (GameObject* car = SceneManager::Active().FindObject("Player Car")) carAtF9 = car->transform().position();
        Input::SetKey(Key::F9, true);
    }
    if (f9At_ > 0 && frame_ == f9At_ + 5) Input::SetKey(Key::F9, false);
}

struct Outcome {
    std::string save;
    std::string events;
    Vector3 car{0.0f};
    double travelled = 0.0;  // m from where the car stood after the first frame
    long frames = 0;
};

Outcome Observe(testing_support::TestWorld& world, Vector3 start) {
    Outcome o;
    o.save = Read(world.dataDir() + "/data/USER_DATA.json");
    o.events = Read(world.dataDir() + "/analytics/events.jsonl");
    if (GameObject* car = world.scene().FindObject("Player Car")) o.car = car->transform().position();
    o.travelled = Vec3::Distance(o.car, start);
    o.frames = Time::frameCount();
    return o;
}

Vector3 CarAt(testing_support::TestWorld& world) {
    GameObject* car = world.scene().FindObject("Player Car");
    return car ? car->transform().position() : Vector3(0.0f);
}

ReplayHeader HeaderFor(testing_support::TestWorld& world) {
    ReplayHeader header = ReplayHeader::Of(world.app().options());
    header.build = "test";
    header.width = Screen::width();
    header.height = Screen::height();
    header.paused = Time::paused();
    header.files = SaveFolder::Read(world.dataDir());
    return header;
}

// Plays `file` in a fresh world from its start files; `rerecord` (when given) records it again.
Outcome Replay(ReplayFile file, const std::string& rerecord = {}) {
    LaunchOptions options;
    file.header.ApplyTo(options);
    testing_support::TestWorld world(options);
    SaveFolder::Write(world.dataDir(), file.header.files);
    Random::InitState(*options.seed);
    game::RegisterScenes();
    auto replay = std::make_unique<InputReplay>(std::move(file), world.dataDir());
    InputReplay* playing = replay.get();
    world.app().AddSystem(std::move(replay));
    if (!rerecord.empty()) {
        auto recorder = std::make_unique<InputRecorder>(HeaderFor(world), world.dataDir());
        std::string error;
        EXPECT_TRUE(recorder->OpenFile(rerecord, error)) << error;
        world.app().AddSystem(std::move(recorder));
    }
    SceneManager::LoadSceneNow(game::kGameSceneIndex);
    world.Frame(0.5);  // the lengths passed here are the live clock's: the file's win
    const Vector3 start = CarAt(world);
    while (!Application::quitRequested()) world.Frame(0.5);
    EXPECT_TRUE(playing->finished());
    return Observe(world, start);
}

bool SameFrame(const InputFrame& a, const InputFrame& b) {
    if (a.ticks != b.ticks || a.width != b.width || a.height != b.height || a.paused != b.paused ||
        a.calls.size() != b.calls.size())
        return false;
    for (size_t i = 0; i < a.calls.size(); ++i) {
        const InputCall &x = a.calls[i], &y = b.calls[i];
        if (x.kind != y.kind || x.code != y.code || x.down != y.down || x.text != y.text ||
            x.pointer.type != y.pointer.type || x.pointer.id != y.pointer.id ||
            std::memcmp(&x.pointer.position, &y.pointer.position, sizeof(Vector2)) != 0 ||
            std::memcmp(&x.stick, &y.stick, sizeof(Vector2)) != 0)
            return false;
    }
    return true;
}

}  // namespace

TEST(ReplayRun, AScriptedRunRecordedWithUnevenFramesReplaysToTheSameSaveEventsAndCar) {
    testing_support::TempDir files;
    const std::string path = files.path() + "/scripted.replay";
    Outcome recorded;
    {
        LaunchOptions options;
        options.seed = 20270102;
        testing_support::TestWorld world(options);
        Random::InitState(*options.seed);
        game::RegisterScenes();
        world.app().AddSystem(std::make_unique<ScriptedHands>());
        auto recorder = std::make_unique<InputRecorder>(HeaderFor(world), world.dataDir());
        std::string error;
        ASSERT_TRUE(recorder->OpenFile(path, error)) << error;
        world.app().AddSystem(std::move(recorder));
        SceneManager::LoadSceneNow(game::kGameSceneIndex);
        // A window's uneven frames: 60, 50 and 75 Hz, a hitch, and a length between the ticks.
        const double lengths[] = {1.0 / 60.0, 0.02, 1.0 / 75.0, 0.21, 0.0171234};
        world.Frame(lengths[0]);
        const Vector3 start = CarAt(world);
        for (int i = 1; i < 900; ++i) world.Frame(lengths[i % 5]);
        recorded = Observe(world, start);
    }
    const Outcome replayed = Replay(ReplayFile::Load(path));
    EXPECT_GT(recorded.travelled, 10.0) << "the scripted drag and keys should have moved the car";
    EXPECT_EQ(replayed.frames, recorded.frames);
    EXPECT_EQ(replayed.save, recorded.save);
    EXPECT_EQ(replayed.events, recorded.events);
    EXPECT_EQ(std::memcmp(&replayed.car, &recorded.car, sizeof(Vector3)), 0)
        << "recorded at " << recorded.car.x << ", " << recorded.car.z << "; replayed at " << replayed.car.x << ", "
        << replayed.car.z;
    // The file says how the run ended, and the replay's folder matches it.
    const ReplayFile file = ReplayFile::Load(path);
    EXPECT_NE(file.end.find("\"ended\":\"quit\""), std::string::npos) << file.end;
}

TEST(ReplayRun, AWindowRunRecordedWithAMouseAndKeysReachesTheGameFrameByFrame) {
    // Recorded in a window under Xvfb, driven by xdotool: mouse drags on the stick and WASD, at
    // the window's own uneven frame lengths. Another build may take those hands elsewhere, so
    // what is checked is that each recorded frame reaches the game as it stands.
    const std::string fixture =
        (std::filesystem::path(__FILE__).parent_path() / "fixtures" / "window-run.replay").string();
    const ReplayFile file = ReplayFile::Load(fixture);
    ASSERT_EQ(file.header.recordedIn, "window");
    testing_support::TempDir files;
    const std::string again = files.path() + "/again.replay";
    const Outcome played = Replay(file, again);
    EXPECT_EQ(played.frames, InputReplay::CountFrames(file));
    EXPECT_GT(played.travelled, 5.0) << "the recorded drags should move the car";

    const ReplayFile rerecorded = ReplayFile::Load(again);
    FrameDecoder recordedFrames(file.frames, file.header.width, file.header.height, file.header.paused);
    FrameDecoder reachedFrames(rerecorded.frames, rerecorded.header.width, rerecorded.header.height,
                               rerecorded.header.paused);
    InputFrame a, b;
    long frame = 0, pointerEvents = 0;
    bool uneven = false;
    while (recordedFrames.Next(a)) {
        ++frame;
        ASSERT_TRUE(reachedFrames.Next(b)) << "the game took fewer frames than the file holds";
        ASSERT_TRUE(SameFrame(a, b)) << "frame " << frame << " reached the game otherwise than recorded";
        for (const InputCall& call : a.calls) pointerEvents += call.kind == InputCall::Kind::Pointer;
        uneven = uneven || a.ticks != InputFrame::TicksOf(1.0 / 60.0);
    }
    EXPECT_FALSE(reachedFrames.Next(b));
    EXPECT_GT(pointerEvents, 20) << "the fixture should hold the mouse's drags";
    EXPECT_TRUE(uneven) << "a window's frames are not all 1/60 s";
}

TEST(ReplayRun, F9WritesTheRunSoFarWithItsStartingSaveAndItsReplayReachesTheSameSave) {
    LaunchOptions options;
    options.seed = 99;
    testing_support::TestWorld world(options);
    // A player's own save, two levels in: the file carries it, the replay starts from it.
    SaveFolder::Write(world.dataDir(),
                      {{"data/USER_DATA.json", "{\"level\":2,\"money\":350,\"tutorialStepsCompleted\":3}"}});
    Random::InitState(*options.seed);
    game::RegisterScenes();
    auto hands = std::make_unique<ScriptedHands>(960, world.dataDir(), true);
    ScriptedHands* played = hands.get();
    world.app().AddSystem(std::move(hands));
    auto recorder = std::make_unique<InputRecorder>(HeaderFor(world), world.dataDir());
    recorder->KeepInMemory();
    world.app().AddSystem(std::move(recorder));
    SceneManager::LoadSceneNow(game::kGameSceneIndex);
    world.Frame();
    const Vector3 start = CarAt(world);
    for (int i = 1; i < 1100; ++i) world.Frame(i % 7 == 0 ? 0.025 : 1.0 / 60.0);

    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator(world.dataDir() + "/replays"))
        written.push_back(entry.path().string());
    ASSERT_EQ(written.size(), 1u);
    EXPECT_NE(written[0].find("/replays/f9-"), std::string::npos);
    EXPECT_TRUE(world.log().Contains(written[0])) << "the log line names the file";
    ASSERT_NE(played->saveAtF9.find("\"money\":"), std::string::npos);
    EXPECT_GT(Vec3::Distance(played->carAtF9, start), 10.0f) << "the drag before F9 should have moved the car";

    const ReplayFile file = ReplayFile::Load(written[0]);
    EXPECT_EQ(InputReplay::CountFrames(file), 959) << "the frames before F9's";
    const Outcome replayed = Replay(file);
    EXPECT_EQ(replayed.save, played->saveAtF9);
    EXPECT_EQ(std::memcmp(&replayed.car, &played->carAtF9, sizeof(Vector3)), 0);
}
