#pragma once
// Whoever a routine belongs to (a scene's component). The scheduler knows its owners only
// through this: whether their routines may go on now, how an error line names them, and their
// life token, so that the routines of an owner freed meanwhile never run again.
#include <memory>
#include <string>

#include "engine/event/LifeToken.h"

namespace engine {

class RoutineOwner {
public:
    // False while the owner is being destroyed or its object is inactive: its routines end.
    virtual bool RoutinesMayRun() const = 0;
    // "CarController on 'Player Car'", for the lines that say a routine threw.
    virtual std::string RoutineOwnerName() const = 0;
    virtual const std::shared_ptr<LifeToken>& RoutineOwnerLife() const = 0;

protected:
    ~RoutineOwner() = default;
};

}  // namespace engine
