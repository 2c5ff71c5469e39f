/*
 * Lends out copies of a template through a queue of free ones. GetGO takes from the front and
 * ReturnGO appends at the back, while _goList remembers each copy made so that ResetMoneyPool can
 * reclaim those still lent out. Both lists hold Refs, which are tested before use because a copy
 * may be destroyed elsewhere.
 */
#include "game/effects/ObjectPool.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/Scene.h"
#include "game/core/GameServices.h"

namespace game {

ObjectPool* ObjectPool::Instance() {
    return GameServices::Lookup<ObjectPool>();
}

void ObjectPool::Initialize() {
    _goQueue.clear();
    _goList.clear();
    if (!goTemplate) return;
    for (int i = 0; i < std::max(kMinPoolSize, goPoolSize); ++i) MakeCopy();
}

void ObjectPool::MakeCopy() {
    if (!goTemplate) throw std::runtime_error("ObjectPool : no template to copy on '" + gameObject().name() + "'");
    engine::GameObject* copy = scene().Instantiate(goTemplate, &transform());
    copy->transform().SetLocalPosition(engine::Vector3(0.0f));
    copy->SetActive(false);
    copy->SetName("Free");
    _goQueue.emplace_back(copy);
    _goList.emplace_back(copy);
}

engine::GameObject* ObjectPool::GetGO() {
    while (!_goQueue.empty() && !_goQueue.front()) _goQueue.pop_front();  // destroyed while free
    // MakeCopy either queues a new copy or throws, so front() below always has an element.
    if (_goQueue.empty()) MakeCopy();
    engine::GameObject* go = _goQueue.front().Get();
    _goQueue.pop_front();
    go->SetName("GO");
    return go;
}

void ObjectPool::ReturnGO(engine::GameObject* go) {
    if (!go) return;
    go->SetActive(false);
    engine::Transform& t = go->transform();
    t.SetParent(&transform(), true);
    t.SetLocalRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    t.SetLocalScale(engine::Vector3(1.0f));
    go->SetName("Free");
    // Without this test, returning a copy twice would queue it twice and lend it to two callers at
    // once.
    const bool queued = std::any_of(_goQueue.begin(), _goQueue.end(),
                                    [go](const engine::Ref<engine::GameObject>& r) { return r == go; });
    if (!queued) _goQueue.emplace_back(go);
}

void ObjectPool::ResetMoneyPool() {
    const std::vector<engine::Ref<engine::GameObject>> copies = _goList;
    for (const auto& copy : copies)
        if (copy) ReturnGO(copy.Get());
}

}  // namespace game
