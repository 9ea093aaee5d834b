/*
 * Describes each sensor kind in one table, indexed by the kind's number. sensorKind answers with a
 * whole row, and the two exported arrays are single columns copied out of the same table, so the
 * texts are written down once.
 */
#include "core/records/sensor_kinds.h"

#include <array>

namespace vantry {

namespace {

// Rows must stand in the order of the kind enum, since the number is the index. A missing row
// would still compile and leave null texts at the end.
constexpr std::array<SensorKind, kind::Count> kinds{{
    {"Magnavox MX1107", "Mx 1107", 35, true},
    {"Ashtech GPS", "Asht GPS", 80, true},
    {"Del Norte DDMU 540", "DDMU 540", 65, true},
    {"Northstar 7000 Loran C", "NS 7000 ", 150, true},
    {"Trimble 4000 AX", "4000AX", 120, true},
    {"O.R.E. Trackpoint II", "TrkPt", 66, false},
    {"Bridge Terminal IO", "Bridge Terminal", 80, false},
    {"DataSonics Nav", "DataSonics Chirp", 80, false},
    {"KVH Gyro", "KVH Compass", 19, false},
    {"DelNorte Out to HUX System", "DelNorte to HUX", 80, false},
    {"Trackpoint Out to HUX System", "Trackpoint to HUX", 80, false},
    {"Gantle Gyro Digitizer", "GANTLE_GYRO", 7, false},
    {"Trimble NavTrakII", "TRIMBLE_NAVTRAK", 52, true},
    {"Trimble 10X", "TRIMBLE_10X", 80, false},
    {"Loamfish", "", 80, false},
    {"Raytheon PDD Depth Digitizer", "", 5, false},
    {"HP Compatible Plotter", "", 80, false},
    {"Trimble TSIP", "", 0, true},
}};

// Copies one text member out of the first Count rows; Count must not exceed the number of kinds.
template <size_t Count>
constexpr std::array<const char*, Count> column(const char* SensorKind::*text) {
    std::array<const char*, Count> texts{};
    for (size_t kind = 0; kind < Count; ++kind) texts[kind] = kinds[kind].*text;
    return texts;
}

} // namespace

const SensorKind& sensorKind(int number) {
    // Numbers such as -1 or 18 get this row, whose empty texts are not null.
    static constexpr SensorKind unknown{"", "", 80, false};
    return number >= 0 && number < kind::Count ? kinds[number] : unknown;
}

// The enumerators serve as lengths here: Tsip is 17, so the rows are 0 to 16.
const std::array<const char*, kind::Tsip> sensorNames = column<kind::Tsip>(&SensorKind::name);
const std::array<const char*, kind::Loamfish> sensorTags = column<kind::Loamfish>(&SensorKind::tag);

} // namespace vantry
