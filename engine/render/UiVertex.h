#pragma once
// A corner of the interface's triangles, in canvas units. Every vertex carries what the one UI
// shader needs to draw any element: its colour, its atlas coordinate (text), its place inside
// the element's own rectangle, and the shape and fill to cut out there.
namespace engine {

enum class UiShape { Solid = 0, Glyph = 1, RoundedRect = 2, Circle = 3 };

struct UiVertex {
    float x, y;  // canvas units
    float u, v;  // atlas coordinate (glyphs)
    float r, g, b, a;
    float lx, ly;      // place in the shape, relative to its centre, canvas units
    float hw, hh;      // half size of the shape
    float radius;      // corner radius (rounded rectangles)
    float shape;       // UiShape
    float radialFill;  // 0..1 of a turn kept, clockwise from the top; >= 1: no radial cut
    float radialSign;  // 1 clockwise, -1 counter-clockwise
};

}  // namespace engine
