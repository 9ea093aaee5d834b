#pragma once

namespace vantry {
namespace kind {

/// What is on the other end of a port. The numbers are stored in the files.
enum : int {
    Magnavox,
    Ashtech,
    DelNorte,
    Northstar,
    Trimble4000,
    Trackpoint,
    BridgeTerminal,
    DataSonics,
    KvhGyro,
    RangeToHux,
    FishToHux,
    GantleGyro,
    NavTrak,
    Trimble10X,
    Loamfish,
    DepthDigitizer,
    Plotter,
    Tsip,
    Count
};

} // namespace kind

struct SensorKind {
    const char* name;
    const char* tag;  ///< for the ASCII log and the HUX line
    int minimumBytes; ///< that must wait before a line is begun
    bool givesPosition;
};

/// Any number has an answer; an unknown kind has no name and no tag.
const SensorKind& sensorKind(int number);

} // namespace vantry
