#include "game/vehicles/PlayerCollider.h"
