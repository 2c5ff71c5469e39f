/*
 * Rotates ready-made effect copies through one ring per table row. Init fills the rings from the
 * table; the static calls find the scene's pool and go through Get, which moves the front handle
 * to the back and activates its copy. A ring never waits for a copy to finish: with a size of 2,
 * the third request reuses the first copy even if it is still playing. ActiveVFX shares handles
 * with the rings, so stopping by identifier acts on the ring's own copy.
 */
#include "game/effects/VFXPool.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/Scene.h"
#include "game/core/GameServices.h"

namespace game {

VFXPool* VFXPool::Instance() {
    return GameServices::Lookup<VFXPool>();
}

VFXPool* VFXPool::StaticInstance() {
    GameServices* services = GameServices::Current();
    return services ? services->Known<VFXPool>() : nullptr;
}

void VFXPool::Awake() {
    // Registers the pool with the scene's services; OnDestroy withdraws it.
    if (GameServices* services = GameServices::Current()) services->Register(this);
}

void VFXPool::OnDestroy() {
    if (GameServices* services = GameServices::Current()) services->Forget(this);
}

engine::Routine VFXPool::PoolRoutine() {
    Init();
    co_await engine::Wait::NextFrame();
}

int VFXPool::RowPoolSize(int row) const {
    return std::max(1, VFXData->Entries.at(size_t(row)).PoolSize);
}

void VFXPool::Init() {
    m_Instances.clear();
    const size_t rows = VFXData ? VFXData->Entries.size() : 0;
    m_Instances.resize(rows);
    // Requests return null until this is set. With no table it is still set, and each request then
    // throws for its missing row.
    initialised_ = true;
    for (size_t i = 0; i < rows; ++i) MakeCopies(int(i));
}

VFXPool::Handle VFXPool::MakeCopy(int row) {
    const engine::Prefab& effect = VFXData->Entries.at(size_t(row)).prefab;
    if (!effect) throw std::runtime_error("VFXPool : row " + std::to_string(row) + " has no effect template");
    engine::GameObject* copy = scene().Instantiate(effect);
    // The true argument keeps the world placement the template gave the copy.
    copy->transform().SetParent(&transform(), true);
    copy->SetActive(false);
    auto instance = std::make_shared<VFXInstance>();
    instance->Effect = copy;
    instance->Index = row;
    return instance;
}

void VFXPool::MakeCopies(int row) {
    const int count = RowPoolSize(row);
    for (int i = 0; i < count; ++i) m_Instances[size_t(row)].push_back(MakeCopy(row));
}

VFXPool::Handle VFXPool::GetVFX(VFXType type) {
    VFXPool* pool = Instance();
    return pool ? pool->Get(type) : nullptr;
}

VFXPool::Handle VFXPool::Get(VFXType type) {
    if (!initialised_) return nullptr;
    const int row = int(type);
    if (row < 0 || row >= int(m_Instances.size()))
        throw std::out_of_range("VFXPool : no effect row " + std::to_string(row));
    auto& ring = m_Instances[size_t(row)];
    // Covers a row whose ring was left unfilled, so front() below is valid.
    if (ring.empty()) MakeCopies(row);
    Handle vfx = ring.front();
    ring.pop_front();
    // Only the Effect is taken from the new instance; the old handle stays in the ring, and its
    // holders see the replacement.
    if (!vfx->Effect) vfx->Effect = MakeCopy(row)->Effect;  // went with a destroyed parent
    engine::Transform& t = vfx->Effect->transform();
    if (t.parent() != &transform()) t.SetParent(&transform(), true);  // left under an earlier parent
    vfx->Effect->SetActive(true);
    // Back at the tail, the copy comes up again only after the rest of its ring.
    ring.push_back(vfx);
    return vfx;
}

VFXPool::Handle VFXPool::PlayVFX(VFXType type, const engine::Vector3& position) {
    Handle vfx = GetVFX(type);
    if (vfx) vfx->Effect->transform().SetPosition(position);
    return vfx;
}

VFXPool::Handle VFXPool::PlayVFX(VFXType type, engine::Transform* parent) {
    Handle vfx = GetVFX(type);
    if (!vfx) return nullptr;
    engine::Transform& t = vfx->Effect->transform();
    // The parent is set first, so the local offset below is measured from it.
    t.SetParent(parent, true);
    t.SetLocalPosition(engine::Vector3(0.0f, 1.0f, 0.0f));
    return vfx;
}

VFXPool::Handle VFXPool::PlayVFX(VFXType type, const engine::Vector3& position, const std::string& ID) {
    // Stopping comes before the request, as the ring may hand out the very copy that ran under
    // this ID; stopping afterwards would switch off the new effect.
    StopVFX(ID);
    Handle vfx = PlayVFX(type, position);
    if (vfx)
        if (VFXPool* pool = Instance()) pool->ActiveVFX[ID] = vfx;
    return vfx;
}

void VFXPool::StopVFX(const std::string& ID) {
    VFXPool* pool = Instance();
    if (!pool) return;
    auto it = pool->ActiveVFX.find(ID);
    if (it == pool->ActiveVFX.end()) return;
    DeactivateVFX(it->second);
    pool->ActiveVFX.erase(it);
}

void VFXPool::DeactivateVFX(const Handle& vfx) {
    if (!vfx || !vfx->Effect) return;
    engine::Transform& t = vfx->Effect->transform();
    t.SetPosition(engine::Vector3(0.0f));
    // Leaving the moving parent keeps the copy from being destroyed along with it.
    if (VFXPool* pool = Instance()) t.SetParent(&pool->transform(), true);
    vfx->Effect->SetActive(false);
}

engine::Routine VFXPool::DeactivateVFX(Handle vfx, float delayTime) {
    co_await engine::Wait::Seconds(delayTime);
    // The copy may have been destroyed during the wait, so it is tested only now.
    if (vfx && vfx->Effect) vfx->Effect->SetActive(false);
}

void VFXPool::ResetPool() {
    for (auto& ring : m_Instances) {
        if (ring.empty()) continue;
        Handle vfx = ring.front();
        ring.pop_front();
        if (vfx->Effect) vfx->Effect->SetActive(false);
        ring.push_back(vfx);
    }
}

}  // namespace game
