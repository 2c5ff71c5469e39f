#pragma once
// Marks a branch of the interface that is meant to lie over what was drawn before it: a modal
// panel over the HUD, the splash over everything, the hit bar's needle sweeping over its
// labels. The layout check lets such a branch cover earlier elements, but anything drawn after
// it that lands on it still counts as an overlap (a hint over the settings panel is a fault).
#include <string>

#include "engine/scene/Component.h"

namespace engine {

class GameObject;

class LayoutLayer : public Component {
public:
    std::string why;  // what the layer is, for whoever reads the check's list
    // Over other declared layers too (the splash, the pause card): else a layer lies over the
    // HUD only, never over a panel.
    bool overPanels = false;
    // Over declared layers only, never over the HUD itself (the frame times may lie on the
    // splash, not on the money).
    bool panelsOnly = false;
    // When set, the layer lies only over this branch (the lesson's hand over the control it
    // points at), never over anything else.
    GameObject* over = nullptr;
    // Born on the thing the camera frames and leaving it (the coin out of a wreck): it may lie
    // over that thing, which nothing else of the interface may.
    bool overWorld = false;
};

}  // namespace engine
