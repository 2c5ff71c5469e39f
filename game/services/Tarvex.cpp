#include "game/services/Tarvex.h"

#include "engine/log/Debug.h"
#include "game/services/NubeloSdk.h"

namespace game {

void Tarvex::Init() {
    if (NubeloSdk::IsInitialized()) return;
    NubeloSdk::OnInitialized.Add(&listener_, &Listener::Initialized);
}

void Tarvex::OnNubeloInitialized() {
    engine::Debug::Log("Tarvex : OnNubeloInitialized");
}

void Tarvex::OnDisable() {
    NubeloSdk::OnInitialized.Remove(&listener_, &Listener::Initialized);
}

}  // namespace game
