#include "game/roads/CityCheck.h"

#include <iostream>

namespace game {

int RunCityCheck() {
    std::cerr << "carchase: the city map is not part of this build yet\n";
    return 1;
}

}  // namespace game
