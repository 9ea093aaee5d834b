#include "platform/host/wait.h"

#include "platform/host/devices/printer_port.h"
#include "platform/host/devices/serial_lines.h"

namespace vantry::host {

std::vector<Input> wait(Display& display, bool maySleep) {
    const bool busy = bytesWereTaken() || !maySleep;
    serviceLines(busy ? 0 : display.rest());
    servicePrinter();
    return display.takeInput();
}

} // namespace vantry::host
