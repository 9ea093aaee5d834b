/*
 * Serves the serial kit's ports by turning a rate, a parity letter and bit counts into the kit's
 * own codes and passing bytes straight through. Two pieces of shared state, one flag for the
 * kernel and one for each port, record what has been set up, so that closing undoes just that and
 * can be repeated. Closing everything takes the ports first and the kernel last.
 */
#include "sensors/ports/ec_comm.h"

#include "core/records/far_data.h"
#include "core/system/event_log.h"
#include "platform/host/process.h"
#include "platform/host/text.h"
#include "platform/serial/serial_kit.h"

#include <utility>

namespace vantry {
namespace {

constexpr int receiveBuffers = 4;
// At the PC timer's 18.2 ticks a second, 90 ticks are about 4.9 seconds.
constexpr int receiveTimeoutTicks = 90;

bool kernelInstalled = false;
std::array<bool, commPortCount> portOpen{};

// A rate that is not listed gives -1, which goes to commSetLine like any code; ec_open_port then
// answers what that call returns.
int baudCode(unsigned baud) {
    switch (baud) {
    case 110: return 0;
    case 300: return 2;
    case 600: return 3;
    case 1200: return 4;
    case 2400: return 5;
    case 4800: return 6;
    case 9600: return 7;
    default: return -1;
    }
}

int parityCode(char parity) {
    return parity == 'O' ? 1 : parity == 'E' ? 2 : 0;
}
int dataBitsCode(int dataBits) {
    return dataBits == 7 ? 0 : 1;
}
int stopBitsCode(int stopBits) {
    return stopBits == 1 ? 0 : 1;
}

} // namespace

bool ec_install_kernel() {
    // A positive answer is the number of buffers obtained when there were fewer than asked for,
    // say 3 of 4. That earns a warning but still counts as installed.
    const int result = commInstall(receiveBuffers);
    if (result == commAlreadyInstalled) {
        print("Warning: Comms Kernal Already installed, removing...\n");
        commRemove();
        if (commInstall(receiveBuffers) != 0) {
            print("Unable to Install Communications Kernal\n");
            return false;
        }
    } else if (result > 0) {
        print(format("Warning: Requested %d but could only allocate %d receive buffers\n",
                     receiveBuffers, result));
    }
    kernelInstalled = true;
    return true;
}

bool ec_open_port(int port, unsigned baud, char parity, int dataBits, int stopBits) {
    if (port >= commPortCount) return false;
    if (!commEnablePort(port)) logEvent("ec_comm:246 Interrupts already enabled\n");
    const bool set = commSetLine(port, baudCode(baud), parityCode(parity), dataBitsCode(dataBits),
                                 stopBitsCode(stopBits));
    // Marked open even if the line could not be set, because the port has been enabled by now and
    // ec_close_port disables only marked ports.
    portOpen[port] = true;
    if (!commStartTimers(port)) logEvent("ec_comm:258 timers are already active\n");
    return set;
}

void ec_close_port(int port) {
    if (port < commPortCount && std::exchange(portOpen[port], false)) commDisablePort(port);
}

void ec_close_all() {
    for (int port = 0; port < commPortCount; ++port) {
        // Has to come before ec_close_port, which clears the flag tested here.
        if (portOpen[port]) commStopTimers(port);
        ec_close_port(port);
    }
    if (std::exchange(kernelInstalled, false)) commRemove();
}

bool ec_put_char(int port, uint8_t byte) {
    return commPutChar(port, byte);
}

std::optional<uint8_t> ec_get_char(int port) {
    // The timer starts afresh for each byte, so the limit applies to one byte and not to a
    // message.
    commSetTimer(port, receiveTimeoutTicks);
    while (commTimerLeft(port) > 0)
        if (commRxCount(port) > 0) return commGetChar(port);
    return std::nullopt;
}

int ec_rx_count(int port) {
    return commRxCount(port);
}

int ec_tx_room(int port) {
    return commTxRoom(port);
}

void ec_set_lines(int port, bool rts, bool dtr) {
    if (smartPortPresent) return;
    commSetRts(port, rts);
    commSetDtr(port, dtr);
}

} // namespace vantry
