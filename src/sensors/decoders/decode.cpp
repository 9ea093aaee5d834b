/*
 * Turns the text line held by a port into a navigation record. The port's kind selects one parser,
 * which fills a copy of the port's record; the copy replaces the record only when the parser
 * accepts the line.
 */
#include "sensors/decoders/decode.h"

#include "core/records/far_data.h"
#include "core/system/messages.h"
#include "core/text/calendar.h"
#include "sensors/decoders/heading_and_depth.h"
#include "sensors/decoders/ranges.h"
#include "sensors/decoders/receivers.h"
#include "sensors/decoders/towed_body.h"
#include "sensors/decoders/tsip.h"

namespace vantry {
namespace {

/// True when the decoder took the line.
bool decode(int sensor, const std::string& line, NAV& nav) {
    switch (sensor) {
    case kind::Magnavox: return parse_magnavox(line, nav);
    case kind::Ashtech: return parse_ashtech(line, nav);
    case kind::DelNorte: return parse_trispo(line, nav);
    case kind::Northstar: return parse_ns7000(line, nav);
    case kind::Trimble4000: return parse_trimble4000(line, nav);
    case kind::Trackpoint: return parse_trkpt(line, nav);
    case kind::KvhGyro: return parse_kvh(line, nav);
    case kind::GantleGyro: return parse_gantle(line, nav);
    case kind::NavTrak: return parse_navtrak(line, nav);
    case kind::DepthDigitizer: return parse_pdd(line, nav);
    // This parser gets the record alone, so the text in com.line plays no part in its result.
    case kind::Tsip: return parse_tsip(nav);
    default: return false;
    }
}

} // namespace

void decode_message(const COM& com) {
    printToScrollWindow(com.sensorType.str() + '\n');
    NAV* nav = get_nav(com.port);
    if (!nav) return;

    // The decoder works on a copy, so it may give up half-way.
    NAV decoded = *nav;
    if (!decode(com.kind, com.line.str(), decoded)) return;
    // Stamped only after the parser succeeds, so a refused line leaves the old id and time
    // standing. A replay selects records by this id and spaces them by tim.
    decoded.id = static_cast<uint8_t>(com.kind);
    decoded.tim = timeNow();
    *nav = decoded;
    noteFilled(com.port);
}

} // namespace vantry
