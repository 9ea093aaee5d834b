/*
 * Builds the starting contents of a working directory and turns them into the bytes of its files.
 * emptyCruise fills a Cruise with default settings and ports, its caller may change it, and
 * Cruise::files then makes one string per file name without touching the disk. A record goes out
 * as its own bytes, so changing a record type also changes the format of its file. kindToResume
 * goes the other way and reads a port file back into the same array of COM records.
 */
#include "init/cruise.h"

#include "chart/drawing/shapes.h"
#include "chart/video_window.h"
#include "chart/view/view.h"
#include "demo_survey.h"
#include "platform/host/bytes.h"
#include "sensors/ports/serial.h"

namespace vantry::tools {
namespace {

// The text starts right after the opening parenthesis, so the file has no blank first line. Only
// COM1 and LPT1 are set; the other keys stand behind a # as examples.
constexpr const char* hostSettingsTemplate =
    R"(# The devices of this computer. Every key is optional, and relative paths start in this directory.

[serial]
# board = true               # false: only COM1 and COM2, at up to 9600 baud
COM1 = "/dev/ttyUSB0"        # COM1 to COM10: any serial device or pseudo-terminal

[drives]
# A = "/media/usb"           # C: is this directory unless it is given here

[printer]
LPT1 = "printer.txt"         # a file to append to, or a device such as "/dev/usb/lp0"

[relay]
# base = 0x330               # the I/O addresses base and base + 1 ...
# registers = "/dev/port"    # ... are the bytes at those offsets of this file or device

[video]
# input1 = "camera.y4m"      # input1 to input3: a YUV4MPEG2 file (looped) or pipe
)";

// The names ship.shp, fish.shp and coast.cst must stay the same as the keys in Cruise::files,
// which makes those files. The initialisers have to follow the order in which Configuration
// declares its fields; the text fields are filled afterwards through assign.
Configuration defaultSettings() {
    Configuration config{.angleType = DegreesMinutes,
                         .decimalAccuracy = 4,
                         .gyroIndex = kind::KvhGyro,
                         .binaryLoggingEnabled = 1,
                         .asciiLoggingEnabled = 1,
                         .asciiLoggingInterval = 10,
                         .filterTime = 15,
                         .filterWeight = 50,
                         .printerInterval = 600,
                         .xScale = 1,
                         .yScale = 1,
                         .plotter = {.sensor = kind::NavTrak, .scale = 5000},
                         .utmZoneNumber = 19,
                         .utmZoneLetter = 'T',
                         .foreground = color::blue,
                         .background = color::lightGray,
                         .shipCentering = 1,
                         .drawCoastline = 1,
                         .soundVelocity = 1500,
                         .baseAddress = 0x330};
    config.shipFile.assign("ship.shp");
    config.fishFile.assign("fish.shp");
    config.coastlineFile.assign("coast.cst");
    config.binaryNav.assign("navlog.bin");
    config.asciiNav.assign("navlog.txt");
    config.logbook.assign("events.txt");
    config.name.assign("HP Color LaserJet (PostScript)");
    // While C: is this directory, this is the same navlog.bin that binaryNav names.
    config.plotter.file.assign("C:\\navlog.bin");
    return config;
}

// A datum's index is its place in the table, from WGS 84 at 0 to International 1924 at 4. An entry
// put in anywhere but at the end renumbers those after it.
std::string datums() {
    const std::pair<const char*, Ellipsoid> known[] = {
        {"WGS 84", wgs84},
        {"GRS 80", ellipsoidOf(6378137, 298.257222101)},
        {"WGS 72", ellipsoidOf(6378135, 298.26)},
        {"Clarke 1866", ellipsoidOf(6378206.4, 294.978698214)},
        {"International 1924", ellipsoidOf(6378388, 297)}};
    std::string file;
    int8_t index = 0;
    for (const auto& [name, ellipsoid] : known) {
        Datum datum{.index = index++, .ellipsoid = ellipsoid};
        datum.name.assign(name);
        datum.ellipsoid.name.assign(name);
        file += bytesOf(datum);
    }
    return file;
}

/// A closed outline through points given to starboard and forward of the reference point.
std::string outline(const std::vector<Point>& corners, Color pen) {
    ShapeRec shape{.elementCount = static_cast<int16_t>(corners.size())};
    for (size_t i = 0; i < corners.size(); ++i) {
        const Point from = corners[i];
        // The remainder leads the last corner back to the first, so five corners make five lines.
        const Point to = corners[(i + 1) % corners.size()];
        // Each end becomes a distance and an angle clockwise from forward, which is why x comes
        // before y in atan2. The corner {7, 8} gives about 10.6 and 0.72 radians, which is 41
        // degrees to starboard.
        shape.elements[i] = {.elementType = ShapeElement::Line,
                             .penSize = 2,
                             .penColor = pen,
                             .r1 = std::hypot(from.x, from.y),
                             .a1 = std::atan2(from.x, from.y),
                             .r2 = std::hypot(to.x, to.y),
                             .a2 = std::atan2(to.x, to.y)};
    }
    return std::string(bytesOf(shape));
}

template <Record T>
std::string imageOf(const std::vector<T>& records) {
    std::string file;
    for (const T& record : records) file += bytesOf(record);
    return file;
}

// A std::array counts as one record here, so the ports go out together, in the form that
// kindToResume reads.
template <Record T>
std::string imageOf(const T& record) {
    return std::string(bytesOf(record));
}

} // namespace

