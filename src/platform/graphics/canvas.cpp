/*
 * Draws points, lines, rectangles and bitmap text on a surface within a clip. Apart from
 * eraseRect, which writes its colour directly, the drawing comes down to paintWhere, which takes a
 * rectangle and a test for each pixel. It either puts the pixels on the surface or, for the canvas
 * of a WholeFigure, collects them in a map. Xnor drawings can be undone only if an operation puts
 * each pixel once, so shapes are split into parts that do not overlap.
 */
#include "platform/graphics/canvas.h"

#include <array>
#include <cmath>

namespace vantry {
namespace {

bool inPattern(int pattern, int x, int y) {
    constexpr std::array<int, 16> dither{0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};
    if (pattern <= 1) return pattern == 1;
    // The table holds each rank from 0 to 15 once, so pattern 8 paints 8 pixels of each 4 by 4
    // block. Ranks go by surface position, so neighbouring areas join without a seam.
    if (pattern < 16) return dither[y % 4 * 4 + x % 4] < pattern;
    // The four low bits choose among four directions of hatching.
    return ((pattern & 1) && y % 6 == 0) || ((pattern & 2) && x % 6 == 0) ||
           ((pattern & 4) && (x + y) % 6 == 0) || ((pattern & 8) && (x - y) % 6 == 0);
}

} // namespace

void Canvas::put(Color& pixel) const {
    // On white the result is the pen, and a second pass restores the pixel. In four bits, pixel 15
    // and pen 4 give 4, and then 4 and 4 give 15.
    pixel = rasterOp == RasterOp::Xnor ? colorOf(~(pixel ^ penColor)) : penColor;
}

bool Canvas::inDash(int step) const {
    constexpr std::array<unsigned, 8> dashes{0xFFFF, 0x5555, 0x3333, 0x0F0F,
                                             0x00FF, 0x0FFF, 0x18FF, 0x24FF};
    // The pattern repeats every 16 steps. setDashStyle keeps the index within the table.
    return (dashes[dashStyle] >> (step & 15) & 1) != 0;
}

template <class Test>
void Canvas::paintWhere(const Rect& area, Test painted) {
    const Rect visible = intersection(area, clip);
    if (visible.empty()) return;
    // A pixel painted again replaces its entry, so the last colour counts and there is still one
    // entry for each place.
    if (gathered) {
        for (int y = visible.y1; y < visible.y2; ++y)
            for (int x = visible.x1; x < visible.x2; ++x)
                if (painted(x, y)) (*gathered)[{y, x}] = penColor;
        return;
    }
    for (int y = visible.y1; y < visible.y2; ++y) {
        Color* row = surface->row(y);
        for (int x = visible.x1; x < visible.x2; ++x)
            if (painted(x, y)) put(row[x]);
    }
    surface->markChanged(visible);
}

void Canvas::setPixel(Point at) {
    paintWhere(makeRect(at, {1, 1}), [](int, int) { return true; });
}

void Canvas::moveTo(Vertex to) {
    pen = to;
    penPixelDrawn = false;
}

// The line is walked along its longer axis, and only where that crosses the clip. Each step is
// worked out from the true ends, so a line keeps its place however far away they lie.
void Canvas::lineTo(Vertex to) {
    const Vertex start = std::exchange(pen, to);
    // The end of one line is the start of the next. Skipping the shared pixel keeps Xnor from
    // undoing it; moveTo makes the next line draw its start again.
    const bool skipStart = std::exchange(penPixelDrawn, true);
    const bool steep = std::abs(to.y - start.y) > std::abs(to.x - start.x);
    // Steep lines swap x and y, so that the loop below runs along x for both kinds.
    const Vertex a = steep ? Vertex(start.y, start.x) : start;
    const Vertex b = steep ? Vertex(to.y, to.x) : to;
    const Rect limits = steep ? Rect{clip.y1, clip.x1, clip.y2, clip.x2} : clip;

    const double first = std::max<double>(std::min(a.x, b.x), limits.x1);
    const double last = std::min<double>(std::max(a.x, b.x), limits.x2 - 1);
    if (!(first <= last)) return;
    const double slope = a.x == b.x ? 0.0 : (b.y - a.y) / (b.x - a.x);
    const int halfPen = penSize / 2;
    for (int along = static_cast<int>(first); along <= last; ++along) {
        // From (0, 0) to (4, 2) with a pen of 1, the rows are 0, 1, 1, 2, 2.
        const double edge = std::floor(a.y + slope * (along - a.x) + 0.5) - halfPen;
        // Comes before the conversion to int, which an edge far outside the clip or a NaN would
        // not survive. The negated test rejects NaN too.
        if (!(edge > limits.y1 - penSize && edge < limits.y2)) continue;
        if ((skipStart && along == a.x) || !inDash(along)) continue;
        const int across = static_cast<int>(edge);
        paintWhere(steep ? makeRect({across, along}, {penSize, 1})
                         : makeRect({along, across}, {1, penSize}),
                   [](int, int) { return true; });
    }
}

void Canvas::paintRect(const Rect& area) {
    paintWhere(area, [this](int x, int y) { return inPattern(fillPattern, x, y); });
}

void Canvas::eraseRect(const Rect& area, Color background) {
    const Rect visible = intersection(area, clip);
    if (visible.empty()) return;
    for (int y = visible.y1; y < visible.y2; ++y)
        std::fill_n(surface->row(y) + visible.x1, visible.width(), background);
    surface->markChanged(visible);
}

void Canvas::frameRect(const Rect& area) {
    const auto dashed = [this](int x, int y) { return inDash(x + y); };
    const Rect hole = area.inset(penSize);
    // Top and bottom take the full width and the sides only the rows between, so no corner is
    // painted twice. A 10 by 6 frame with a pen of 1 has 10 + 10 + 4 + 4 = 28 pixels. With no hole
    // left, the whole area is painted.
    if (hole.empty()) return paintWhere(area, dashed);
    paintWhere({area.x1, area.y1, area.x2, hole.y1}, dashed);
    paintWhere({area.x1, hole.y1, hole.x1, hole.y2}, dashed);
    paintWhere({hole.x2, hole.y1, area.x2, hole.y2}, dashed);
    paintWhere({area.x1, hole.y2, area.x2, area.y2}, dashed);
}

void Canvas::frameRectThin(const Rect& area) {
    Canvas thin = *this;
    thin.setPenSize(1);
    thin.frameRect(area);
}

void Canvas::drawString(Point topLeft, std::string_view text, const ScreenFont& font) {
    Rect cell = makeRect(topLeft, {font.width, font.height});
    for (const char c : text) {
        // Without the cast, characters above 127 could give a negative index where char is signed.
        const uint16_t* rows = font.rows + static_cast<ptrdiff_t>(font.height) * uint8_t(c);
        if (c != ' ')
            paintWhere(cell, [&](int x, int y) {
                return (rows[y - cell.y1] << (x - cell.x1) & 0x8000) &&
                       inPattern(fillPattern, x, y);
            });
        cell = cell.moved({font.width, 0});
    }
}

WholeFigure::WholeFigure(const Canvas& onto) : target(onto), gathering(onto) {
    gathering.gathered = &pixels;
}

WholeFigure::~WholeFigure() {
    for (const auto& [place, color] : pixels) {
        target.setPenColor(color);
        // The map's key is row and column, so the two are swapped for the point.
        target.setPixel({place.second, place.first});
    }
}

} // namespace vantry
