#pragma once

#include "core/records/nav_record.h"

#include <array>

// The driver of one GPS receiver that speaks the binary packet protocol TSIP.
namespace vantry {

/// What the receiver has reported so far.
struct GpsState {
    int gpsPort = -1;
    int64_t lastPacketTime = 0;
    int dynamics = 0;
    float elevationMask = 0, signalMask = 0, pdopMask = 0, pdopSwitch = 0;
    std::string version;
    double timeOfWeek = 0;
    int week = 0;
    float fixLat = 0, fixLon = 0, fixAlt = 0; ///< radians and metres
    float timeOfFix = 0;                      ///< seconds of the GPS week
    uint8_t health = 0, errorCode = 0, machineId = 0;
    double pdop = 0, hdop = 0, vdop = 0;
    int svCount = 0;
    std::array<int, 4> svPrn{};
};

/// Why the driver refuses what a packet reports, by the numbers that the driver has always used.
enum class TsipError : int16_t {
    None = 0,
    BadFix = -201,
    RepeatedFix = -202,
    Unhealthy = -203,
    BadSatellites = -206,
    NegativeTime = -207,
};

/// What the driver's answer means, for the operator; "Unknown" for a number that it never gives.
const char* tsipErrorText(TsipError error);

/// Takes the receiver on an open port into service and tells it what to send.
void tsipInit(int port);

/// Takes the bytes that wait, but stops at a position so that it is logged before the next comes.
bool tsipPoll(int port);

const GpsState& tsipState();

/// Copies the last position into the record.
bool parse_tsip(NAV& nav);

} // namespace vantry
