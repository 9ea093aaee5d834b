#include "platform/gui/dragging.h"

#include "platform/gui/events.h"

#include <array>

namespace vantry {
namespace {

constexpr int smallestWindow = 32;
constexpr int keyStep = 16;
constexpr int crossArm = 6;

/// An outline above everything else, made of four thin layers so that it harms nothing below.
class RubberBand {
public:
    void show(const Rect& r) {
        const std::array<Rect, 4> places{
            Rect{r.x1, r.y1, r.x2, r.y1}, Rect{r.x1, r.y2, r.x2 + 1, r.y2},
            Rect{r.x1, r.y1, r.x1, r.y2}, Rect{r.x2, r.y1, r.x2, r.y2}};
        if (std::exchange(shown, r) == r) return;
        for (size_t i = 0; i < sides.size(); ++i) sides[i].emplace(Level::Dialog, places[i], paint);
    }

private:
    static void paint(Surface& surface) {
        Canvas canvas(surface);
        canvas.setDashStyle(3);
        canvas.frameRect(surface.bounds());
    }

    std::optional<Rect> shown;
    std::array<std::optional<Layer>, 4> sides;
};

Point stepOf(const EventRecord& event) {
    return {keyStep * (event.is(key::right) - event.is(key::left)),
            keyStep * (event.is(key::down) - event.is(key::up))};
}

} // namespace

void trackPointer(const std::function<void(Point)>& follow) {
    follow(pointerPosition());
    while (buttonHeld()) {
        runPass();
        follow(pointerPosition());
    }
}

void dragWindow(Window& window, Point grip) {
    const Rect start = window.rect();
    trackPointer([&](Point at) { window.setRect(start.moved(at - grip)); });
}

void resizeWindow(Window& window, Point grip) {
    const Rect start = window.rect();
    trackPointer([&](Point at) {
        const Rect stretched{start.x1, start.y1,
                             std::max(start.x2 + at.x - grip.x, start.x1 + smallestWindow),
                             std::max(start.y2 + at.y - grip.y, start.y1 + smallestWindow)};
        window.setRect(intersection(stretched, screenRect()));
    });
}

std::optional<Rect> dragRect(const Rect& limits) {
    RubberBand band;
    std::optional<Point> anchor;
    Point pointer = pointerPosition();
    Point corner = pointInRect(pointer, limits) ? pointer : limits.center();
    for (;;) {
        corner = keptInside(makeRect(corner, {1, 1}), limits).topLeft();
        band.show(anchor ? orderRect(*anchor, corner) : makeRect(corner, {}).inset(-crossArm));

        const auto event = takeEvent();
        if (pointerPosition() != pointer) corner = pointer = pointerPosition();
        if (!event) continue;
        if (event->is(key::escape) || (event->isPress() && !pointInRect(event->at, limits)))
            return std::nullopt;
        corner = event->isPress() ? event->at : corner + stepOf(*event);
        if (!event->isPress() && !event->is(key::enter)) continue;
        if (anchor) return orderRect(*anchor, corner);
        anchor = corner;
    }
}

} // namespace vantry
