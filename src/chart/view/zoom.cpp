/*
 * Lets the operator choose what the chart shows: a scale from a list, a marked rectangle or a new
 * centre. The two that use the pointer turn screen points into positions through the view then in
 * force, and pass the outcome to applyScale and setViewCenter.
 */
#include "chart/view/zoom.h"

#include "chart/view/chart_window.h"
#include "chart/view/view.h"
#include "core/geodesy/geodesic.h"
#include "dialogs/form_helpers.h"
#include "platform/gui/dragging.h"
#include "platform/gui/events.h"
#include "platform/host/clock.h"

namespace vantry {
namespace {

std::optional<Position> positionUnder(Point onScreen) {
    return screenToLatLon(toChart(onScreen));
}

} // namespace

int pickScale(const FormItem& menuItem) {
    enum Item { Okay, Cancel, Scales, ItemCount };
    auto form = loadFormFile("pickScal.frf", ItemCount);
    if (!form) return 0;

    form->select(Scales, findListString(format("%d", getView().scale), form->items[Scales]));
    const OpenForm shown(*form, over(menuItem) - Point{100, 0});
    const int ended = runUntil(*form, {Okay, Cancel});
    if (ended == Okay) applyScale(leadingInt(form->selectedText(Scales)));
    return ended;
}

int zoomToRect(const FormItem& /*menuItem*/) {
    if (!graphWn) return 0;
    const StatusPrompt prompt(" Draw a RECT, ESC to Abort ");
    const auto marked = dragRect(graphWnRect());
    if (!marked) return 0;

    // All three positions must be taken before applyScale runs, because it changes the resolution
    // that they are worked out with.
    const auto first = positionUnder(marked->topLeft());
    const auto second = positionUnder({marked->x2, marked->y2});
    const auto middle = positionUnder(marked->center());
    const auto diagonal = first && second ? arclen(*first, *second) : std::nullopt;
    // Without a datum arclen answers nothing, which ends here just as an empty rectangle does.
    if (marked->empty() || !diagonal || !middle) {
        beep();
        return status::EmptyRectangle;
    }
    // The diagonal becomes the new scale, so a rectangle of 300 by 400 metres gives 500 and fits
    // whole.
    applyScale(diagonal->distance);
    setViewCenter(*middle);
    return 1;
}

int clickCenter(const FormItem& /*menuItem*/) {
    constexpr int64_t patienceMs = 10000;
    if (!graphWn) return 0;
    const StatusPrompt prompt(" Click on desired screen center");
    const int64_t deadline = host::monotonicMs() + patienceMs;
    while (!eventPending()) {
        if (host::monotonicMs() >= deadline) return 0;
        runPass();
    }
    // Where the pointer's place has no position the centre stays, and the answer is still 1.
    if (const auto center = positionUnder(pointerPosition())) setViewCenter(*center);
    return 1;
}

} // namespace vantry
