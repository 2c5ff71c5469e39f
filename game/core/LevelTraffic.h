#pragma once
// What the game flow sets up as a level loads: the level's civil traffic implements it.
namespace game {

class LevelTraffic {
public:
    // Once per loaded level; later calls do nothing.
    virtual void Initialize() = 0;

protected:
    ~LevelTraffic() = default;
};

}  // namespace game
