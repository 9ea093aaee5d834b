/*
 * Bytes for the printer join a backlog, which servicePrinter hands on as far as the device takes
 * them. When a send ends the flow the device is closed but the backlog stays, and the next call
 * that needs the printer opens it again.
 */
#include "platform/host/devices/printer_port.h"

#include "platform/host/files/walk.h"
#include "platform/host/settings.h"

#include <fcntl.h>

namespace vantry::host {
namespace {

constexpr size_t busyBacklog = 8192;

Descriptor device;
std::error_code notOpened;
std::string backlog;

bool connected() {
    // An unplugged printer's device must not come back as a plain file.
    const bool mayCreate = !settings().printer.native().starts_with("/dev/");
    if (device) return true;
    device = openWhereItLeads(settings().printer, O_WRONLY | O_APPEND | (mayCreate ? O_CREAT : 0),
                              notOpened);
    return static_cast<bool>(device);
}

} // namespace

bool printerReady() {
    // The limit is checked before new bytes are added, so a backlog of 8191 still accepts a text
    // that carries it past 8192.
    return backlog.size() < busyBacklog && connected();
}

bool sendToPrinter(std::string_view bytes) {
    if (!printerReady()) return false;
    backlog += bytes;
    servicePrinter();
    return true;
}

std::error_code whyPrinterNotReady() {
    return device ? std::error_code() : notOpened;
}

size_t printerBacklog() {
    return backlog.size();
}

void dropPrinterBacklog() {
    backlog.clear();
}

void servicePrinter() {
    if (!backlog.empty() && connected() && device.send(backlog) == Descriptor::Flow::Ended)
        device = {};
}

} // namespace vantry::host
