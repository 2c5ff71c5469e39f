/*
 * Builds a row of segments, one per racer, and shows how far the level has come. Start reads the
 * counts from GameData and passes them to Build, which fills currentSegments in order and then
 * calls SetProgress to set the label and the looks. Later progress goes straight to SetProgress,
 * which relies on that list. Separately, LateUpdate shrinks the whole bar when it is too wide for
 * its canvas.
 */
#include "game/ui/UIProgressBar.h"

#include <stdexcept>

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/GameData.h"
#include "game/ui/UiColors.h"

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
    // Makes one copy fewer than there are racers, since endSegment stands for the last. Three
    // racers give copies at x 191 and 361, and a bar width of 2 x 170 + 2 x 191 + 150 = 872. With
    // one racer the loop does not run, so no template is needed.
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
    // Must follow the copies and precede SetProgress: the end segment takes the last index, and
    // the label counts the list's entries.
    currentSegments.push_back(endSegment);
    SetProgress(progress);
}

std::string UIProgressBar::LabelFor(int wrecked, int needed) {
    return "RACERS " + std::to_string(wrecked) + "/" + std::to_string(needed);
}

void UIProgressBar::LateUpdate() {
    auto* own = GetComponent<engine::RectTransform>();
    engine::Canvas* canvas = own ? own->canvas() : nullptr;
    if (!canvas) return;
    const engine::Vector2 size = canvas->size();
    // On a canvas 1080 wide and 1920 high the room is 1080 - 2 x 170 = 740, so a bar of 872 is
    // scaled to about 0.85.
    const float room = size.x - 2.0f * (size.x > size.y ? landscapeSideClearance : sideClearance);
    const float width = own->sizeDelta.x;
    // The width is the unscaled one, so last frame's scale does not feed back into this one. The
    // 0.3 floor keeps the scale positive even when the clearances exceed the canvas.
    const float scale = width > room && width > 0.0f ? std::max(room / width, 0.3f) : 1.0f;
    if (transform().localScale().x != scale) transform().SetLocalScale(engine::Vector3(scale, scale, 1.0f));
}

void UIProgressBar::SetProgress(int progress) {
    if (progress < 0) return;
    if (label) label->text = LabelFor(std::min(progress, int(currentSegments.size())), int(currentSegments.size()));
    // With progress 1 of 3, segment 0 becomes passed, segment 1 current, and segment 2 is not
    // touched. When progress reaches the count, every segment is passed and none is current.
    for (int index = 0; index < int(currentSegments.size()) && index <= progress; ++index)
        SetSegmentState(index, index == progress);
}

void UIProgressBar::SetSegmentState(int index, bool isCurrent) {
    engine::RectTransform* entry = currentSegments.at(size_t(index));
    // Child 0 must exist, as it is dereferenced unchecked; an index outside the list makes at()
    // throw.
    engine::Transform& looks = *entry->transform().GetChild(0);
    for (int k = 0; k < looks.childCount(); ++k)
        if (auto* image = looks.GetChild(k)->gameObject().GetComponent<engine::Image>())
            image->SetEnabled((k == 1 && isCurrent) || (k == 0 && !isCurrent));
}

engine::GameObject* UIProgressBar::BuildSegment(engine::Scene& scene, engine::Transform* parent) {
    using engine::Image;
    using engine::UiBuilder;
    using engine::Vector2;
    using engine::Colors::Hex;
    engine::GameObject* seg = scene.Create("Segment", parent);
    engine::RectTransform* r = seg->AddComponent<engine::RectTransform>();
    r->Set(Vector2(0.0f, 0.5f), Vector2(0.0f, 0.5f), Vector2(0.5f), Vector2(0.0f), Vector2(140.0f, 44.0f));
    Image* waiting = seg->AddComponent<Image>();  // the look of a racer still to come
    waiting->color = Hex(0x4a5666);
    waiting->shape = Image::Shape::RoundedRect;
    waiting->cornerRadius = 22.0f;
    // SetSegmentState finds this object as the root's child 0 and tells the looks apart by
    // position, so "Passed" has to be created before "Current".
    engine::GameObject* looks = scene.Create("Looks", &seg->transform());
    looks->AddComponent<engine::RectTransform>()->sizeDelta = Vector2(150.0f, 56.0f);
    Image* passed = UiBuilder::Panel(looks->transform(), "Passed", Vector2(0.0f), Vector2(140.0f, 44.0f),
                                     UiColors::kGreen, Image::Shape::RoundedRect);
    passed->cornerRadius = 22.0f;
    Image* current = UiBuilder::Panel(looks->transform(), "Current", Vector2(0.0f), Vector2(140.0f, 44.0f),
                                      UiColors::kGold, Image::Shape::RoundedRect);
    current->cornerRadius = 22.0f;
    // With both looks off the grey root image shows; SetSegmentState does not switch that one, as
    // it lies outside "Looks".
    passed->SetEnabled(false);
    current->SetEnabled(false);
    return seg;
}

}  // namespace game
