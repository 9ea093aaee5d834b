#pragma once

#include "core/records/com_record.h"

#include <optional>
#include <vector>

// The serial ports, through the multi-port board or through the serial kit. Ports count from 0.
namespace vantry {

struct CommCallbacks {
    std::optional<uint8_t> (*getCharFn)(int port);
    bool (*putCharFn)(int port, uint8_t byte);
    int (*rxCountFn)(int port);
    int (*txRoomFn)(int port);
};

/// Until this is called, the board's routines move the bytes.
void set_comm_callbacks(const CommCallbacks& callbacks);

/// Opens or reconfigures a port with its record's parameters, and forgets its unfinished line.
bool set_port_params(COM& com);
void close_port(int port);
void close_ports();

/// Opens every enabled port. One that cannot be opened is taken out of use, with a box that says
/// so, and its kind is set to 99, which no instrument has.
void set_baud();

/// As the 8250 has it.
uint8_t line_control_byte(char parity, int dataBits, int stopBits);

std::optional<uint8_t> get_char(int port);
bool put_char(int port, uint8_t byte);
int rx_count(int port);

/// Takes every byte that waits on a port of the board at once. Answers the lines that they
/// complete, each with its line feed; an unfinished line is kept for the next call.
std::vector<std::string> read_string(const COM& com);

/// How many bytes the port takes now.
int tx_room(int port);

/// How many times the port's device has been opened; it grows when an instrument is plugged back
/// in.
int times_opened(int port);

/// How many times the port's device turned out to be another program's terminal and was left alone.
int times_refused(int port);

/// Sends all of the bytes or, when the peer has stopped reading, none: it never gets half a
/// message.
bool send_string(int port, std::string_view bytes);

constexpr char dle = 0x10;
constexpr char etx = 0x03;

/// Sends DLE, the id, the data with every DLE doubled, DLE and ETX. Empty data are not sent.
bool send_packet(int port, uint8_t id, std::string_view data);

} // namespace vantry
