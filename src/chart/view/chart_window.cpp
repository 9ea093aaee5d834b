/*
 * Converts screen points to chart coordinates, and gives access to the chart's canvas and status
 * line. All of it rests on graphWn: the rectangles come out as a default Rect while it is null,
 * whereas selectChartPort and StatusPrompt use it without asking, so the window must exist before
 * either is called.
 */
#include "chart/view/chart_window.h"

#include "core/system/program.h"

namespace vantry {
namespace {
// Counts the living StatusPrompt objects, so with one nested in another showing() stays true until
// the last is gone.
int prompts = 0;
}

Rect getChartRect() {
    return graphWn ? graphWn->interior() : Rect{};
}

Rect graphWnRect() {
    if (!graphWn) return {};
    return getChartRect().inset(-Window::frameWidth).moved(graphWn->rect().topLeft());
}

bool inChartWindow(Point onScreen) {
    return pointInRect(onScreen, graphWnRect());
}

Point toChart(Point onScreen) {
    return onScreen - graphWnRect().topLeft();
}

bool menusClosed() {
    return std::ranges::none_of(getMainMenu().items, [](const FormItem& item) {
        return item.submenu && item.submenu->isOpen();
    });
}

Canvas selectChartPort(int color, RasterOp op, int penSize) {
    Canvas canvas = graphWn->canvas();
    canvas.setPenColor(color);
    canvas.setRasterOp(op);
    canvas.setPenSize(penSize);
    return canvas;
}

StatusPrompt::StatusPrompt(std::string_view text) {
    ++prompts;
    graphWn->setStatusLine(text);
}

StatusPrompt::~StatusPrompt() {
    --prompts;
    graphWn->setStatusLine(blankStatus());
}

bool StatusPrompt::showing() {
    return prompts > 0;
}

std::string blankStatus() {
    constexpr size_t length = 51;
    std::string blanks(length, ' ');
    return blanks;
}

std::string formatRect(const Rect& rect) {
    return format("X1 = %d Y1 = %d\nX2 = %d Y2 = %d\nwidth  = %d\nheight = %d\n", rect.x1, rect.y1,
                  rect.x2, rect.y2, rect.width(), rect.height());
}

} // namespace vantry
