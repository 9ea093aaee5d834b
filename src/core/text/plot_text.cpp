/*
 * Turns a PlotSettings record into readable text by appending one labelled line for each printed
 * value to a single string, in a fixed order. The record is only read.
 */
#include "core/text/plot_text.h"

#include "platform/host/text.h"

namespace vantry {

std::string formatPlotSettings(const PlotSettings& plot) {
    std::string text = format("Plotter Interval: %d\n", plot.Interval);
    text += format("Plotter destination: %d\n", plot.destination);
    text += format("Plotter sensor: %d\n", plot.sensor);
    text += format("Plotter start: %.1lf\n", plot.start);
    text += format("Plotter stop: %.1lf\n", plot.stop);
    text += format("Plotter scale: %d\n", plot.scale);
    text += format("Plotter center lat: %.8lf\n", plot.centerLat);
    text += format("Plotter center lon: %.8lf\n", plot.centerLon);
    // What str() gives lives at least until the end of the statement, so the pointer from c_str()
    // stays valid while format reads it.
    text += format("Plotter file: %s\n", plot.file.str().c_str());
    text += format("Plotter center_UTM X: %.2lf Y: %.2lf\n", plot.center_UTM.x, plot.center_UTM.y);
    text += format("Plotter center X: %5d Y: %5d\n", plot.center.x, plot.center.y);
    text += format("Plotter p1 X: %5d Y: %5d\n", plot.p1.x, plot.p1.y);
    text += format("Plotter p2 X: %5d Y: %5d\n", plot.p2.x, plot.p2.y);
    text += format("Plotter xres: %.8lf\n", plot.xres);
    text += format("Plotter yres: %.8lf\n", plot.yres);
    return text;
}

} // namespace vantry
