#pragma once

#include "platform/graphics/canvas.h"

namespace vantry {

constexpr int mostShapeElements = 30;

/// Points are polar: a distance, and radians clockwise from the bow.
struct [[gnu::packed]] ShapeElement {
    enum Type : int16_t { Cross, Line, Rectangle };

    int16_t elementType;
    char unused[4];
    int16_t fillOn, frameOn;
    int16_t fillColor, frameColor;
    int16_t fillPattern;
    int16_t dashStyle;
    int16_t penSize; ///< of a cross, its half size
    int16_t penColor;
    double r1, a1; ///< the first point, or a rectangle's centre
    double r2, a2; ///< the second point, or a rectangle's half width and half height
};
static_assert(sizeof(ShapeElement) == 54 && offsetof(ShapeElement, r1) == 22);

/// The outline of the ship or the towed body; its bytes are a ".shp" file.
struct [[gnu::packed]] ShapeRec {
    int16_t elementCount;
    char unused[30];
    ShapeElement elements[mostShapeElements];
};
static_assert(sizeof(ShapeRec) == 1652);

/// Takes only the elements that the file holds whole. A file that cannot be opened changes nothing.
bool readShapeFile(ShapeRec& shape, std::string_view path);

/// Where and how a shape is drawn.
struct Placement {
    Point at;
    double heading = 0;
    double xres = 1, yres = 1; ///< pixels for each unit of the shape's distances
};

void drawShape(const Canvas& canvas, const ShapeRec& shape, const Placement& placement);

} // namespace vantry
