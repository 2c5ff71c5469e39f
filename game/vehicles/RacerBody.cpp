#include "game/vehicles/RacerBody.h"
