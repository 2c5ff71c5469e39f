#pragma once
// Points the player at the nearest racer between chases: a pointer on the HUD that sits on the
// screen edge through which the racer would be seen (turned towards that edge), or hovers above
// the racer when it is in view, shrinking as the player comes close, with the distance in
// metres. It shows only some seconds after the level starts or a chase ends, keeps its racer
// until the next chase ends, and looks again when that racer is hidden or wrecked or the player
// changes district. It keeps to the free part of the HUD (below the bars along the top, above
// the driving stick), shrinking when that part is thinner than itself (see HudClearance), and
// keeps out of sight while a panel covers the HUD.
#include <array>

#include "engine/event/Connection.h"
#include "engine/math/Plane.h"
#include "engine/math/Vector.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/AreaType.h"
#include "game/guidance/HudClearance.h"

namespace engine {
class Camera;
class CanvasGroup;
class Text;
}  // namespace engine

namespace game {

class PointerIcon;
class RacerAI;

class PointerManager : public engine::Component {
public:
    static constexpr float kNoDistanceBelowScale = 0.6f;  // a badge shrunk below this shows no distance
    float timeBeforeShow = 10.0f;            // s before the first search
    float timeForNearestRacerUpdate = 5.0f;  // s between searches while no racer is found
    engine::Vector2 screenOffset{0.0f};      // pixels the pointer moves in from the edge it sits on
    PointerIcon* _pointerIcon = nullptr;
    engine::Text* distanceText = nullptr;
    engine::Ref<RacerAI> nearestRacer;
    engine::Ref<engine::Transform> _playerTransform;
    engine::Ref<engine::Camera> _camera;
    bool initialized = false;
    engine::Vector3 pointerPosition{0.0f};  // smoothed: x, y in pixels, z the camera depth
    bool inChase = false;
    bool inCameraBounds = false;
    HudClearance clearance;  // the HUD's elements and panels, set in the scene

    // Shows the pointer at once on the nearest racer and starts its pulse (the tutorial).
    void ShowImmediately();

    // The nearest active, whole racer to the player; ties go to the earlier registered.
    void UpdateNearestRacer();
    // The racer the pointer stands for while it is placed between chases (even while a panel
    // over the HUD hides it), or none. The arrow over the car and the bots follow this one.
    RacerAI* ShownRacer() const;
    // Whether a racer may be pointed at: out on the road (its object active) and not wrecked.
    static bool CanBeTarget(const RacerAI& racer);
    // Places the pointer for the racer; `instant` skips the smoothing.
    void UpdatePointerPosition(bool instant);
    // The icon's turn for an edge: 0 left, 1 right, 2 bottom, 3 top, anything else a racer in view.
    static engine::Quaternion GetIconRotation(int planeIndex);
    // The edge a sight line from `from` along `direction` leaves the view through, and how far
    // along it (infinity and edge 0 when it leaves through none of the four).
    static void NearestSidePlane(const std::array<engine::Plane, 6>& planes, const engine::Vector3& from,
                                 const engine::Vector3& direction, float& distance, int& planeIndex);

    // How far the pointer's pictures and label reach from its centre, in canvas units, as drawn now.
    float PointerReach() const;

    void OnEnable() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // Waits timeBeforeShow (when asked), then searches every timeForNearestRacerUpdate seconds
    // until a racer is found, and shows the pointer on it unless a chase runs.
    engine::Routine Timer(bool firstWait);
    void OnChaseStartedHandler();
    void OnChaseEndedHandler();
    void OnPlayerMoveToArea(AreaType area);
    void SetHolderActive(bool active);
    engine::RectTransform* HolderRect() const;
    // Moves a screen point (window pixels) to where the pointer lies clear of the HUD; with
    // `shrink`, `fit` gets the scale that fits the pointer as drawn now into the free part (else 1).
    engine::Vector3 KeepClear(const engine::Vector3& screen, bool shrink, float& fit) const;
    void RestartTimer(engine::Routine routine);

    engine::RoutineHandle timer_;
    bool enabledBefore_ = false;
    std::array<engine::Connection, 3> subscriptions_;  // the chase's start and end, the player's area
    bool searchPending_ = false;
};

}  // namespace game
