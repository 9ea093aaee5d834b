#include "chart/drawing/markers.h"
#include "chart/drawing/shapes.h"

#include <gtest/gtest.h>

#include <functional>
#include <numbers>

namespace vantry {
namespace {

constexpr Size area{30, 72};
constexpr Point reference{15, 36};

/// A closed outline of pen-wide lines through points given as distances at directions from the bow.
ShapeRec outline(std::initializer_list<std::pair<double, double>> corners, int16_t penSize) {
    const std::vector<std::pair<double, double>> points(corners);
    ShapeRec shape{.elementCount = static_cast<int16_t>(points.size())};
    for (size_t i = 0; i < points.size(); ++i) {
        const auto [r1, a1] = points[i];
        const auto [r2, a2] = points[(i + 1) % points.size()];
        shape.elements[i] = {.elementType = ShapeElement::Line,
                             .penSize = penSize,
                             .penColor = color::black,
                             .r1 = r1,
                             .a1 = a1,
                             .r2 = r2,
                             .a2 = a2};
    }
    return shape;
}

/// Bow 10 ahead, beam 6 to each side, stern 10 astern: a diamond, with a mast of arm 2 amidships.
ShapeRec diamondWithMast(int16_t penSize) {
    constexpr double quarter = std::numbers::pi / 2;
    ShapeRec shape = outline({{10, 0}, {6, quarter}, {10, 2 * quarter}, {6, 3 * quarter}}, penSize);
    shape.elements[shape.elementCount++] = {
        .elementType = ShapeElement::Cross, .penSize = 2, .penColor = color::black};
    return shape;
}

struct Symbol {
    const char* name;
    std::function<void(const Canvas&)> draw;
    int pixels; ///< counted by hand from the figure's strokes; 0 where that is not practical
};

const Symbol symbols[] = {
    // Three sides of 13, 11 and 11 pixels sharing three corners, and the centre.
    {"station triangle",
     [](const Canvas& canvas) { drawMarker(canvas, marker::station, reference); }, 33},
    // Eleven strokes of 155 pixels sharing eleven joints, and the bow's two strokes meet again on
    // the row below it.
    {"hull", [](const Canvas& canvas) { drawMarker(canvas, 14, reference); }, 143},
    // Four sides of 11 sharing four corners; two arms of 5 crossing.
    {"ship outline",
     [](const Canvas& canvas) { drawShape(canvas, diamondWithMast(1), {.at = reference}); }, 49},
    {"heavy ship outline",
     [](const Canvas& canvas) { drawShape(canvas, diamondWithMast(3), {.at = reference}); }, 0},
};

/// A row of text for each row of pixels, with '#' where something is drawn on the white.
std::string drawnOn(const Surface& surface) {
    std::string rows = "\n";
    for (int y = 0; y < surface.bounds().y2; ++y) {
        for (int x = 0; x < surface.bounds().x2; ++x)
            rows += surface.at({x, y}) == color::white ? '.' : '#';
        rows += '\n';
    }
    return rows;
}

std::vector<Color> colorsOf(const Surface& surface) {
    std::vector<Color> colors;
    for (int y = 0; y < surface.bounds().y2; ++y)
        for (int x = 0; x < surface.bounds().x2; ++x) colors.push_back(surface.at({x, y}));
    return colors;
}

TEST(Symbols, AreDrawnWholeWithXnorAndTakenAwayByASecondDrawing) {
    for (const Symbol& symbol : symbols) {
        SCOPED_TRACE(symbol.name);
        Surface plain(area, color::white);
        symbol.draw(Canvas(plain));

        Surface selfCancelling(area, color::white);
        Canvas xnor(selfCancelling);
        xnor.setRasterOp(RasterOp::Xnor);
        symbol.draw(xnor);
        EXPECT_EQ(drawnOn(selfCancelling), drawnOn(plain));
        if (symbol.pixels) {
            EXPECT_EQ(std::ranges::count(drawnOn(plain), '#'), symbol.pixels);
        }

        // Over a chart with something on it, where the symbol crosses it.
        Surface chart(area, color::white);
        Canvas under(chart);
        under.setPenColor(color::blue);
        under.paintRect({0, 31, 30, 38});
        under.setPenColor(color::red);
        under.paintRect({11, 0, 14, 72});
        const std::vector<Color> before = colorsOf(chart);
        Canvas over(chart);
        over.setRasterOp(RasterOp::Xnor);
        symbol.draw(over);
        EXPECT_NE(colorsOf(chart), before);
        symbol.draw(over);
        EXPECT_EQ(colorsOf(chart), before);
    }
}

} // namespace
} // namespace vantry
