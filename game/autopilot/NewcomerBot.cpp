#include "game/autopilot/NewcomerBot.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ComfortSettings.h"
#include "game/guidance/PathToNearestRacer.h"
#include "game/guidance/PointerManager.h"
#include "game/racers/RacerAI.h"
#include "game/ui/GameUI.h"
#include "game/ui/HitButton.h"
#include "game/vehicles/CarUserControl.h"
#include "game/vehicles/PointSteering.h"

namespace game {

namespace {
using engine::Vec3::Flat;
using engine::Vec3::SignedYaw;
}  // namespace

float NewcomerBot::SecondsToPassage(float k, bool rising, float aim, float speed, float atLeast) {
    if (speed <= 0.0f) return 0.0f;
    k = std::clamp(k, 0.0f, 1.0f);
    // The first passage, and which way the needle goes through it.
    float wait;
    bool risingThere;
    if (rising) {
        wait = k <= aim ? aim - k : (1.0f - k) + (1.0f - aim);
        risingThere = k <= aim;
    } else {
        wait = k >= aim ? k - aim : k + aim;
        risingThere = k < aim;
    }
    wait /= speed;
    // Later ones follow each other: to the right end and back, then to the left end and back.
    while (wait < atLeast) {
        wait += (risingThere ? 2.0f * (1.0f - aim) : 2.0f * aim) / speed;
        risingThere = !risingThere;
    }
    return wait;
}

float NewcomerBot::BestAim(const HitBarRule& rule) {
    const float units = rule.TotalWidth();
    return units > 0.0f ? rule.BestCentre() / units : 0.5f;
}

void NewcomerBot::Start() {
    Autopilot::Start();
    arrow_ = scene().FindFirst<PathToNearestRacer>(true);
    // Its own sequence, apart from the game's: the same seed gives the same misses.
    rng_ = (uint64_t(seed) << 32) ^ 0x6e6577636f6d6572ULL;
}

void NewcomerBot::Update() {
    clock_ += engine::Time::deltaTime();
    Autopilot::Update();
}

float NewcomerBot::Uniform(float lo, float hi) {
    // splitmix64
    uint64_t z = (rng_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z ^= z >> 31;
    const float u = float(z >> 40) / float(1u << 24);  // [0, 1)
    return lo + (hi - lo) * u;
}

// --- driving ---

bool NewcomerBot::WayToGo(engine::Vector3& way) const {
    const engine::Vector3 at = transform().position();
    if (const PointerManager* pointer = pointer_.Get())
        if (pointer->initialized && !pointer->inChase)
            if (const RacerAI* racer = pointer->nearestRacer.Get()) {
                way = Flat(racer->transform().position() - at);
                if (glm::length(way) > 0.1f) return true;
            }
    if (const PathToNearestRacer* arrow = arrow_.Get())
        if (!arrow->inChase && arrow->arrow && arrow->arrow->gameObject().activeInHierarchy() && arrow->nearestRacer) {
            way = Flat(arrow->transform().forward());
            if (glm::length(way) > 0.1f) return true;
        }
    return false;
}

void NewcomerBot::LetGoOfStick() {
    if (onStick_) {
        engine::Joystick* stick = joystick ? joystick : (car_ ? car_->joystick : nullptr);
        if (stick) stick->SetDirection(engine::Vector2(0.0f));
    }
    onStick_ = false;
    stick_ = engine::Vector2(0.0f);
    seenCount_ = 0;
}

void NewcomerBot::Hunt() {
    ready_ = false;
    pressAt_ = -1.0;
    lastNeedle_ = -1.0f;
    needleWay_ = 0;
    if (driver) {
        onStick_ = false;  // the road driver has the stick
        Autopilot::Hunt();
        return;
    }
    engine::Joystick* stick = joystick ? joystick : (car_ ? car_->joystick : nullptr);
    if (!stick) return;
    if (!onStick_) {
        onStick_ = true;
        stick_ = engine::Vector2(0.0f);
        seenCount_ = 0;
    }
    // What it sees goes into its memory (a glance every hundredth of a second, however fast the
    // frames come); its hands act on what it saw a reaction ago.
    const int size = int(seen_.size());
    const Seen* latest = seenCount_ > 0 ? &seen_[size_t((seenNext_ - 1 + size) % size)] : nullptr;
    if (!latest || clock_ - latest->at >= 0.01) {
        Seen now;
        now.at = clock_;
        now.ahead = !WayToGo(now.way);
        seen_[size_t(seenNext_)] = now;
        seenNext_ = (seenNext_ + 1) % size;
        seenCount_ = std::min(seenCount_ + 1, size);
    }
    const Seen* acted = nullptr;  // none yet (the thumb just went down): straight on
    for (int n = 1; n <= seenCount_ && !acted; ++n) {
        const Seen& s = seen_[size_t((seenNext_ - n + size) % size)];
        if (s.at <= clock_ - double(reactionLatency)) acted = &s;
    }

    float off = 0.0f;  // degrees from the car's heading to the way it means to go
    if (acted && !acted->ahead) off = SignedYaw(Flat(transform().forward()), acted->way);
    // Right behind: it keeps turning the way it began rather than flip from side to side.
    if (std::fabs(off) > 150.0f)
        off = turnSide_ * std::fabs(off);
    else if (std::fabs(off) > deadBandDegrees)
        turnSide_ = off > 0.0f ? 1.0f : -1.0f;
    if (std::fabs(off) < deadBandDegrees) off = 0.0f;

    // The thumb leans the stick towards the way to go, always somewhat forward (full throttle).
    // Steering by pointing, it simply pushes the stick the way it wants to go on the screen.
    const float lean = engine::Mathf::Clamp(off * stickGain, -maxStickDegrees, maxStickDegrees) * 0.0174532925f;
    engine::Vector2 want(std::sin(lean), std::cos(lean));
    const engine::Camera* camera = engine::Camera::main();
    if (camera && ComfortSettings::steering() == ComfortSettings::Steering::PointToSteer) {
        const engine::Vector3 way = acted && !acted->ahead ? acted->way : Flat(transform().forward());
        want = PointSteering::StickFor(way, camera->transform().forward(), camera->transform().right());
    }
    const float dt = engine::Time::deltaTime();
    const float follow = handSmoothing > 0.0f ? 1.0f - std::exp(-dt / handSmoothing) : 1.0f;
    stick_ += (want - stick_) * follow;
    stick->SetDirection(stick_);
}

void NewcomerBot::OnScreen() {
    LetGoOfStick();
    ready_ = false;
    pressAt_ = -1.0;
}

// --- striking ---

void NewcomerBot::Strike() {
    // The stick is hidden during a chase: the thumb is off it.
    if (onStick_) {
        onStick_ = false;
        stick_ = engine::Vector2(0.0f);
        seenCount_ = 0;
    }
    GameUI* ui = ui_.Get();
    HitButton* hit = hit_.Get();
    if (!ui || !hit || !ui->hitPointer || ui->segmentLenth <= 0.0f) return;

    // Watch the needle: where it is, which way it goes and how fast.
    const float bar = ui->segmentLenth * ui->hitRule.TotalWidth();
    const float k = ui->hitPointer->anchoredPosition().x / bar;
    const float dt = engine::Time::deltaTime();
    if (lastNeedle_ >= 0.0f && dt > 0.0f) {
        const float moved = k - lastNeedle_;
        if (std::fabs(moved) > 1e-6f) {
            const int way = moved > 0.0f ? 1 : -1;
            // A clean stretch (same way, clear of the ends where it turns) gives the speed.
            if (way == needleWay_ && k > 0.02f && k < 0.98f && lastNeedle_ > 0.02f && lastNeedle_ < 0.98f)
                needleSpeed_ = std::fabs(moved) / dt;
            needleWay_ = way;
        }
    }
    lastNeedle_ = k;

    const CarUserControl* car = car_.Get();
    const bool ready = hit->gameObject().activeInHierarchy() && !ui->isCurrentlyHitting && !(car && car->isHitting);
    if (!ready) {
        ready_ = false;
        pressAt_ = -1.0;
        return;
    }
    if (!ready_) {
        ready_ = true;
        readySince_ = clock_;
        pressAt_ = -1.0;
    }
    if (pressAt_ < 0.0) {
        if (clock_ - readySince_ < double(reactionTime) || needleWay_ == 0) return;
        // The next passage through the best segment's middle that it can still see coming.
        const float wait = SecondsToPassage(k, needleWay_ > 0, BestAim(ui->hitRule), needleSpeed_, pressSpread);
        pressAt_ = clock_ + double(wait) + double(Uniform(-pressSpread, pressSpread));
        if (missChance > 0.0f && Uniform(0.0f, 1.0f) < missChance)
            pressAt_ += double(Uniform(0.0f, 1.0f) < 0.5f ? -missBy : missBy);
    }
    if (clock_ >= pressAt_) {
        hit->Press();
        ++presses_;
        lastPressReadyFor_ = float(clock_ - readySince_);
        pressAt_ = -1.0;
    }
}

}  // namespace game
