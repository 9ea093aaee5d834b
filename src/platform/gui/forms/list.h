#pragma once

#include "platform/gui/events.h"
#include "platform/gui/forms/form.h"

namespace vantry {

/// A list for a form built in code, with room for so many rows and characters.
FormItem makeList(Point corner, int rows, int columns);

int listRows(const FormItem& list);

/// Empty when all entries fit.
Rect listScrollBar(const FormItem& list);
int listPercent(const FormItem& list);

/// The place of the row that shows an entry.
Rect listRowRect(const FormItem& list, int entry);
std::optional<int> listEntryAt(const FormItem& list, Point at);

/// Selects the entry, or the nearest there is, and scrolls it into view.
void selectListRow(FormItem& list, int entry);

/// Moves the view and leaves the selection.
void scrollList(FormItem& list, Scroll scroll);

/// The entry that a key moves the selection of a list or a choice to; nothing for other keys.
std::optional<int> entryAfterKey(const FormItem& list, const EventRecord& event);

} // namespace vantry
