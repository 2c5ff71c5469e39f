#include "game/scene/LayoutTour.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>

#include "engine/app/Application.h"
#include "engine/render/ScreenWork.h"
#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/app/PlatformSetup.h"
#include "engine/render/RenderSystem.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FrameTimeOverlay.h"
#include "engine/ui/Image.h"
#include "engine/ui/LastInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/app/UiPlatform.h"
#include "engine/ui/Text.h"
#include "game/autopilot/Autopilot.h"
#include "game/camera/ChaseFraming.h"
#include "game/core/ComfortSettings.h"
#include "game/core/GameData.h"
#include "game/racers/RacerAI.h"
#include "game/scene/GameScene.h"
#include "game/ui/EscapeCard.h"
#include "game/ui/GameUI.h"
#include "game/ui/LayoutCheck.h"
#include "game/ui/TutorialManager.h"
#include "game/ui/UICheatPanel.h"
#include "game/ui/UISettingsScreen.h"
#include "game/vehicles/CarUserControl.h"
#include "game/vehicles/RoadDriver.h"

namespace game {

namespace {

constexpr int kSettleFrames = 20;   // a state is looked at once it has stood this long (its pop-ins done)
constexpr int kRecheckFrames = 30;  // and again this often while it lasts (pointers and needles move)

bool Shown(const engine::GameObject* o) {
    return o && o->activeInHierarchy();
}

// The parts of the scene the walk looks at, found again only when the scene was rebuilt.
struct Cast {
    engine::Ref<GameUI> ui;
    engine::Ref<TutorialManager> tutorial;
    engine::Ref<UISettingsScreen> settings;
    engine::Ref<UICheatPanel> cheats;
    engine::Ref<CarUserControl> control;

    void Refresh() {
        if (ui) return;
        engine::Scene& scene = engine::SceneManager::Active();
        ui = scene.FindFirst<GameUI>(true);
        tutorial = scene.FindFirst<TutorialManager>(true);
        settings = scene.FindFirst<UISettingsScreen>(true);
        cheats = scene.FindFirst<UICheatPanel>(true);
        control = scene.FindFirst<CarUserControl>(true);
    }
};

// What the player sees now, in words: the screen, the moment of the chase, the lesson's hint and
// hand, and what is open over it.
std::string StateOf(Cast& cast) {
    cast.Refresh();
    GameUI* ui = cast.ui.Get();
    if (!ui) return "no interface";
    std::string state;
    if (Shown(ui->splashScreenGO) && ui->splashScreenBG && ui->splashScreenBG->color.w >= 0.5f) return "splash";
    TutorialManager* tutorial = cast.tutorial.Get();
    if (!ui->GoToTurnOffOnSplash.empty() && Shown(ui->GoToTurnOffOnSplash.front())) {
        state = "garage";
        if (tutorial && !tutorial->CanAffordAnUpgrade()) state += " (nothing affordable)";
    } else if (Shown(ui->levelPassedScreen)) {
        state = "level passed";
    } else if (Shown(ui->inGameScreen)) {
        if (Shown(ui->chaseHitWindow))
            state = "hit window";
        else if (ui->focusProgressBG && Shown(&ui->focusProgressBG->gameObject()))
            state = "focusing";
        else if (ui->moneyInComeIcon && Shown(&ui->moneyInComeIcon->gameObject()))
            state = "wreck";
        else if (ui->escapeCard && ui->escapeCard->IsShowing())
            state = "escape";
        else
            state = "driving";
    } else {
        state = "between screens";
    }
    if (tutorial && tutorial->tutorialText && Shown(&tutorial->tutorialText->gameObject()) &&
        !tutorial->tutorialText->text.empty())
        state += " + hint \"" + tutorial->tutorialText->text + "\"";
    if (tutorial && tutorial->tutorialHand && Shown(&tutorial->tutorialHand->gameObject())) state += " + hand";
    if (UISettingsScreen* settings = cast.settings.Get(); settings && Shown(&settings->gameObject()))
        state += " + settings";
    if (UICheatPanel* cheats = cast.cheats.Get(); cheats && Shown(cheats->panel))
        state += " + testers' panel";
    if (engine::Time::paused()) state += " + paused";
    return state;
}

// The moments the camera frames the chased racer for the player to see: the hit and the wreck
// (while the car locks on it is still coming into view; the level-passed card comes once the
// camera has held on the last wreck).
bool FramesTheRacer(const std::string& state) {
    return state.rfind("hit window", 0) == 0 || state.rfind("wreck", 0) == 0;
}

// Holds the bot's hands off the stick, so the first lesson (which waits for the stick) is seen.
void HoldBot(engine::Scene& scene, bool held) {
    for (Autopilot* a : scene.FindAll<Autopilot>(true)) a->SetEnabled(!held);
    for (RoadDriver* d : scene.FindAll<RoadDriver>(true)) d->SetEnabled(!held);
}

// "540x960", or "540x960 text 150 %" with larger words.
std::string Label(const LayoutTour::Size& size, int textSize) {
    std::string label = std::to_string(size.width) + "x" + std::to_string(size.height);
    if (textSize != 100) label += " text " + std::to_string(textSize) + " %";
    return label;
}

class Walk {
public:
    Walk(engine::Application& app, std::string label, std::vector<std::string>& faults, std::string pictures)
        : app_(app), label_(std::move(label)), faults_(faults), pictures_(std::move(pictures)) {}

