#include "core/system/messages.h"

#include "core/text/formatting.h"
#include "platform/host/devices/printer_port.h"

namespace vantry {

void printToScrollWindow(std::string_view text) {
    if (scrollWn) scrollWn->drawWindowText(text);
}

void printText(std::string_view text) {
    host::sendToPrinter(withCrLf(text));
}

void printLine(std::string_view text) {
    printText(formatTimeText() + ": " + std::string(text) + '\n');
}

} // namespace vantry
