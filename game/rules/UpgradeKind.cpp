/*
 * Works out upgrade prices, which grow linearly with purchases.
 */
#include "game/rules/UpgradeKind.h"

#include <algorithm>
#include <limits>

namespace game {

int UpgradeKind::PriceAfter(int bought) const {
    // Widened before multiplying so that int cannot overflow; 100 + 3 * 50 gives 250.
    const long long price = static_cast<long long>(basePrice) + static_cast<long long>(bought) * priceStep;
    return static_cast<int>(std::clamp<long long>(price, 0, std::numeric_limits<int>::max()));
}

}  // namespace game
