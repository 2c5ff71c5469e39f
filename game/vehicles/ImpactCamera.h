#pragma once
// What a hit dash asks of the camera that follows the player's car: a shake once the dash has
// had time to land, and a quick zoom in and back out over it. The chase camera is one.
namespace game {

class ImpactCamera {
public:
    virtual void ShakeWithDelay(float delay) = 0;
    virtual void ZoomInAndOut(float zoomDuration) = 0;

protected:
    ImpactCamera() = default;
    ImpactCamera(const ImpactCamera&) = default;
    ImpactCamera& operator=(const ImpactCamera&) = default;
    ~ImpactCamera() = default;
};

}  // namespace game
