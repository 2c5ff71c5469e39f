#include "game/vehicles/RacerChaser.h"

namespace game {

engine::Event<> RacerChaser::OnChaseStarted;
engine::Event<> RacerChaser::OnChaseEnded;

}  // namespace game
