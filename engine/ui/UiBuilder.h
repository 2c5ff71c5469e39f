#pragma once
// Shorthands for building interfaces in code (scene builders, the UI demo, tests). Positions
// and sizes are canvas units; `anchor` is the point of the parent the position is measured
// from (0.5, 0.5 = its centre).
#include <string>

#include "engine/math/Vector.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"

namespace engine {

class Scene;
class Transform;
class GameObject;
class RectTransform;
class Text;
class Button;
class Toggle;
class Slider;
class InputField;
class Joystick;

class UiBuilder {
public:
    static GameObject* Canvas(Scene& scene, const std::string& name, int sortingOrder = 0);
    static RectTransform* Rect(Transform& parent, const std::string& name, const Vector2& position, const Vector2& size,
                               const Vector2& anchor = Vector2(0.5f));
    // Stretched over the whole parent.
    static RectTransform* Stretch(Transform& parent, const std::string& name);
    static Image* Panel(Transform& parent, const std::string& name, const Vector2& position, const Vector2& size,
                        const Color& color, Image::Shape shape = Image::Shape::Rectangle,
                        const Vector2& anchor = Vector2(0.5f));
    static Text* Label(Transform& parent, const std::string& name, const std::string& text, float fontSize,
                       const Vector2& position, const Vector2& size, const Color& color = Colors::white,
                       const Vector2& anchor = Vector2(0.5f));
    // A rounded button with a centred label (the label is child 0).
    static Button* MakeButton(Transform& parent, const std::string& name, const std::string& label,
                              const Vector2& position, const Vector2& size, const Color& color,
                              const Vector2& anchor = Vector2(0.5f));
    static Toggle* MakeToggle(Transform& parent, const std::string& name, const std::string& label,
                              const Vector2& position, bool isOn, const Vector2& anchor = Vector2(0.5f));
    static Slider* MakeSlider(Transform& parent, const std::string& name, const Vector2& position, const Vector2& size,
                              float minValue, float maxValue, float value, const Vector2& anchor = Vector2(0.5f));
    static InputField* MakeInputField(Transform& parent, const std::string& name, const std::string& placeholder,
                                      const Vector2& position, const Vector2& size,
                                      const Vector2& anchor = Vector2(0.5f));
    // A floating joystick whose touch area is the lower `areaHeight` units of the parent, its
    // base resting at `restPosition` above the area's bottom centre.
    static Joystick* MakeJoystick(Transform& parent, const std::string& name, float areaHeight,
                                  const Vector2& restPosition, float baseDiameter = 300.0f);
};

}  // namespace engine