// Replaces the whole record of the port and enables it, so changes to single fields must come
// after this call. The port counts from 0 but its name from 1, padded to five characters: 0 gives
// "COM1 " and 9 gives "COM10". The baud rate must fit in 16 bits.
void Cruise::connect(int port, int kind, int baud, int interval) {
    COM& com = ports[port];
    com = {.port = static_cast<uint8_t>(port),
           .parity = 'N',
           .dataBits = 8,
           .stopBits = 1,
           .lineControl = line_control_byte('N', 8, 1),
           .kind = static_cast<int16_t>(kind),
           .baud = static_cast<uint16_t>(baud),
           .enabled = 1,
           .interval = static_cast<int16_t>(interval)};
    com.portName.assign(format("COM%-2d", port + 1));
    com.sensorType.assign(sensorKind(kind).name);
}

// The coastline starts with its count of points in a signed 16-bit number, so it may hold at most
// 32767. An empty list of lines or sites makes an empty file.
std::map<std::string, std::string> Cruise::files() const {
    return {
        {"host.toml", hostSettings},
        {"nav.cfg", imageOf(config)},
        {"nav.cmm", imageOf(ports)},
        {"nav.nav", imageOf(lastFix)},
        {"nav.grf", imageOf(GraphView{})},
        {"nav.off", imageOf(std::array<Offset, kind::Count>{})},
        {"nav.vid", imageOf(VideoSettings{50, 50, 50, 50, 50, 1, 2})},
        {"datums.dat", datums()},
        {"stations.dat", imageOf(stations)},
        {"lines.dat", imageOf(lines)},
        {"sites.dat", imageOf(sites)},
        {"coast.cst", imageOf(static_cast<int16_t>(coast.size())) + imageOf(coast)},
        {"ship.shp", outline({{0, 22}, {7, 8}, {7, -18}, {-7, -18}, {-7, 8}}, color::black)},
        {"fish.shp", outline({{0, 8}, {4, 0}, {0, -8}, {-4, 0}}, colorOf(5))},
    };
}

Cruise emptyCruise() {
    Cruise cruise{.hostSettings = hostSettingsTemplate, .config = defaultSettings()};
    for (int port = 0; port < portCount; ++port) {
        cruise.connect(port, kind::NavTrak, 4800, 0);
        // connect has just enabled the port, so all but COM1 are switched off again.
        cruise.ports[port].enabled = port == 0;
    }
    // This matches the kind on COM1. vantry-init may change it when it finds an older port file.
    cruise.lastFix.id = kind::NavTrak;
    // No dialog sets this, so a station is drawn as soon as it is enabled.
    for (Station& station : cruise.stations) station.display = 1;
    return cruise;
}

std::optional<int> kindToResume(std::string_view portFile) {
    std::array<COM, portCount> ports{};
    if (portFile.size() < sizeof ports) return std::nullopt;
    fillFrom(ports, portFile);
    std::optional<int> first;
    for (const COM& com : ports) {
        if (!com.enabled) continue;
        if (sensorKind(com.kind).givesPosition) return com.kind;
        // Kept only in case no later port gives a position. With COM2 and COM4 enabled and COM4
        // alone giving one, the answer is COM4's kind; if neither does, it is COM2's.
        if (!first) first = com.kind;
    }
    return first;
}

} // namespace vantry::tools
