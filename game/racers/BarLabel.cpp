#include "game/racers/BarLabel.h"
