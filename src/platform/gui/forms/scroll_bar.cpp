#include "platform/gui/forms/scroll_bar.h"

#include "platform/gui/dragging.h"
#include "platform/host/clock.h"

namespace vantry {
namespace {

constexpr int piece = metrics::scrollBarWidth;
constexpr int64_t repeatDelayMs = host::ticksToMs(6);
constexpr int64_t repeatIntervalMs = host::ticksToMs(1);

int travelOf(const Rect& bar) {
    return std::max(std::max(bar.width(), bar.height()) - 3 * piece, 1);
}

void repeatWhileHeld(const Rect& arrow, const std::function<void()>& step) {
    step();
    int64_t nextAt = host::monotonicMs() + repeatDelayMs;
    trackPointer([&](Point at) {
        if (!pointInRect(at, arrow) || host::monotonicMs() < nextAt) return;
        nextAt = host::monotonicMs() + repeatIntervalMs;
        step();
    });
}

} // namespace

ScrollBarParts scrollBarParts(const Rect& bar, int percent) {
    const bool vertical = bar.height() > bar.width();
    const auto pieceAt = [&](int offset) {
        return makeRect(bar.topLeft() + (vertical ? Point{0, offset} : Point{offset, 0}),
                        {piece, piece});
    };
    const int travel = travelOf(bar);
    return {vertical, pieceAt(0), pieceAt(travel + 2 * piece),
            pieceAt(piece + travel * std::clamp(percent, 0, 100) / 100)};
}

void workScrollBar(const Rect& bar, Point press, const std::function<void(Scroll)>& scroll) {
    const ScrollBarParts parts = scrollBarParts(bar, 0);
    if (pointInRect(press, parts.back))
        return repeatWhileHeld(parts.back, [&] { scroll({.lines = -1}); });
    if (pointInRect(press, parts.forward))
        return repeatWhileHeld(parts.forward, [&] { scroll({.lines = 1}); });
    trackPointer([&](Point at) {
        const Point offset = at - parts.thumb.center();
        const int along = parts.vertical ? offset.y : offset.x;
        scroll({.percent = std::clamp(100 * along / travelOf(bar), 0, 100)});
    });
}

} // namespace vantry
