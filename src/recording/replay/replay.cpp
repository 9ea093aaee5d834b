#include "recording/replay/replay.h"

#include "chart/drawing/symbols.h"
#include "chart/view/chart_window.h"
#include "chart/view/view.h"
#include "core/geodesy/utm.h"
#include "core/records/far_data.h"
#include "core/records/record_file.h"
#include "dialogs/form_helpers.h"
#include "platform/host/clock.h"
#include "platform/host/process.h"
#include "recording/replay/plotter.h"

namespace vantry {
namespace {

constexpr int64_t sliceMs = 20;

struct Progress {
    double lastPlotted = 0;
    long plotCount = 0;
    long recordsRead = 0;
    Vertex lastPlotPoint{0, 0};
    bool complete = false;
};

struct Replay {
    PlotSettings plotWork;
    RecordReader plotFile;
    std::optional<Plotter> plotter; ///< none: the track goes onto the chart
    Progress progress{};
    int drawnUnder = 0; ///< the count of the chart's clearings when the track was begun
};

std::optional<Replay> replay;

bool isWanted(const NAV& record) {
    const double waited = record.tim - replay->progress.lastPlotted;
    return record.id == static_cast<uint8_t>(replay->plotWork.sensor) &&
           (waited >= replay->plotWork.Interval || waited < 0) && isPosition(positionOf(record));
}

/// Gives the chart the plot's scale and centre, with the operator's own view set aside. False
/// without a chart.
bool setupChartPlot(const PlotSettings& settings) {
    if (!graphWn) return false;
    borrowView();
    applyScale(settings.scale);
    setViewCenter({settings.centerLat, settings.centerLon});
    return true;
}

/// Draws the track on to a position: a dot for the first record, a line from the last one after
/// it. False for a position that the chart has no place for.
bool plotOnChart(Position position, int color) {
    Progress& progress = replay->progress;
    const auto place = latLonToScreen(position);
    if (!place) return false;
    Canvas canvas = selectChartPort(color);
    canvas.moveTo(progress.plotCount == 0 ? place->exact : progress.lastPlotPoint);
    canvas.lineTo(place->exact);
    progress.lastPlotPoint = place->exact;
    return true;
}

void plotRecord(const NAV& record) {
    Progress& progress = replay->progress;
    const bool drawn = replay->plotter
                           ? replay->plotter->plotPoint(positionOf(record), progress.plotCount == 0)
                           : plotOnChart(positionOf(record), color::black);
    if (!drawn) return;
    ++progress.plotCount;
    progress.lastPlotted = record.tim;
}

/// False at the end of the file or of the time asked for.
bool readPlotRecord(NAV& record) {
    if (replay->plotFile.readRecord(record) == status::Ok) {
        ++replay->progress.recordsRead;
        return !(record.tim > replay->plotWork.stop);
    }
    if (!replay->plotFile.atEnd())
        print(format("Read failed %ld in plot:519\n", replay->progress.recordsRead));
    return false;
}

/// True when there is no more to draw.
bool plotSlice() {
    const SymbolsLifted lifted;
    const int64_t deadline = host::monotonicMs() + sliceMs;
    while (host::monotonicMs() < deadline && (!replay->plotter || replay->plotter->ready())) {
        NAV record;
        if (!readPlotRecord(record)) return true;
        if (isWanted(record)) plotRecord(record);
    }
    return false;
}

/// False while the chart is about to be wiped or must not be drawn on.
bool chartTakesTrack() {
    if (needRedraw || !menusClosed()) return false;
    if (std::exchange(replay->drawnUnder, chartClearings()) != chartClearings()) {
        replay->plotFile.rewind();
        replay->progress = {};
    }
    return !replay->progress.complete;
}

void reportCount() {
    printToScrollWindow(format("%ld Recs Plotted\n", replay->progress.plotCount));
}

} // namespace

void startPlot(const PlotSettings& settings) {
    Replay started{settings, RecordReader(settings.file.str()), std::nullopt};
    if (!started.plotFile.isOpen())
        return messageBox(settings.file.str(),
                          "Can't open plot file" + reasonNote(started.plotFile.failure()));
    if (settings.destination == PlotSettings::Chart) {
        if (!setupChartPlot(settings)) return;
    } else {
        started.plotter = Plotter::setupPlotter(settings);
        if (!started.plotter) return;
    }
    replay = std::move(started);
    plotting = true;
}

void plotNextRecords() {
    if ((!replay->plotter && !chartTakesTrack()) || !plotSlice()) return;
    if (replay->plotter || replay->progress.plotCount == 0) return finishPlot();
    replay->progress.complete = true;
    reportCount();
}

bool plotsOnChart() {
    const PlotSettings& plot = replay ? replay->plotWork : getConfig().plotter;
    return plot.destination == PlotSettings::Chart;
}

std::optional<NAV> readLastPlotRecord() {
    if (!replay) return std::nullopt;
    const auto file = host::File::open(replay->plotWork.file.str(), host::File::Mode::Read);
    if (!file) return std::nullopt;
    constexpr auto recordSize = static_cast<int64_t>(sizeof(NAV));
    const int64_t plotEOF = file->size();
    const int64_t lastRecPos = plotEOF - plotEOF % recordSize - recordSize;
    print(format("plotEOF = %ld\n", plotEOF));
    print(format("origPos = %ld\n", replay->progress.recordsRead * recordSize));
    print(format("lastRecPos = %ld\n", lastRecPos));
    const auto bytes = lastRecPos < 0 ? std::nullopt : file->read(lastRecPos, sizeof(NAV));
    if (!bytes || bytes->size() != sizeof(NAV)) return std::nullopt;
    NAV last;
    fillFrom(last, *bytes);
    return last;
}

bool plotShown() {
    return replay && replay->progress.complete;
}

void finishPlot() {
    if (!replay) return;
    if (!plotShown()) reportCount();
    if (replay->plotter) {
        replay->plotter->sendPlotter("SP0;"); // puts the pen away
        replay->plotter->releasePlotterPort();
    } else {
        restoreView();
    }
    replay.reset();
    plotting = false;
}

} // namespace vantry
