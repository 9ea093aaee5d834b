/*
 * Maps the kit's ports onto the host's serial lines of the same number. Calls that touch a line go
 * through lineOf, which turns a port that is out of range or not enabled into line -1, so a port
 * has to be enabled before its line is set or used. Timers are deadlines kept here for each port
 * and do not depend on the port being enabled.
 */
#include "platform/serial/serial_kit.h"

#include "platform/host/clock.h"
#include "platform/host/devices/serial_lines.h"
#include "platform/host/text.h"

#include <array>
#include <utility>

namespace vantry {
namespace {

struct KitPort {
    bool enabled = false;
    bool timersRunning = false;
    int64_t timerEndsAt = 0;
};

bool installed = false;
std::array<KitPort, commPortCount> ports;

bool served(int port) {
    return port >= 0 && port < commPortCount;
}

/// The host's line for a port, or one that does not exist.
int lineOf(int port) {
    return served(port) && ports[port].enabled ? port : -1;
}

} // namespace

int commInstall(int /*buffers*/) {
    // A second call changes nothing and reports that the kit is there already.
    return std::exchange(installed, true) ? commAlreadyInstalled : 0;
}

void commRemove() {
    for (int port = 0; port < commPortCount; ++port) commDisablePort(port);
    ports = {};
    installed = false;
}

bool commEnablePort(int port) {
    // Also false for a port that is not served.
    return served(port) && !std::exchange(ports[port].enabled, true);
}

void commDisablePort(int port) {
    // The line is closed while the port still counts as enabled; afterwards lineOf would give -1
    // and the line would stay open.
    host::closeLine(lineOf(port));
    if (served(port)) ports[port].enabled = false;
}

bool commSetLine(int port, int baudCode, int parityCode, int dataCode, int stopCode) {
    // The code is an index here, so code 6 gives 4800. It is checked before the table is read.
    constexpr std::array rates{110, 150, 300, 600, 1200, 2400, 4800, 9600};
    return baudCode >= 0 && baudCode < countOf(rates) &&
           host::openLine(lineOf(port), {.baud = rates[baudCode],
                                         .parity = static_cast<host::Parity>(parityCode),
                                         .dataBits = 7 + dataCode,
                                         .stopBits = 1 + stopCode});
}

// The flag serves to report a second start; setting and reading a timer do not consult it.
bool commStartTimers(int port) {
    return served(port) && !std::exchange(ports[port].timersRunning, true);
}

void commStopTimers(int port) {
    if (served(port)) ports[port].timersRunning = false;
}

void commSetTimer(int port, int ticks) {
    if (served(port)) ports[port].timerEndsAt = host::monotonicMs() + host::ticksToMs(ticks);
}

int commTimerLeft(int port) {
    if (!served(port)) return 0;
    constexpr int64_t tick = host::ticksToMs(1);
    // Bytes already received skip this, so the caller can fetch them without delay.
    if (commRxCount(port) == 0) host::serviceLines(tick);
    const int64_t left = ports[port].timerEndsAt - host::monotonicMs();
    // Rounded up, so that 0 means the time is over. If a tick were 55 ms, 56 ms left would give
    // (56 + 54) / 55 = 2 ticks.
    return left > 0 ? static_cast<int>((left + tick - 1) / tick) : 0;
}

bool commPutChar(int port, uint8_t byte) {
    return host::sendByte(lineOf(port), byte);
}

// An empty line also reads as 0, so commRxCount has to tell it from a received zero byte.
uint8_t commGetChar(int port) {
    return host::receiveByte(lineOf(port)).value_or(0);
}

int commRxCount(int port) {
    return host::bytesWaiting(lineOf(port));
}

int commTxRoom(int port) {
    return host::sendRoom(lineOf(port));
}

void commSetRts(int port, bool on) {
    host::setModemLine(lineOf(port), host::ModemLine::Rts, on);
}

void commSetDtr(int port, bool on) {
    host::setModemLine(lineOf(port), host::ModemLine::Dtr, on);
}

} // namespace vantry
