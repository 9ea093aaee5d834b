#include "platform/gui/forms/list.h"

namespace vantry {
namespace {

using metrics::listRowHeight;

int hiddenRows(const FormItem& list) {
    return std::max(countOf(list.entries) - listRows(list), 0);
}

int nearestEntry(const FormItem& list, int entry) {
    return std::max(std::min(entry, countOf(list.entries) - 1), 0);
}

} // namespace

FormItem makeList(Point corner, int rows, int columns) {
    FormItem list;
    list.control = Control::List;
    list.flags = flag::active | flag::highlighted;
    list.rect =
        makeRect(corner, {columns * charWidth + 2 * metrics::padding + metrics::scrollBarWidth,
                          rows * listRowHeight + 2});
    return list;
}

int listRows(const FormItem& list) {
    return std::max(list.rect.height() / listRowHeight, 1);
}

Rect listScrollBar(const FormItem& list) {
    Rect bar = list.rect;
    bar.x1 = bar.x2 - (hiddenRows(list) > 0 ? metrics::scrollBarWidth : 0);
    return bar;
}

int listPercent(const FormItem& list) {
    return 100 * list.firstShown / std::max(hiddenRows(list), 1);
}

Rect listRowRect(const FormItem& list, int entry) {
    const int top = list.rect.y1 + 1 + (entry - list.firstShown) * listRowHeight;
    return {list.rect.x1 + 1, top, listScrollBar(list).x1 - 1, top + listRowHeight};
}

std::optional<int> listEntryAt(const FormItem& list, Point at) {
    const int end = std::min(list.firstShown + listRows(list), countOf(list.entries));
    for (int entry = list.firstShown; entry < end; ++entry)
        if (pointInRect(at, listRowRect(list, entry))) return entry;
    return std::nullopt;
}

void selectListRow(FormItem& list, int entry) {
    list.selected = nearestEntry(list, entry);
    list.firstShown =
        std::clamp(list.firstShown, list.selected - listRows(list) + 1, list.selected);
    scrollList(list, {});
}

void scrollList(FormItem& list, Scroll scroll) {
    const int first = scroll.percent ? (hiddenRows(list) * *scroll.percent + 50) / 100
                                     : list.firstShown + scroll.lines;
    list.firstShown = std::clamp(first, 0, hiddenRows(list));
}

std::optional<int> entryAfterKey(const FormItem& list, const EventRecord& event) {
    if (event.is(key::up)) return nearestEntry(list, list.selected - 1);
    if (event.is(key::down)) return nearestEntry(list, list.selected + 1);
    if (event.is(key::pageUp)) return nearestEntry(list, list.selected - listRows(list));
    if (event.is(key::pageDown)) return nearestEntry(list, list.selected + listRows(list));
    if (event.is(key::home)) return 0;
    if (event.is(key::end)) return nearestEntry(list, countOf(list.entries));
    return std::nullopt;
}

} // namespace vantry
