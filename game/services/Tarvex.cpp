#include "game/services/Tarvex.h"

#include "engine/log/Debug.h"
#include "game/services/NubeloSdk.h"

namespace game {

void Tarvex::Init() {
    if (NubeloSdk::IsInitialized()) return;
    handlerTokens_.push_back(NubeloSdk::OnInitialized.Add([] { OnNubeloInitialized(); }));
}

void Tarvex::OnNubeloInitialized() { engine::Debug::Log("Tarvex : OnNubeloInitialized"); }

void Tarvex::OnDisable() {
    if (handlerTokens_.empty()) return;
    NubeloSdk::OnInitialized.Remove(handlerTokens_.front());
    handlerTokens_.erase(handlerTokens_.begin());
}

}  // namespace game
