#pragma once

#include <cstdint>
#include <optional>

// The serial lines 0 to 9, each the device that "host.toml" names. Bytes move between the devices
// and the lines' buffers in the wait, so no call here blocks. Any other number is a silent line.
namespace vantry::host {

enum class Parity { None, Odd, Even };
enum class Handshake { None, XonXoff, RtsCts };

struct LineSettings {
    int baud = 9600;
    Parity parity = Parity::None;
    int dataBits = 8;
    int stopBits = 1;
    Handshake handshake = Handshake::None;
};

/// Opens or reconfigures a line and forgets what it had received. A device that is absent, now or
/// later, is opened as soon as it appears, until the line is closed. The controlling terminal of a
/// session is never taken: it is opened once, without becoming this program's, and let go at once;
/// then its path is looked at again every few seconds, without opening it, and the device is taken
/// once no session holds it, or tried at once by the next call here. A pseudo-terminal's number
/// goes to the next program that asks for one, so once one has hung up, its path is looked at again
/// only when a link on its way is made anew, such as the link that a program makes to its terminal,
/// behind the operator's own; a link that a killed program left leads to whichever terminal gets
/// its number next.
bool openLine(int line, const LineSettings& settings);

bool setHandshake(int line, Handshake handshake);

enum class ModemLine { Rts, Dtr };
void setModemLine(int line, ModemLine which, bool on);

/// What is queued still goes out before the device is let go.
void closeLine(int line);

/// How many times the line's device has been opened. An instrument that forgets its setup when it
/// is unplugged needs setting up again once this has grown.
int timesConnected(int line);

/// How many times the line's device was found to be the terminal of a session and left alone; a
/// line that stays refused counts once.
int timesRefused(int line);

int bytesWaiting(int line);
std::optional<uint8_t> receiveByte(int line);

/// How many more bytes the line's queue takes now; 0 while there is no device.
int sendRoom(int line);
bool sendByte(int line, uint8_t byte);

/// Whether the program has taken a byte since this was last asked, and bytes that it holds for a
/// line still wait: then it is taking them, and should look again without sleeping.
bool takingBytes();

/// Moves bytes both ways, sleeping at most so long when there are none. True when some came in.
bool serviceLines(int timeoutMs);

/// Gives the queues a moment to empty, then lets every device go.
void releaseLines();

} // namespace vantry::host
