#pragma once

#include <string_view>
#include <system_error>

// LPT1: the file or device that "host.toml" names. What the printer does not take at once waits in
// a queue, so a printer that stalls holds up nothing.
namespace vantry::host {

/// There is a printer, and it is not far behind with what it was sent.
bool printerReady();

/// Why the printer's file or device could not be opened when it was last tried; nothing once it is.
std::error_code whyPrinterNotReady();

/// Queues the bytes whole; false, with nothing queued, when the printer is not ready.
bool sendToPrinter(std::string_view bytes);

size_t printerBacklog();
void dropPrinterBacklog();

void servicePrinter();

} // namespace vantry::host
