/*
 * Keeps one offset per sensor kind, backed by a file, and the vessel reference point that the
 * latest valid fix gives. A fix is moved by its sensor's offset to that point, and the way out to
 * another sensor starts there, so a fix has to be applied first. Both moves turn the offset by the
 * heading.
 */
#include "sensors/positioning/offsets.h"

#include "core/geodesy/geodesic.h"
#include "core/navigation/fix.h"
#include "core/records/record_file.h"
#include "core/records/sensor_kinds.h"
#include "platform/host/process.h"

#include <array>

namespace vantry {
namespace {

std::array<Offset, kind::Count> offsets{};
DataFile file;
Position vrp;

std::optional<Position> displaced(Position from, int kind) {
    // A number that is no kind gets a zero offset, so the position stays where it was.
    const Offset offset = getOffset(kind) ? *getOffset(kind) : Offset{};
    return geodeticDirect(from, offset.dist, addAngles(headingForOffsets(), offset.bearing));
}

} // namespace

bool readOffsets(std::string_view path) {
    const Status result = file.load(path, offsets, sizeof(Offset));
    if (result == status::CannotOpen) reportCannotOpen(path, file.failure());
    if (result == status::ShortRead) print(freadFailed);
    return result == status::Ok;
}

bool writeOffsets(std::string_view path) {
    return file.save(path, bytesOf(offsets));
}

Offset* getOffset(int kind) {
    return kind >= 0 && kind < kind::Count ? &offsets[kind] : nullptr;
}

void offsetPolar(Offset& offset) {
    offset.dist = std::hypot(offset.x, offset.y);
    // With x first the angle runs clockwise from the y axis: x 3 and y 4 give 5 at 36.9 degrees, x
    // 5 and y 0 give 90.
    offset.bearing = offset.dist == 0 ? 0 : std::atan2(offset.x, offset.y);
}

Status applyOffset(const NAV& nav) {
    if (const Status result = checkFix(&nav); result != status::Ok) return result;
    const auto moved = displaced(positionOf(nav), nav.id);
    // When the move fails, the previous point is kept.
    if (moved) vrp = *moved;
    return moved ? status::Ok : status::NoPosition;
}

Position getVrpPosition() {
    return vrp;
}

std::optional<Position> sensorFromVrp(int kind) {
    return displaced(vrp, kind);
}

} // namespace vantry
