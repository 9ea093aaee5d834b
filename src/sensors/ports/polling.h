#pragma once

#include "core/records/com_record.h"

namespace vantry {

/// Opens one port and sets up the instrument on it, if that needs setting up.
bool open_port(COM& com);

/// Opens every enabled port. One that fails stays enabled, and is heard once its device is there.
void init_ports();

/// Takes at most one message from each enabled port, decodes it and hands the port on to `logFix`.
void poll_sensors(void (*logFix)(const COM&));

/// True when a whole message has arrived; for a text instrument it is then in the record's `line`.
bool read_message(COM& com);

/// The last line that the port completed, even when the next has begun to overwrite it.
const std::string& lastMessage(const COM& com);

/// Shows each enabled port's line in the scroll window.
void showActivePorts();

} // namespace vantry
