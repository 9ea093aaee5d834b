#include "sensors/ports/polling.h"

#include "core/records/far_data.h"
#include "core/system/messages.h"
#include "platform/gui/forms/boxes.h"
#include "platform/host/process.h"
#include "sensors/decoders/decode.h"
#include "sensors/decoders/tsip.h"
#include "sensors/ports/serial.h"

namespace vantry {
namespace {

constexpr int longestLine = decltype(COM::line)::longest;

std::array<std::string, portCount> lastMessages;
std::array<int, portCount> refusalsSaid{};

std::string& lastMessageOf(const COM& com) {
    return lastMessages.at(&com - farData.com.data());
}

/// Adds waiting bytes to the record's line; true at its line feed. A line that grows too long, or
/// holds a byte that is not ASCII, is dropped.
bool read_line(COM& com) {
    while (com.rxCount > 0) {
        const auto byte = get_char(com.port);
        if (!byte) {
            print("get_char failed\n");
            return false;
        }
        --com.rxCount;
        if (*byte >= 0x80) {
            com.lineLen = 0;
            return false;
        }
        com.line.bytes[com.lineLen++] = static_cast<char>(*byte);
        com.line.bytes[com.lineLen] = '\0';
        const bool tooLong = com.lineLen == longestLine;
        if (tooLong || *byte == '\n') {
            com.lineLen = 0;
            return !tooLong;
        }
    }
    return false;
}

/// Says once each time that the port's device was found to be another program's terminal, since
/// the port then stays silent.
void sayIfRefused(const COM& com) {
    int& said = refusalsSaid.at(&com - farData.com.data());
    const int refused = times_refused(com.port);
    if (std::exchange(said, refused) == refused) return;
    std::string name = com.portName.str();
    name.erase(name.find_last_not_of(' ') + 1);
    printToScrollWindow(name + " not opened: another's terminal\n");
}

} // namespace

bool open_port(COM& com) {
    const bool open = set_port_params(com);
    if (com.kind == kind::Tsip) tsipInit(com.port);
    // Said now, since the port form switches off a port that does not open.
    sayIfRefused(com);
    return open;
}

void init_ports() {
    for (COM& com : farData.com) {
        if (!com.enabled) continue;
        const WorkingBox note("Initializing " + com.portName.str() + " for " +
                              com.sensorType.str());
        open_port(com);
    }
}

void poll_sensors(void (*logFix)(const COM&)) {
    for (COM& com : farData.com) {
        if (!com.enabled) continue;
        sayIfRefused(com);
        if (!read_message(com)) continue;
        decode_message(com);
        logFix(com);
    }
}

bool read_message(COM& com) {
    com.rxCount = static_cast<uint16_t>(rx_count(com.port));
    if (com.kind == kind::Tsip) return tsipPoll(com.port);

    if (com.lineLen < 0 || com.lineLen >= longestLine) com.lineLen = 0;
    // Once a line is begun its tail must not wait for the next message, or the fix is stamped late.
    if (com.lineLen == 0 && com.rxCount < sensorKind(com.kind).minimumBytes) return false;
    if (!read_line(com)) return false;
    lastMessageOf(com) = com.line.str();
    return true;
}

const std::string& lastMessage(const COM& com) {
    return lastMessageOf(com);
}

void showActivePorts() {
    for (const COM& com : farData.com)
        if (com.enabled) printToScrollWindow(com.line.str());
}

} // namespace vantry
