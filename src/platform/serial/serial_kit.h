#pragma once

#include <cstdint>

// The serial kit's kernel, which serves ports 0 and 1. Any other port is silent and takes nothing.
namespace vantry {

constexpr int commPortCount = 2;
constexpr int commAlreadyInstalled = -2;

/// 0, `commAlreadyInstalled`, or the smaller number of receive buffers that could be had.
int commInstall(int buffers);

/// Also stops the ports and their timers.
void commRemove();

/// False when the port was enabled already.
bool commEnablePort(int port);
void commDisablePort(int port);

/// Baud codes 0 and 2 to 7 are 110 and 300 to 9600; parity codes are none, odd, even; data code 0
/// is 7 bits and stop code 0 is one bit. False when the device cannot be opened like that.
bool commSetLine(int port, int baudCode, int parityCode, int dataCode, int stopCode);

/// False when the port's timers were running already.
bool commStartTimers(int port);
void commStopTimers(int port);
void commSetTimer(int port, int ticks);

/// The ticks left on the port's timer. Asking lets the kernel receive, so one may spin on it.
int commTimerLeft(int port);

bool commPutChar(int port, uint8_t byte);
uint8_t commGetChar(int port);
int commRxCount(int port);
int commTxRoom(int port);

void commSetRts(int port, bool on);
void commSetDtr(int port, bool on);

} // namespace vantry
