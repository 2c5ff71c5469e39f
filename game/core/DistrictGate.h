#pragma once
// A gate between two districts (the district walls); the drivers that keep out of closed
// districts ask the scene's gates.
#include "game/core/AreaType.h"

namespace game {

class DistrictGate {
public:
    virtual bool open() const = 0;
    virtual AreaType front() const = 0;   // the district its forward axis points into
    virtual AreaType behind() const = 0;  // the district behind it

protected:
    ~DistrictGate() = default;
};

}  // namespace game
