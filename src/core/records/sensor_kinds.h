#pragma once

#include <array>
#include <span>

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
    const char* name; ///< as the port form lists the kind
    const char* tag;
    int minimumBytes; ///< that must wait before a line is begun
    bool givesPosition;
};

/// Any number has an answer; an unknown kind has no name and no tag.
const SensorKind& sensorKind(int number);

/// The long names of kinds 0 to 16, which the printout gives; the receiver of binary packets has
/// none.
extern const std::array<const char*, kind::Tsip> sensorNames;

/// The short tags of kinds 0 to 13, for the ASCII log and the HUX line; the later kinds have none.
extern const std::array<const char*, kind::Loamfish> sensorTags;

/// A kind's text in one of those tables, or `otherwise` for a kind that the table has no row for.
inline const char* kindText(std::span<const char* const> texts, int kind,
                            const char* otherwise = "") {
    return kind >= 0 && kind < static_cast<int>(texts.size()) ? texts[kind] : otherwise;
}

} // namespace vantry
