/*
 * Builds a text line from a fix and the last message of the port that find_com gives for its id.
 */
#include "sensors/outputs/hux_line.h"

#include "core/records/far_data.h"
#include "core/system/messages.h"
#include "core/text/formatting.h"
#include "core/text/strings.h"
#include "sensors/ports/polling.h"

namespace vantry {

std::optional<std::string> formatHUXLine(const NAV& nav) {
    constexpr size_t fishLineLength = 132;
    const COM* source = find_com(nav.id);
    if (!source) {
        printToScrollWindow("Null COM pointer");
        return std::nullopt;
    }
    const std::string prefix = ' ' + formatYearDayTime(nav.tim) + ' ' + formatDMSLat(nav.lat) +
                               ' ' + formatDMSLon(nav.lon) + ' ';
    const std::string message = cutAtNewline(lastMessage(*source));
    // From here on the id is compared with sensor kinds, so a record that matches neither kind
    // gets no line. The range line keeps its natural length; the fish line is padded with blanks.
    if (nav.id == kind::DelNorte) return prefix + message;
    if (nav.id == kind::Trackpoint && nav.fish.transponder_id == TrackpointTail::towedFish)
        return padBlanks(prefix + sensorTags[kind::Trackpoint] + ' ' + message, fishLineLength);
    return std::nullopt;
}

} // namespace vantry
