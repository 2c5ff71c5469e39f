#include "game/racers/RacerAI.h"

namespace game {

engine::Event<RacerAI*> RacerAI::OnRacerDie;
std::vector<RacerAI*> RacerAI::AllRacers;

}  // namespace game
