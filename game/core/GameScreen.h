#pragma once
// What the game's lower parts ask of the game's interface: the flow when a level starts and when
// the player moves on, the chase lock while it focuses on a racer. The interface implements it
// and is found as a service of the scene (GameServices::Lookup<GameScreen>()).
namespace game {

class GameScreen {
public:
    virtual void UpdateMoneyBars(bool withAnim) = 0;
    virtual void ShowSplashScreen(bool afterGarage) = 0;
    // 0..1 of the focus ring.
    virtual void UpdateFocusProgressBar(float value) = 0;

protected:
    ~GameScreen() = default;
};

}  // namespace game
