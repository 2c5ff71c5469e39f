#include "game/racers/RacerBody.h"
