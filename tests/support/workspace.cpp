/*
 * Builds a throwaway directory for a test, fills it by running vantry-init, and edits the
 * program's files there. The constructor makes that directory the current one, and plugIn,
 * editConfig and addHostSettings open their files by relative names, so a Workspace has to be
 * alive before they are called. Positions are held in radians; GeographicLib and the GGA text take
 * degrees.
 */
#include "support/workspace.h"

#include "platform/host/clock.h"
#include "platform/host/process.h"
#include "support/processes.h"

#include <GeographicLib/Geodesic.hpp>
#include <sys/resource.h>

namespace vantry::test {
namespace {

void limitFiles(rlim_t bytes) {
    // Only the soft limit drops; the hard one stays unlimited, so that the destructor of FullDisk
    // can raise the soft one again.
    const rlimit limit{bytes, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &limit);
}

} // namespace

Workspace::Workspace(Kind kind) {
    std::string name = fs::temp_directory_path() / "vantry-test-XXXXXX";
    folder = mkdtemp(name.data());
    fs::current_path(folder);
    outputOf(program("vantry-init") + (kind == Demonstration ? " --demo ." : " ."));
    if (kind == Empty) {
        // The [serial] table comes last, so a bare line that addHostSettings appends, such as
        // "board = false", falls into it.
        std::string settings = "[printer]\nLPT1 = 'printer.txt'\n[serial]\n";
        for (int port = 0; port < portCount; ++port)
            settings += format("COM%d = 'port%d'\n", port + 1, port);
        writeWhole("host.toml", settings);
    }
    host::stopClock(startTime * 1000);
}

Workspace::~Workspace() {
    fs::current_path("/");
    fs::remove_all(folder);
}

void editConfig(const std::function<void(Configuration&)>& change) {
    editRecord<Configuration>("nav.cfg", 0, change);
}

std::unique_ptr<Cable> plugIn(int port, int kind, int interval) {
    editRecord<COM>("nav.cmm", port, [&](COM& com) {
        com.enabled = 1;
        com.kind = static_cast<int16_t>(kind);
        com.interval = static_cast<int16_t>(interval);
        com.sensorType.assign(sensorKind(kind).name);
    });
    return std::make_unique<Cable>(format("port%d", port));
}

void addHostSettings(const std::string& lines) {
    writeWhole("host.toml", readWhole("host.toml") + lines + '\n');
}

void makeLinks(const Links& links) {
    for (const auto& [link, leadsTo] : links) {
        fs::remove(link);
        fs::create_symlink(leadsTo, link);
    }
}

Links linksAsTheyAre(const Links& links) {
    Links now;
    for (const auto& [link, leadsTo] : links) now.emplace_back(link, fs::read_symlink(link));
    return now;
}

double metresBetween(Position a, Position b) {
    double metres = 0;
    GeographicLib::Geodesic::WGS84().Inverse(degrees(a.lat), degrees(a.lon), degrees(b.lat),
                                             degrees(b.lon), metres);
    return metres;
}

Position displaced(Position from, double bearingDegrees, double metres) {
    double lat = 0;
    double lon = 0;
    GeographicLib::Geodesic::WGS84().Direct(degrees(from.lat), degrees(from.lon), bearingDegrees,
                                            metres, lat, lon);
    return at(lat, lon);
}

std::string gga(Position position, const char* time) {
    const auto coordinate = [](double angle, int width, const char* sides) {
        // For 43.5 degrees and width 2 this gives "4330.0000000,N"; for -69.2 and width 3,
        // "06912.0000000,W". The sign only picks the letter.
        const double inDegrees = std::abs(degrees(angle));
        return format("%0*d%010.7f,%c", width, static_cast<int>(inDegrees),
                      60 * std::fmod(inDegrees, 1), sides[angle < 0 ? 1 : 0]);
    };
    return format("$GPGGA,%s,%s,%s,1,08,1.0,12.0,M,,M,,*00\r\n", time,
                  coordinate(position.lat, 2, "NS").c_str(),
                  coordinate(position.lon, 3, "EW").c_str());
}

FullDisk::FullDisk(size_t largestFile) {
    // Writing past the limit raises SIGXFSZ, which by default ends the process, so the signals are
    // seen to before the limit is set.
    host::catchSignals();
    limitFiles(largestFile);
}

FullDisk::~FullDisk() {
    limitFiles(RLIM_INFINITY);
}

} // namespace vantry::test
