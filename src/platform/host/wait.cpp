#include "platform/host/wait.h"

#include "platform/host/devices/printer_port.h"
#include "platform/host/devices/serial_lines.h"

namespace vantry::host {

std::vector<Input> wait(Display& display, bool maySleep) {
    // What the kernel holds for a line ends the wait at once, so only bytes already received keep
    // the program from sleeping.
    const bool busy = takingBytes() || !maySleep;
    serviceLines(busy ? 0 : display.rest());
    servicePrinter();
    return display.takeInput();
}

} // namespace vantry::host
