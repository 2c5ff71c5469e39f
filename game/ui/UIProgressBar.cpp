#include "game/ui/UIProgressBar.h"

#include <stdexcept>

#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameData.h"

namespace game {

void UIProgressBar::Start() {
    SetInitialCount();
}

void UIProgressBar::SetInitialCount() {
    GameData* data = GameData::Instance();
    if (!data) throw std::runtime_error("UIProgressBar : there is no GameData in the scene");
    Build(data->RacersCountForCurretLevel(), data->LevelProgress());
}

void UIProgressBar::Build(int racers, int progress) {
    if (!endSegment) throw std::runtime_error("UIProgressBar : endSegment is not set");
    for (int i = 0; i <= racers - 2; ++i) {
        if (!segmentPrefab) throw std::runtime_error("UIProgressBar : segmentPrefab is not set");
        engine::GameObject* copy = scene().Instantiate(segmentPrefab, &transform());
        auto* rect = copy->GetComponent<engine::RectTransform>();
        if (!rect) throw std::runtime_error("UIProgressBar : the segment template has no RectTransform");
        rect->SetAnchoredPosition({EndStartLength + SegmentLength * float(i), 0.0f});
        copy->SetActive(true);
        currentSegments.push_back(rect);
    }
    if (auto* own = GetComponent<engine::RectTransform>())
        own->SetSizeWithCurrentAnchors(true,
                                       float(racers - 1) * SegmentLength + 2.0f * EndStartLength + EndSegmentLength);
    currentSegments.push_back(endSegment);
    SetProgress(progress);
}

void UIProgressBar::SetProgress(int progress) {
    if (progress < 0) return;
    for (int index = 0; index < int(currentSegments.size()) && index <= progress; ++index)
        SetSegmentState(index, index == progress);
}

void UIProgressBar::SetSegmentState(int index, bool isCurrent) {
    engine::RectTransform* entry = currentSegments.at(size_t(index));
    engine::Transform& looks = *entry->transform().GetChild(0);
    for (int k = 0; k < looks.childCount(); ++k)
        if (auto* image = looks.GetChild(k)->gameObject().GetComponent<engine::Image>())
            image->SetEnabled((k == 1 && isCurrent) || (k == 0 && !isCurrent));
}

}  // namespace game
