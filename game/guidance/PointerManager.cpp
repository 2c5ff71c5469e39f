/*
 * Runs a HUD pointer through three states: waiting, placed on a racer, and hidden for a chase. A
 * timer routine searches until it finds a racer, then sets `initialized`, which lets FixedUpdate
 * keep the target valid and the pointer placed. Each placement runs from world to screen: the
 * sight line is cut at the view's edge, projected, shifted, fitted to the HUD's free part and
 * smoothed. Chase events stop or restart the timer, while a change of area only asks for a new
 * search.
 */
#include "game/guidance/PointerManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/ScreenWork.h"
#include "engine/camera/Camera.h"
#include "engine/camera/GeometryUtility.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/guidance/PointerIcon.h"
#include "game/racers/RacerAI.h"
#include "game/traffic/BlockingWall.h"
#include "game/vehicles/RacerChaser.h"

namespace game {

using engine::Vector3;

// The subscriptions last until OnDestroy, so enabling the component again must neither connect
// them twice nor restart the wait; `enabledBefore_` sees to that.
void PointerManager::OnEnable() {
    if (enabledBefore_) return;
    enabledBefore_ = true;
    SetHolderActive(false);
    subscriptions_ = {RacerChaser::OnChaseStarted.Connect(this, &PointerManager::OnChaseStartedHandler),
                      RacerChaser::OnChaseEnded.Connect(this, &PointerManager::OnChaseEndedHandler),
                      BlockingWall::OnChangeArea.Connect(this, &PointerManager::OnPlayerMoveToArea)};
    RestartTimer(Timer(true));
}

void PointerManager::OnDestroy() {
    StopAllRoutines();
    for (engine::Connection& subscription : subscriptions_) subscription.Disconnect();
}

// --- finding the racer ---

void PointerManager::UpdateNearestRacer() {
    // Cleared first, so that with no player or no fit racer the result is none and not the
    // previous target.
    nearestRacer = nullptr;
    if (!_playerTransform) return;
    const Vector3 from = _playerTransform->position();
    float best = std::numeric_limits<float>::infinity();
    for (RacerAI* racer : RacerAI::AllRacers()) {
        if (!CanBeTarget(*racer)) continue;
        const float d = engine::Vec3::Distance(from, racer->transform().position());
        if (d < best) {  // strictly nearer: of two at one distance the earlier stays
            best = d;
            nearestRacer = racer;
        }
    }
}

bool PointerManager::CanBeTarget(const RacerAI& racer) {
    return racer.gameObject().activeSelf() && !racer.isDestroyed;
}

// Checks the racer again because it may have been hidden or wrecked since the last FixedUpdate
// replaced it.
RacerAI* PointerManager::ShownRacer() const {
    if (!initialized || inChase) return nullptr;
    RacerAI* racer = nearestRacer.Get();
    return racer && CanBeTarget(*racer) ? racer : nullptr;
}

engine::Routine PointerManager::Timer(bool firstWait) {
    if (firstWait) co_await engine::Wait::Seconds(timeBeforeShow);
    // Each search comes after a wait: with the defaults the first one runs at 10 + 5 = 15 s, or at
    // 5 s without the first wait. A racer that is already set skips the loop.
    while (!nearestRacer) {
        co_await engine::Wait::Seconds(timeForNearestRacerUpdate);
        UpdateNearestRacer();
    }
    if (inChase) co_return;
    SetHolderActive(true);
    initialized = true;
    // Placed without smoothing, as `pointerPosition` still holds the spot of an earlier showing
    // and the pointer would slide in from there.
    UpdatePointerPosition(true);
}

void PointerManager::ShowImmediately() {
    // Ends a waiting Timer, which would otherwise go on beside the pointer shown here.
    StopAllRoutines();
    UpdateNearestRacer();
    SetHolderActive(true);
    initialized = true;
    UpdatePointerPosition(true);
    // The pulse scales the holder, not the icon, because UpdatePointerPosition rewrites the icon's
    // own scale at every placement.
    if (_pointerIcon && _pointerIcon->transform().parent())
        engine::Tweens::Scale(*_pointerIcon->transform().parent(), 0.8f, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
}

// --- placing the pointer ---

void PointerManager::FixedUpdate() {
    if (!initialized || inChase) return;
    // A racer that was hidden or wrecked is no target any more; after a change of district the
    // racers of the old one have gone.
    const bool lost = nearestRacer && !CanBeTarget(*nearestRacer);
    if (lost || searchPending_) {
        searchPending_ = false;
        UpdateNearestRacer();
        if (!nearestRacer) {
            SetHolderActive(false);
            initialized = false;
            // The player has already sat through the opening wait, so only the search interval
            // applies here.
            RestartTimer(Timer(false));
            return;
        }
    }
    // Placing the pointer on the HUD is screen work: a run with no window has no screen to place
    // it on (and the placing, through the HUD's free part, cost more than the physics).
    if (engine::ScreenWork::done()) UpdatePointerPosition(false);
}

// Expects `from` inside the view, where the nearest crossing is the way out. Crossings at 12 m on
// the right plane and 30 m on the top one give distance 12 and index 1.
void PointerManager::NearestSidePlane(const std::array<engine::Plane, 6>& planes, const Vector3& from,
                                      const Vector3& direction, float& distance, int& planeIndex) {
    distance = std::numeric_limits<float>::infinity();
    planeIndex = 0;
    const engine::Ray ray(from, direction);
    for (int i = 0; i < 4; ++i) {  // left, right, bottom, top: never the near and far planes
        float enter = 0.0f;
        if (planes[size_t(i)].Raycast(ray, enter) && enter < distance) {
            distance = enter;
            planeIndex = i;
        }
    }
}

engine::Quaternion PointerManager::GetIconRotation(int planeIndex) {
    static const float angles[] = {0.0f, 180.0f, 90.0f, -90.0f};
    // Index 5, used for a racer in view, falls outside the table and gets 90 degrees, the same
    // turn as the bottom edge.
    const float angle = planeIndex >= 0 && planeIndex <= 3 ? angles[planeIndex] : 90.0f;
    return engine::Quat::Euler(0.0f, 0.0f, angle);
}

void PointerManager::UpdatePointerPosition(bool instant) {
    if (!nearestRacer || !_camera || !_playerTransform) return;
    const std::array<engine::Plane, 6> planes = engine::GeometryUtility::CalculateFrustumPlanes(*_camera);
    const Vector3 racer = nearestRacer->transform().position();
    const Vector3 player = _playerTransform->position();
    // Aims 2 m above the racer's pivot. The distance shown to the player is measured separately,
    // pivot to pivot.
    const Vector3 sight = racer + Vector3(0.0f, 2.0f, 0.0f) - player;
    const float sightLength = glm::length(sight);
    const Vector3 direction = sightLength > 1e-6f ? sight / sightLength : Vector3(0.0f, 0.0f, 1.0f);

    float m = 0.0f;
    int edge = 0;
    NearestSidePlane(planes, player, direction, m, edge);
    // The racer is in view when the sight line ends before it leaves; an infinite `m`, no side
    // crossed, counts as in view too.
    inCameraBounds = sightLength <= m;
    const float distance = engine::Vec3::Distance(player, racer);

    engine::Vector2 shift(0.0f);
    float iconScale = 1.0f;
    if (inCameraBounds) {
        // Full size from 10 m outwards: 8 m gives 0.8, 4 m gives 0.4 (too small for the distance
        // text), and below 3 m it stays at 0.3.
        iconScale = engine::Mathf::Clamp(distance / 10.0f, 0.3f, 1.0f);
        edge = 5;
        shift = engine::Vector2(0.0f, 100.0f);
    } else {
        switch (edge) {
            case 0:
                shift = {screenOffset.x, 0.0f};
                break;
            case 1:
                shift = {-screenOffset.x, 0.0f};
                break;
            case 2:
                shift = {0.0f, -screenOffset.y};
                break;
            default:
                shift = {0.0f, screenOffset.y};
                break;
        }
    }
    // In view and near, the badge shrinks towards the racer and its distance would spill off it:
    // the racer is right there, so the number goes.
    if (distanceText) distanceText->SetText(iconScale < kNoDistanceBelowScale ? "" : std::to_string(int(distance)) + "m");

    // Measured at full size, then shrunk to the free part of the HUD if that is thinner.
    if (_pointerIcon) _pointerIcon->transform().SetLocalScale(Vector3(iconScale));
    // KeepClear measures the pointer as drawn, so the last fit has to be undone first. Left at
    // 0.5, the pointer would measure half its reach, seem to fit and spring back to full size.
    if (distanceText) distanceText->transform().SetLocalScale(Vector3(1.0f));
    // With 50 m of sight and an exit at 12 m this is the point 12 m along; with the racer in view
    // it is the raised point above the racer itself.
    const Vector3 leaves = player + direction * engine::Mathf::Clamp(m, 0.0f, sightLength);
    const Vector3 screen = _camera->WorldToScreenPoint(leaves);
    float fit = 1.0f;
    const Vector3 target = KeepClear(Vector3(screen.x + shift.x, screen.y + shift.y, screen.z), true, fit);
    if (_pointerIcon) _pointerIcon->transform().SetLocalScale(Vector3(iconScale * fit));
    if (distanceText) distanceText->transform().SetLocalScale(Vector3(fit));

    const float k = inCameraBounds ? 20.0f : 5.0f;
    // A step of 0.02 s moves the pointer 0.1 of the way at an edge and 0.4 in view. The upper
    // clamp keeps a long step from overshooting the target.
    const float f = engine::Mathf::Clamp(engine::Time::fixedDeltaTime() * k, 0.0f, 1.0f);
    pointerPosition = instant ? target : glm::mix(pointerPosition, target, f);
    // Shown clear of the HUD even while the smoothing still brings it in (a window turned on its side).
    float unused = 1.0f;
    // Only the drawn position is clamped; the smoothed one stays as it is. The reach is measured
    // again, now with the fitted scales set above.
    if (_pointerIcon) _pointerIcon->SetIconPosition(KeepClear(pointerPosition, false, unused), GetIconRotation(edge));
}

engine::RectTransform* PointerManager::HolderRect() const {
    engine::Transform* holder = _pointerIcon ? _pointerIcon->transform().parent() : nullptr;
    return holder ? holder->gameObject().GetComponent<engine::RectTransform>() : nullptr;
}

namespace {

// The furthest corner from `centre` (canvas units) of the elements below `t`, as drawn.
float Reach(const engine::Transform& t, const engine::Vector2& centre) {
    float reach = 0.0f;
    for (const engine::Transform* child : t.children()) {
        if (const auto* rect = child->gameObject().GetComponent<engine::RectTransform>()) {
            const engine::UiRect r = rect->rect();
            const engine::Vector2 corners[] = {r.min(), {r.x + r.width, r.y}, r.max(), {r.x, r.y + r.height}};
            // All four corners are tried because the icon turns, which changes the one that lies
            // furthest out.
            for (const engine::Vector2& c : corners)
                reach = std::max(reach, glm::length(rect->LocalToCanvas(c) - centre));
        }
        // Descends even through children without a rect, and a nested element may stick out beyond
        // its parent.
        reach = std::max(reach, Reach(*child, centre));
    }
    return reach;
}

}  // namespace

float PointerManager::PointerReach() const {
    const engine::RectTransform* holder = HolderRect();
    return holder ? Reach(holder->transform(), holder->canvasPosition()) : 0.0f;
}

// Works in canvas units and converts back to pixels at the end. Without a holder or canvas the
// point returns unchanged with a fit of 1.
Vector3 PointerManager::KeepClear(const Vector3& screen, bool shrink, float& fit) const {
    fit = 1.0f;
    const engine::RectTransform* holder = HolderRect();
    const engine::Canvas* canvas = holder ? holder->canvas() : nullptr;
    if (!canvas) return screen;
    const engine::UiRect free = clearance.FreeRect(*canvas);
    const float reach = PointerReach();
    fit = shrink ? HudClearance::FitScale(free, reach, clearance.smallestFit) : 1.0f;
    const engine::Vector2 at =
        canvas->CanvasToScreen(HudClearance::Clamp(canvas->ScreenToCanvas({screen.x, screen.y}), free, reach * fit));
    return Vector3(at.x, at.y, screen.z);
}

// Out of sight while a panel covers the HUD; its place is kept up all the same.
void PointerManager::LateUpdate() {
    engine::RectTransform* holder = HolderRect();
    if (!holder || !holder->gameObject().activeSelf()) return;
    auto* group = holder->gameObject().GetComponent<engine::CanvasGroup>();
    if (!group) group = holder->gameObject().AddComponent<engine::CanvasGroup>();
    // Alpha leaves the holder's active flag to the chase and timer code, so closing a panel cannot
    // bring up a pointer they have hidden.
    group->alpha = clearance.PanelOpen() ? 0.0f : 1.0f;
}

// --- chases and districts ---

void PointerManager::OnChaseStartedHandler() {
    SetHolderActive(false);
    StopAllRoutines();
    inChase = true;
}

void PointerManager::OnChaseEndedHandler() {
    inChase = false;
    initialized = false;
    // Timer searches only while this is empty; a kept racer, perhaps the one just wrecked, would
    // be shown again without a search.
    nearestRacer = nullptr;
    RestartTimer(Timer(true));
}

void PointerManager::OnPlayerMoveToArea(AreaType) {
    // Racers switch on and off in area handlers of their own, so the search is left to the next
    // FixedUpdate instead of running amid the event.
    if (initialized && !inChase) searchPending_ = true;
}

void PointerManager::RestartTimer(engine::Routine routine) {
    // Stops the old routine first, so two timers never search and show side by side.
    StopRoutine(timer_);
    timer_ = StartRoutine(std::move(routine));
}

void PointerManager::SetHolderActive(bool active) {
    if (_pointerIcon && _pointerIcon->transform().parent())
        _pointerIcon->transform().parent()->gameObject().SetActive(active);
}

}  // namespace game
