#include "chart/chart_screen.h"

#include "chart/drawing/symbols.h"
#include "chart/panels/side_panel.h"
#include "chart/plan/lines.h"
#include "chart/plan/sites.h"
#include "chart/view/chart_window.h"
#include "chart/view/view.h"
#include "core/records/far_data.h"
#include "core/system/messages.h"
#include "core/text/formatting.h"
#include "platform/gui/menu.h"

namespace vantry {
namespace {

Point lastStatusPosition{-1, -1};

void initChartView() {
    loadChartView("nav.grf");
    loadShapes();
    loadLines();
    loadSites();
    const Position ship = positionOf(*farData.currentNav);
    if (getConfig().displayIndex == ShipView && isPosition(ship)) setViewCenter(ship);
    needRedraw = true;
}

std::string statusTextAt(Point pointer) {
    const auto position = inChartWindow(pointer) ? screenToLatLon(toChart(pointer)) : std::nullopt;
    if (!position) return blankStatus();
    const PositionText text = formatPosition(*position);
    return text.lat + "   " + text.lon + format(" (Scale: %d )", getView().scale);
}

} // namespace

void openGraphWindow() {
    const auto panel = openSidePanel();
    if (!panel) return;
    const Rect work = workArea();
    graphWn =
        std::make_unique<Window>(Rect{work.x1, work.y1, panel->x1, work.y2},
                                 Window::Style{.statusLine = true, .background = color::white});
    graphWn->setStatusLine(blankStatus());
    scrollWn =
        std::make_unique<Window>(Rect{panel->x1, panel->y2, work.x2, work.y2}, Window::Style{});
    initChartView();
}

void showStatusLine(Point pointer, bool force) {
    if (!graphWn || StatusPrompt::showing()) return;
    if (std::exchange(lastStatusPosition, pointer) != pointer || force)
        graphWn->setStatusLine(statusTextAt(pointer));
}

} // namespace vantry
