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

void dropPadding(std::string& text) {
    text.erase(0, text.find_first_not_of(' '));
}

/// Takes the last digit off a coordinate's fraction, and the point with the last one. Positions are
/// cut and not rounded, so what is left is the same position with one decimal fewer.
bool dropDecimal(std::string& text) {
    const size_t point = text.find('.');
    if (point == std::string::npos) return false;
    size_t end = point + 1;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    if (end - point <= 2)
        text.erase(point, end - point);
    else
        text.erase(end - 1, 1);
    return true;
}

/// On a narrow chart the coordinates give way until the line is shown whole: first the blanks
/// that pad them, then their last decimals, then a blank between them. The scale is never cut.
std::string statusTextAt(Point pointer) {
    const auto position = inChartWindow(pointer) ? screenToLatLon(toChart(pointer)) : std::nullopt;
    if (!position) return blankStatus();
    PositionText text = formatPosition(*position);
    std::string gap = "   ";
    const std::string scale = format(" (Scale: %d )", getView().scale);
    const auto fits = [&] { return graphWn->statusFits(text.lat + gap + text.lon + scale); };
    if (!fits()) {
        dropPadding(text.lat);
        dropPadding(text.lon);
    }
    while (!fits()) {
        const bool shorterLat = dropDecimal(text.lat);
        const bool shorterLon = dropDecimal(text.lon);
        if (!shorterLat && !shorterLon) break;
    }
    if (!fits()) gap = "  ";
    return text.lat + gap + text.lon + scale;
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
