/*
 * Draws small numbered markers and stroke-font labels on the chart. A marker number picks a figure
 * from a fixed table: an optional square, an optional middle pixel and strokes given as pixel
 * offsets, which are drawn around the point asked for. Positions are turned into pixels first, and
 * one off the chart's grid draws nothing. Labels share one font, which is loaded when a label is
 * first drawn or measured.
 */
#include "chart/drawing/markers.h"

#include "chart/view/chart_window.h"
#include "chart/view/view.h"
#include "core/records/record_file.h"
#include "platform/graphics/stroke_font.h"

#include <array>

namespace vantry {
namespace {

enum class Square { None, Thin, PenWide };

// Offsets count from the marked pixel, with y growing downwards. A stroke is a run of joined
// points and needs at least one, because drawing starts from its front.
struct Figure {
    Square square;
    bool centerPixel;
    std::vector<std::vector<Point>> strokes;
};

// The index is the marker number itself, so the order of the table is part of the interface.
// Numbers such as -1 or 15 fall back to entry 0.
const Figure& figureOf(int kind) {
    using enum Square;
    // clang-format off
    static const std::array<Figure, 15> figures{{
        {None, true, {}},
        {None, false, {{{-3, 0}, {3, 0}}, {{0, -3}, {0, 3}}}},
        {None, false, {{{-3, -3}, {3, 3}}, {{-3, 3}, {3, -3}}}},
        {Thin, true, {}},
        {PenWide, true, {}},
        {None, true, {{{-6, 3}, {0, -7}, {6, 3}, {-6, 3}}}},
        {PenWide, false, {{{-4, -4}, {-6, -6}}, {{4, -4}, {6, -6}}, {{4, 4}, {6, 6}},
                          {{-4, 4}, {-6, 6}}}},
        {PenWide, false, {{{-5, 0}, {-8, 0}}, {{0, -5}, {0, -8}}, {{5, 0}, {8, 0}}}},
        {PenWide, false, {{{0, -5}, {0, 5}}, {{-5, 0}, {5, 0}}}},
        {Thin, false, {{{0, -10}, {0, 10}}, {{-10, 0}, {10, 0}}}},
        {None, false, {{{-1, -12}, {-1, -3}}, {{1, -12}, {1, -3}}, {{-1, 12}, {-1, 3}},
                       {{1, 12}, {1, 3}}, {{-12, -1}, {-3, -1}}, {{-12, 1}, {-3, 1}},
                       {{12, -1}, {3, -1}}, {{12, 1}, {3, 1}}}},
        {None, true, {{{-3, -2}, {-2, -1}, {2, -1}, {3, -2}}, {{-3, 2}, {-2, 1}, {2, 1}, {3, 2}}}},
        {None, true, {{{-2, -3}, {-1, -2}, {-1, 2}, {-2, 3}}, {{2, -3}, {1, -2}, {1, 2}, {2, 3}}}},
        {None, false, {{{-2, -2}, {0, 0}, {2, -2}}, {{0, 0}, {0, 3}}}},
        {None, false, {{{0, -32}, {4, -22}, {6, -8}, {6, 32}, {2, 32}, {2, 30}, {-2, 30}, {-2, 32},
                        {-6, 32}, {-6, -8}, {-4, -22}, {0, -32}}}},
    }};
    // clang-format on
    return figures[kind > 0 && kind < countOf(figures) ? kind : 0];
}

/// Without it the chart goes on without its labels.
std::optional<StrokeFont> readLabelFont() {
    constexpr const char* fileName = "ROMANSIM.FNT";
    std::error_code why;
    auto font = loadFontFile(fileName, why);
    if (!font) reportIfRefused(fileName, why);
    return font;
}

// The static keeps a failed load too, so a missing font is reported once and not looked for again
// at the next label.
const std::optional<StrokeFont>& labelFont() {
    static const std::optional<StrokeFont> font = readLabelFont();
    return font;
}

} // namespace

void drawMarker(const Canvas& onto, int kind, Point at) {
    const Figure& figure = figureOf(kind);
    WholeFigure whole(onto);
    Canvas& canvas = whole.canvas();
    // One pixel grown by five on every side keeps the marked point exactly in the middle.
    const Rect square = makeRect(at, {1, 1}).inset(-5);
    if (figure.square == Square::Thin) canvas.frameRectThin(square);
    if (figure.square == Square::PenWide) canvas.frameRect(square);
    if (figure.centerPixel) canvas.setPixel(at);
    for (const std::vector<Point>& stroke : figure.strokes) {
        canvas.moveTo(at + stroke.front());
        for (const Point offset : stroke) canvas.lineTo(at + offset);
    }
}

void drawMarkerAt(const Canvas& canvas, int kind, Position position) {
    if (const auto place = latLonToScreen(position)) drawMarker(canvas, kind, place->pixel());
}

void drawLabel(std::string_view text, Point at, Size characterSize) {
    if (labelFont()) drawString(selectChartPort(), *labelFont(), at, characterSize, text);
}

int labelWidth(std::string_view text, Size characterSize) {
    // A width of 0 goes with drawLabel, which writes nothing without the font.
    return labelFont() ? stringWidth(*labelFont(), characterSize, text) : 0;
}

} // namespace vantry
