#pragma once
// One kind of upgrade the garage sells: its title, its prices, and what a purchase does (which
// of the save's upgrade counters it raises, by how much, and whether it mends the player's car
// as well). The garage builds one panel a kind, in the table's order. Read from
// assets/rules.json ("upgrades").
#include <string>

namespace game {

struct UpgradeKind {
    std::string id;           // names the kind (its look in the garage)
    std::string title;        // on its panel
    int basePrice = 100;      // money: the first purchase
    int priceStep = 50;       // money added for each purchase already made
    std::string counts;       // the save's counter it raises ("speedUpgrades", "hpUpgrades", "teamUpgrades")
    int raisesBy = 1;         // per purchase
    bool repairsCar = false;  // a purchase also takes the dents off the player's car

    template <class V>
    void VisitFields(V& v) {
        v("id", id);
        v("title", title);
        v("basePrice", basePrice);
        v("priceStep", priceStep);
        v("counts", counts);
        v("raisesBy", raisesBy);
        v("repairsCar", repairsCar);
        v.Check("id", !id.empty(), "expected a name");
        v.Check("basePrice", basePrice >= 0, "expected 0 or more");
        v.Check("priceStep", priceStep >= 0, "expected 0 or more");
        v.Check("counts", !counts.empty(), "expected the name of a save counter");
        v.Check("raisesBy", raisesBy >= 1, "expected 1 or more");
    }

    // The price of the next purchase once `bought` have been made (at most the largest int).
    int PriceAfter(int bought) const;
};

}  // namespace game
