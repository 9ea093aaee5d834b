/*
 * Fills an empty cruise with a small survey: instruments on the ports, lines, sites, a coastline
 * and range stations. Places are worked out in metres from demo::middle and pass through
 * positionAt to become latitude and longitude before they are stored. The work starts from
 * emptyCruise because the tenth port and the stations beyond the demonstration's own keep what was
 * set there.
 */
#include "demo_survey.h"
#include "init/cruise.h"
#include "platform/host/text.h"

namespace vantry::tools {
namespace {

using namespace demo;

struct Connection {
    const char* device; ///< as vantry-sim names it
    int kind;
    int interval;
};

// The order decides the ports, from COM1 for the first entry to COM9 for the ninth.
// connectInstruments writes COM10 itself, so a tenth entry would give that key twice.
constexpr Connection connections[] = {
    {"navtrak", kind::NavTrak, 0},       {"kvh", kind::KvhGyro, 5},
    {"pdd", kind::DepthDigitizer, 5},    {"delnorte", kind::DelNorte, 5},
    {"trackpoint", kind::Trackpoint, 5}, {"bridge", kind::BridgeTerminal, 5},
    {"hux-range", kind::RangeToHux, 5},  {"hux-fish", kind::FishToHux, 5},
    {"plotter", kind::Plotter, 0}};

void connectInstruments(Cruise& cruise) {
    cruise.hostSettings =
        "# The demonstration: vantry-sim provides everything under sim/.\n\n[serial]\n";
    int port = 0;
    for (const Connection& connection : connections) {
        cruise.connect(port++, connection.kind, 9600, connection.interval);
        // port has already gone up by one, so record 0 is paired with COM1.
        cruise.hostSettings += format("COM%d = \"sim/%s\"\n", port, connection.device);
    }
    // COM10 gets a device but no call to connect, so its record stays disabled.
    cruise.hostSettings += "COM10 = \"sim/tsip\"\n\n[printer]\nLPT1 = \"printer.txt\"\n\n"
                           "[video]\ninput1 = \"sim/camera\"\n";
    cruise.config.videoEnabled = 1;
}

void planLines(Cruise& cruise) {
    for (int i = 0; i < lineCount; ++i) {
        const double half = directionOf(i) * lineLength / 2;
        const Position start = positionAt(surveyPlace(-half, i * lineSpacing));
        const Position end = positionAt(surveyPlace(half, i * lineSpacing));
        // Range and bearing are measured between the finished positions, so they agree with the
        // ends stored in the line.
        const Arc arc = arclen(start, end, wgs84).arc;
        LineRec line{.display = 1, .range = arc.distance, .bearing = arc.azimuth};
        line.name.assign(format("Line %d", i + 1));
        line.setEnds(start, end);
        cruise.lines.push_back(line);
    }
    cruise.config.currentLine = cruise.lines.front();
}

void planSites(Cruise& cruise) {
    const auto add = [&](const char* name, int16_t sampleType, Place place, double depth) {
        const Position at = positionAt(place);
        SiteRec site{
            .sampleType = sampleType, .display = 1, .lat = at.lat, .lon = at.lon, .depth = depth};
        site.name.assign(name);
        cruise.sites.push_back(site);
    };
    // Each site lies midway between two lines: 120 metres across falls between the first at 0 and
    // the second at 240.
    add("Core A", 1, surveyPlace(250, 120), 41);
    add("Dredge B", 4, surveyPlace(-300, 600), 58);
    add("Water C", 6, surveyPlace(450, 840), 66);
    cruise.config.currentSite = cruise.sites.front();
}

void drawCoast(Cruise& cruise) {
    const auto add = [&](Place place) {
        const Position at = positionAt(place);
        // A float holds these radians in steps of about half a metre on the ground, small beside
        // the 15 metres between shore points.
        cruise.coast.push_back({static_cast<float>(at.lat), static_cast<float>(at.lon)});
    };
    const auto ragged = [](double x) {
        return std::sin(x) + 0.5 * std::sin(2.7 * x + 1) + 0.25 * std::sin(7.1 * x);
    };
    // The shore climbs 1 metre north for every 4 east, and ragged, which stays within 1.75 of
    // zero, shifts each point both ways. At east 0 it gives about 0.42, so the point lands near
    // 10.5 east and 865 north.
    for (int east = -6000; east <= 6000; east += 15)
        add({east + 25 * ragged(east / 130.0), 840 + 0.25 * east + 60 * ragged(east / 310.0)});
    // Without this point between them, the rock's outline would follow straight on from the
    // shore's last point.
    cruise.coast.push_back({});
    const Place rock = stations.back().place;
    // Step 60 comes back to the angle of step 0, which closes the outline. The rock is the last
    // entry of stations, so reordering that table moves it.
    for (int step = 0; step <= 60; ++step) {
        const double angle = twoPi * step / 60;
        const double radius = 85 + 18 * std::sin(3 * angle) + 9 * std::sin(7 * angle);
        add({rock.east + 1.4 * radius * std::sin(angle), rock.north + radius * std::cos(angle)});
    }
}

} // namespace

Cruise demonstrationCruise() {
    Cruise cruise = emptyCruise();
    connectInstruments(cruise);
    planLines(cruise);
    planSites(cruise);
    drawCoast(cruise);
    for (size_t i = 0; i < stations.size(); ++i) {
        const Position at = positionAt(stations[i].place);
        // This replaces the whole record, so display has to be set again.
        cruise.stations[i] = {.enabled = 1,
                              .display = 1,
                              .id = static_cast<int16_t>(stations[i].id),
                              .lat = at.lat,
                              .lon = at.lon};
        cruise.stations[i].name.assign(stations[i].name);
    }
    cruise.lastFix.setPosition(middle);
    cruise.config.asciiLoggingInterval = 2;
    cruise.config.plotter.centerLat = middle.lat;
    cruise.config.plotter.centerLon = middle.lon;
    cruise.config.plotter.scale = 2500;
    return cruise;
}

} // namespace vantry::tools
