/*
 * Draws one figure twice through an Xnor canvas and counts pixels: the first pass shows the pen's
 * red on white, the second restores the white.
 */
#include "platform/graphics/canvas.h"

#include <gtest/gtest.h>

namespace vantry {
namespace {

int countOfColor(const Surface& surface, Color color) {
    int count = 0;
    for (int y = 0; y < surface.bounds().y2; ++y)
        for (int x = 0; x < surface.bounds().x2; ++x) count += surface.at({x, y}) == color;
    return count;
}

TEST(Canvas, XnorShowsThePenOnWhiteAndUndoesItself) {
    Surface surface({40, 40}, color::white);
    Canvas canvas(surface);
    canvas.setRasterOp(RasterOp::Xnor);
    canvas.setPenColor(color::red);
    const auto draw = [&] {
        canvas.setPenSize(1);
        canvas.moveTo(Point{0, 0});
        canvas.lineTo(Point{9, 0});
        canvas.lineTo(Point{9, 9});
        canvas.setPenSize(3);
        canvas.frameRect({20, 20, 30, 30});
    };
    draw();
    // The two lines share (9, 0), which gives 10 + 10 - 1 pixels; the frame covers 10 by 10 less
    // the 4 by 4 hole that a pen of 3 leaves.
    EXPECT_EQ(countOfColor(surface, color::red), 19 + 100 - 16); // no corner cancels itself
    draw();
    EXPECT_EQ(countOfColor(surface, color::white), 40 * 40);
}

} // namespace
} // namespace vantry
