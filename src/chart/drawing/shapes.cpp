/*
 * Reads ship and fish outlines from their files and draws them on a canvas. Each element's polar
 * points are turned by the placement's heading, scaled to pixels and set around its point.
 */
#include "chart/drawing/shapes.h"

#include "core/geodesy/position.h"
#include "core/records/record_file.h"
#include "core/text/numbers.h"

namespace vantry {
namespace {

int pixels(double distance) {
    return truncated<int16_t>(distance);
}

// Screen angles start at the right and y grows downwards, so a quarter turn is taken off to make
// the bow point up. With heading 0, direction 0, distance 10 and yres 2 the point lies 20 pixels
// above the centre.
Point polarPoint(const Placement& placement, double distance, double direction) {
    const double onScreen = direction + addAngles(placement.heading, -pi / 2);
    return placement.at + Point{pixels(placement.xres * distance * std::cos(onScreen)),
                                pixels(placement.yres * distance * std::sin(onScreen))};
}

void drawLine(Canvas& canvas, Point from, Point to) {
    canvas.moveTo(from);
    canvas.lineTo(to);
}

void drawRectangle(Canvas& canvas, const ShapeElement& element, Point center, Point half) {
    // The corners are put in order because a half size may be negative. The far edges then move
    // out by one so the rectangle is even about its centre: a half width of 3 covers 7 columns.
    Rect area = orderRect(center - half, center + half);
    ++area.x2;
    ++area.y2;
    canvas.setFillPattern(element.fillPattern);
    canvas.setPenColor(element.fillColor);
    // The fill goes first, or it would cover the frame.
    if (element.fillOn) canvas.paintRect(area);
    canvas.setPenColor(element.frameColor);
    if (element.frameOn) canvas.frameRect(area);
}

void drawElement(Canvas canvas, const ShapeElement& element, const Placement& placement) {
    const Point first = polarPoint(placement, element.r1, element.a1);
    canvas.setPenColor(element.penColor);
    // The arms are measured in pixels and stay upright whatever the heading and scale; the
    // element's penSize is their length here, so it is not set as the pen's width.
    if (element.elementType == ShapeElement::Cross) {
        for (const Point arm : {Point{0, element.penSize}, Point{element.penSize, 0}})
            drawLine(canvas, first - arm, first + arm);
        return;
    }
    canvas.setDashStyle(element.dashStyle);
    canvas.setPenSize(element.penSize);
    if (element.elementType == ShapeElement::Line)
        drawLine(canvas, first, polarPoint(placement, element.r2, element.a2));
    // For a rectangle a2 is a length and not an angle. The heading moves its centre but does not
    // turn its sides.
    if (element.elementType == ShapeElement::Rectangle)
        drawRectangle(canvas, element, first,
                      {pixels(placement.xres * element.r2), pixels(placement.yres * element.a2)});
}

} // namespace

bool readShapeFile(ShapeRec& shape, std::string_view path) {
    const auto bytes = readOrReport(path, sizeof shape);
    if (!bytes) return false;
    shape = {};
    fillFrom(shape, *bytes);
    // The count in the file is not relied on. After the 32 bytes of header, a file of 200 bytes
    // has room for 168 / 54 = 3 whole elements, so a count of 10 becomes 3 and a negative one 0.
    const int held =
        (countOf(*bytes) - int{offsetof(ShapeRec, elements)}) / int{sizeof(ShapeElement)};
    shape.elementCount = static_cast<int16_t>(std::clamp<int>(shape.elementCount, 0, held));
    return true;
}

void drawShape(const Canvas& canvas, const ShapeRec& shape, const Placement& placement) {
    WholeFigure figure(canvas);
    for (int i = 0; i < shape.elementCount; ++i)
        drawElement(figure.canvas(), shape.elements[i], placement);
}

} // namespace vantry
