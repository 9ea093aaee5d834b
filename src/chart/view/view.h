#pragma once

#include "core/records/survey_records.h"
#include "platform/graphics/canvas.h"

#include <optional>

namespace vantry {

/// What the chart shows of the working zone's grid; its bytes are the file "nav.grf".
struct [[gnu::packed]] GraphView {
    int32_t scale = 2500; ///< metres across the chart's width, and also down its height
    GridPoint center_utm{};
    double xres = 0, yres = 0; ///< pixels per metre
    int16_t centerX = 0, centerY = 0;
};
static_assert(sizeof(GraphView) == 40);

const GraphView& getView();

/// A file that is missing or makes no sense leaves the default view.
void loadChartView(std::string_view path);
bool saveChartView(std::string_view path);

// Each of these asks for a redraw.
void setViewCenter(Position center);
void applyScale(double metres);
void zoomByFactor(double factor);

/// Sets the operator's own view aside for a replay. Until it is restored it is still the one that
/// is saved, and the chart does not follow the ship.
void borrowView();
void restoreView();
bool viewBorrowed();

/// A place on the chart.
struct ChartPoint {
    Vertex exact; ///< for the ends of lines, which must keep their direction however far they lie
    bool inBox;   ///< within the inner nine tenths of the view

    /// Held within +-32767.
    Point pixel() const;
};

ChartPoint utmToScreen(GridPoint point);

/// Nothing for a position that has no UTM coordinates.
std::optional<ChartPoint> latLonToScreen(Position position);
std::optional<Position> screenToLatLon(Point onChart);

/// The ship's offset from the line and its way along it, each as a pixel from the view's centre.
Point trackToScreen();

void dumpChartView();

} // namespace vantry
