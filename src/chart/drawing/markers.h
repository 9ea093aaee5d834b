#pragma once

#include "core/geodesy/position.h"
#include "platform/graphics/canvas.h"

namespace vantry {

namespace marker {
constexpr int site = 3;
constexpr int station = 5;
} // namespace marker

/// Draws one of the figures 1 to 14 around a pixel; any other number is the pixel alone.
void drawMarker(const Canvas& onto, int kind, Point at);

/// The same at a position, if that is on the chart's grid.
void drawMarkerAt(const Canvas& canvas, int kind, Position position);

/// Writes in the stroke font, from the left end of the base line.
void drawLabel(std::string_view text, Point at, Size characterSize);
int labelWidth(std::string_view text, Size characterSize);

} // namespace vantry
