#pragma once
// The level's progress: one segment per racer to wreck, passed ones in their passed look and
// the current one in its current look. Built for the current level before the first frame.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

namespace engine {
class GameObject;
class RectTransform;
class Scene;
class Text;
class Transform;
}  // namespace engine

namespace game {

class UIProgressBar : public engine::Component {
public:
    static constexpr float EndStartLength = 191.0f;
    static constexpr float EndSegmentLength = 150.0f;
    static constexpr float SegmentLength = 170.0f;

    // Template of one segment (its root has a RectTransform; child 0 holds the state images:
    // 0 the passed look, 1 the current look).
    engine::Prefab segmentPrefab;
    engine::RectTransform* endSegment = nullptr;
    std::vector<engine::RectTransform*> currentSegments;
    engine::Text* label = nullptr;  // "RACERS 1/3": the racers wrecked of those the level needs
    // Canvas units the bar keeps clear of the screen's sides (the gear and the level stand there):
    // a long bar is shrunk to fit between.
    float sideClearance = 170.0f;
    float landscapeSideClearance = 530.0f;  // in a wide screen it shares the top row with them
    void LateUpdate() override;

    void Start() override;
    // Builds the bar for the current level (GameData).
    void SetInitialCount();
    // Builds the bar for `racers` racers and shows `progress`.
    void Build(int racers, int progress);
    void SetProgress(int progress);
    void SetSegmentState(int index, bool isCurrent);
    static std::string LabelFor(int wrecked, int needed);

    // The game's look of one segment: a grey pill (a racer still to come) with its passed look
    // (green, child 0 of "Looks") and its current look (gold, child 1).
    static engine::GameObject* BuildSegment(engine::Scene& scene, engine::Transform* parent);
};

}  // namespace game