    void Frame() {
        app_.RunFrame(engine::Application::kHeadlessFrame);
        cast_.Refresh();
        if (CarUserControl* control = cast_.control.Get())
            if (control->racerTarget) lastRacer_ = control->racerTarget.Get();
    }
    std::string State() { return StateOf(cast_); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    void Check(const std::string& state) {
        if (seenStates_.insert(state).second && !pictures_.empty()) Picture(state);
        engine::Scene& scene = engine::SceneManager::Active();
        std::vector<LayoutCheck::Element> elements = LayoutCheck::Collect(scene);
        std::vector<engine::Canvas*> canvases;
        engine::Canvas::InDrawOrder(scene, canvases);
        if (canvases.empty()) return;
        // The racer must stay clear while the view frames it (the chase, and the hold on a wreck);
        // a hit window still closing after the chase ended is no longer framing anything.
        const ChaseFraming* framing = scene.FindFirst<ChaseFraming>();
        if (FramesTheRacer(state) && lastRacer_ && framing && framing->framing())
            if (engine::Camera* camera = engine::Camera::main())
                if (auto box = LayoutCheck::WorldBox(scene, *camera, lastRacer_->transform()))
                    elements.push_back(*box);
        const std::string where = label_ + " " + state;
        for (const std::string& fault : LayoutCheck::Faults(elements, canvases.front()->size())) {
            // The same fault seen again as the state goes on (its figures moved) is listed once.
            std::string key;
            for (char c : fault.substr(0, fault.rfind(" (")).substr(0, fault.rfind(" by ")))
                if (c < '0' || c > '9') key += c;
            if (!reported_.insert(where + ": " + key).second) continue;
            faults_.push_back(where + ": " + fault);
        }
    }

    // Opens each panel over what is on screen now, looks, and closes it again.
    void Overlays(const std::string& state) {
        cast_.Refresh();
        if (UISettingsScreen* settings = cast_.settings.Get()) {
            settings->gameObject().SetActive(true);
            settings->Open();
            Frames(kSettleFrames);
            Check(State());
            if (UISettingsScreen* s = cast_.settings.Get()) s->gameObject().SetActive(false);
        }
        if (UICheatPanel* cheats = cast_.cheats.Get(); cheats && cheats->panel) {
            cheats->Open();
            Frames(kSettleFrames);
            Check(State());
            if (UICheatPanel* c = cast_.cheats.Get(); c && Shown(c->panel)) c->Open();
        }
        if (auto* overlay = engine::SceneManager::Active().FindFirst<engine::FrameTimeOverlay>(true)) {
            overlay->SetShown(true);  // F3
            Frames(kSettleFrames * 2);  // its first reading is in after half a second
            Check(State() + " + frame times");
            overlay->SetShown(false);
        }
        engine::Time::SetPaused(true);
        Frames(kSettleFrames);
        Check(State());
        engine::Time::SetPaused(false);
        if (state.rfind("driving", 0) == 0) {
            GameUI* ui = cast_.ui.Get();
            ChaseTarget* racer = lastRacer_ ? lastRacer_.Get() : engine::SceneManager::Active().FindFirst<RacerAI>();
            if (ui && ui->escapeCard && racer) {
                ui->escapeCard->Show(*racer);
                Frames(kSettleFrames);
                Check(State());
            }
        }
        Frames(2);
    }

    const std::set<std::string>& seenStates() const { return seenStates_; }

private:
    // The next frame as a picture named after the size and the state.
    void Picture(const std::string& state) {
        auto* renderer = app_.FindSystem<engine::RenderSystem>();
        if (!renderer) return;
        std::string name;
        for (char c : label_ + "-" + state) name += (std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
        renderer->SetScreenshotPath(pictures_ + "/" + name + ".png", false);
        Frame();
    }
    engine::Application& app_;
    std::string label_;
    std::vector<std::string>& faults_;
    std::string pictures_;
    std::set<std::string> reported_;
    std::set<std::string> seenStates_;
    engine::Ref<ChaseTarget> lastRacer_;
    Cast cast_;
};

}  // namespace

const std::vector<LayoutTour::Size>& LayoutTour::Sizes() {
    static const std::vector<Size> sizes = {{540, 960}, {1080, 1920}, {1280, 720}, {844, 390}, {390, 844}};
    return sizes;
}

const std::vector<int>& LayoutTour::TextSizes() {
    static const std::vector<int> sizes = {100, 125, 150};
    return sizes;
}

void LayoutTour::Play(const Size& size, int level, bool touch, double gameSeconds, std::vector<std::string>& faults,
                      const std::string& picturesDir, int textSize) {
    std::error_code ec;
    const std::filesystem::path dir = std::filesystem::temp_directory_path(ec) /
                                      ("carchase-layout-" + std::to_string(std::random_device{}()));
    engine::LaunchOptions options;
    options.headless = picturesDir.empty();
    options.autopilot = true;
    options.dataDir = dir.string();
    options.seed = 7;
    options.width = size.width;
    options.height = size.height;
    std::set<std::string> states;
    // Headless, the racer's pointer is placed all the same: it is checked too.
    struct ScreenWorkAsked {
        ScreenWorkAsked() { engine::ScreenWork::Ask(true); }
        ~ScreenWorkAsked() { engine::ScreenWork::Ask(false); }
    } screenWork;
    {
        engine::Application app(options);
        if (!picturesDir.empty()) {
            engine::Screen::SetSize(size.width, size.height);
            if (!engine::AttachWindowPlatform(app)) return;
            engine::AttachUiRenderer(app);
        }
        engine::Random::InitState(*options.seed);
        engine::LastInput::SetTouch(touch);
        RegisterScenes();
        if (!app.Start(kGameSceneIndex)) {
            faults.push_back(Label(size, textSize) + ": the game scene could not be built");
            return;
        }
        ComfortSettings::SetTextSize(textSize);  // in the run's own fresh folder, read from the next frame
        if (level > 1) {
            GameData* data = GameData::Instance();
            data->SetLevel(level);
            data->SetTutorialStepsCompleted(3);  // the lessons done
            data->SetMoney(150);  // one upgrade affordable, the others not
            engine::SceneManager::LoadSceneNow(kGameSceneIndex);
        }
        Walk walk(app, Label(size, textSize), faults, picturesDir);
        bool botHeld = level == 1;  // the first lesson waits for the stick
        std::set<std::string> overlaid;
        std::string last;
        int stable = 0;
        const int maxFrames = int(gameSeconds * 60.0 * 12.0);  // the garage runs at a tenth
        for (int frame = 0; frame < maxFrames && engine::Time::timeAsDouble() < gameSeconds; ++frame) {
            if (botHeld) HoldBot(engine::SceneManager::Active(), true);
            walk.Frame();
            const std::string state = walk.State();
            stable = state == last ? stable + 1 : 0;
            last = state;
            if (stable < kSettleFrames || (stable - kSettleFrames) % kRecheckFrames != 0) continue;
            walk.Check(state);
            if (stable != kSettleFrames) continue;
            const std::string screen = state.substr(0, state.find(' '));
            if ((screen == "garage" || screen == "driving") && overlaid.insert(screen).second) {
                walk.Overlays(state);
                last.clear();
            }
            if (botHeld && screen == "driving") {
                botHeld = false;
                HoldBot(engine::SceneManager::Active(), false);
            }
        }
        states = walk.seenStates();
        app.Finish();
    }
    std::filesystem::remove_all(dir, ec);
    std::printf("%s, level %d, %s hints:", Label(size, textSize).c_str(), level, touch ? "touch" : "key");
    for (const std::string& s : states) std::printf(" [%s]", s.c_str());
    std::printf("\n");
}

int LayoutTour::Run(const std::string& picturesDir, int textSize) {
    std::vector<std::string> faults;
    const std::vector<int> textSizes = textSize ? std::vector<int>{textSize} : TextSizes();
    if (!picturesDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(picturesDir, ec);
        for (int percent : textSizes)
            for (const Size& size : {Size{540, 960}, Size{844, 390}}) {
                Play(size, 1, true, 240.0, faults, picturesDir, percent);
                Play(size, 12, false, 120.0, faults, picturesDir, percent);
            }
    } else {
        for (int percent : textSizes)
            for (const Size& size : Sizes()) {
                Play(size, 1, true, 240.0, faults, {}, percent);
                Play(size, 1, false, 60.0, faults, {}, percent);
                Play(size, 12, false, 120.0, faults, {}, percent);
            }
    }
    for (const std::string& f : faults) std::printf("%s\n", f.c_str());
    std::printf("layout check: %zu fault%s\n", faults.size(), faults.size() == 1 ? "" : "s");
    return faults.empty() ? 0 : 1;
}

}  // namespace game
