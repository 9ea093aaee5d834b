/*
 * Holds the chart's view and uses it to turn positions into pixels and back. A position goes
 * through the working grid's metres to a pixel, scaled about the view's centre, and screenToLatLon
 * takes the same way in reverse. computeResolution derives the pixels per metre and the centre
 * pixel from the window's size, so it has to run after each change of scale. The functions that
 * change the view raise needRedraw and leave the drawing to others.
 */
#include "chart/view/view.h"

#include "chart/view/chart_window.h"
#include "core/geodesy/utm.h"
#include "core/navigation/steering.h"
#include "core/records/far_data.h"
#include "core/records/record_file.h"
#include "core/text/numbers.h"
#include "platform/gui/events.h"
#include "platform/gui/forms/boxes.h"

namespace vantry {
namespace {

constexpr int narrowestByKeys = 50;
constexpr double farthestCenter = 1e9;

GraphView view;
std::optional<GraphView> savedView;
DataFile file;

void computeResolution() {
    // A chart 500 pixels wide at scale 2500 gets an xres of 0.2. The height is divided by the same
    // scale, so a chart that is not square has different resolutions across and down.
    const Rect area = getChartRect();
    view.xres = static_cast<double>(area.width()) / view.scale;
    view.yres = static_cast<double>(area.height()) / view.scale;
    view.centerX = static_cast<int16_t>(area.center().x);
    view.centerY = static_cast<int16_t>(area.center().y);
}

int clampedPixel(double value) {
    return std::clamp(truncated(value), -32767, 32767);
}

} // namespace

const GraphView& getView() {
    return view;
}

void loadChartView(std::string_view path) {
    const auto bytes = readOrReport(path, sizeof view);
    fillFrom(view, bytes.value_or(""));
    // The negated comparison also refuses a centre that is NaN, and a scale below 1 must not reach
    // the division in computeResolution.
    if (view.scale < 1 || !(std::hypot(view.center_utm.x, view.center_utm.y) < farthestCenter))
        view = {};
    // Replaces the resolution and centre pixel read from the file, since the window may have
    // another size now.
    computeResolution();
    file.noteLoad(path, bytes.has_value(), bytesOf(view));
}

bool saveChartView(std::string_view path) {
    return file.save(path, bytesOf(savedView.value_or(view)));
}

void setViewCenter(Position center) {
    // A position without grid coordinates leaves the centre where it was, though the redraw is
    // still asked for.
    if (const auto point = toWorkingGrid(center))
        view.center_utm = {point->easting, point->northing};
    needRedraw = true;
}

void applyScale(double metres) {
    view.scale = std::max(truncated<int32_t>(metres), 1);
    computeResolution();
    needRedraw = true;
}

void zoomByFactor(double factor) {
    // The factor is a relative change: from scale 2500, 0.5 gives 3750 and -0.5 gives 1250. From
    // 80, -0.5 gives 40, which beeps and is raised to 50.
    const double scale = view.scale + std::trunc(view.scale * factor);
    if (scale < narrowestByKeys) beep();
    applyScale(std::max<double>(scale, narrowestByKeys));
}

void borrowView() {
    savedView = view;
}

void restoreView() {
    // The exchange empties savedView in the same step, so viewBorrowed() turns false. With nothing
    // set aside the view stays as it is.
    view = std::exchange(savedView, std::nullopt).value_or(view);
    needRedraw = true;
}

bool viewBorrowed() {
    return savedView.has_value();
}

Point ChartPoint::pixel() const {
    return {clampedPixel(exact.x), clampedPixel(exact.y)};
}

ChartPoint utmToScreen(GridPoint point) {
    // Half the scale is the way from the centre to the edge in metres. At scale 2500 the limit is
    // 1125 metres.
    const double limit = view.scale / 2.0 * 0.9;
    const double east = point.x - view.center_utm.x;
    const double north = point.y - view.center_utm.y;
    // Pixel rows count downwards, so the northing is subtracted.
    return {
        {view.centerX + std::trunc(view.xres * east), view.centerY - std::trunc(view.yres * north)},
        std::abs(east) <= limit && std::abs(north) <= limit};
}

std::optional<ChartPoint> latLonToScreen(Position position) {
    const auto point = toWorkingGrid(position);
    if (!point) return std::nullopt;
    return utmToScreen({point->easting, point->northing});
}

std::optional<Position> screenToLatLon(Point onChart) {
    return fromWorkingGrid(
        {.easting = view.center_utm.x + (onChart.x - view.centerX) / view.xres,
         .northing = view.center_utm.y - (onChart.y - view.centerY) / view.yres});
}

Point trackToScreen() {
    const auto pixelOf = [](double metres) {
        return view.centerX + clampedPixel(metres * view.xres);
    };
    return {pixelOf(getTrack().offLine), pixelOf(getTrack().fromStart)};
}

void dumpChartView() {
    messageBox(
        "nav.grf",
        format("scale = %d\ncenter_utm.x = %.2lf\ncenter_utm.y = %.2lf\nxres = %.5lf\n"
               "yres = %.5lf\ncenterX = %d\ncenterY = %d\ngraphWnHeight = %d\ngraphWnWidth = %d\n",
               view.scale, view.center_utm.x, view.center_utm.y, view.xres, view.yres, view.centerX,
               view.centerY, getChartRect().height(), getChartRect().width()));
}

} // namespace vantry
