/*
 * Keeps the enabled bar labels, each listed once however often it is added, and places them in
 * LateUpdate.
 */
#include "game/racers/BarLabelLayout.h"

#include <algorithm>

#include "game/racers/BarLabel.h"

namespace game {

void BarLabelLayout::Add(BarLabel* label) {
    if (std::find(labels_.begin(), labels_.end(), label) == labels_.end()) labels_.emplace_back(label);
}

void BarLabelLayout::Remove(BarLabel* label) {
    labels_.erase(std::remove(labels_.begin(), labels_.end(), label), labels_.end());
}

void BarLabelLayout::LateUpdate() {
    // Drops references to labels that are gone, so the loop below can call Place unchecked.
    labels_.erase(std::remove_if(labels_.begin(), labels_.end(), [](const engine::Ref<BarLabel>& l) { return !l; }),
                  labels_.end());
    for (const engine::Ref<BarLabel>& label : labels_) label->Place();
}

}  // namespace game
