#pragma once

#include "platform/gui/events.h"
#include "platform/gui/forms/form.h"

namespace vantry {

inline bool isEditable(const FormItem& item) {
    return item.control == Control::Field && item.has(flag::editable);
}

/// How many characters the field has room to show.
int fieldColumns(const FormItem& field);

/// The first character shown, so that the caret is in view.
int firstColumn(const FormItem& field, int caret);

/// Whether the key is one that types or moves the caret.
bool isFieldKey(const EventRecord& event);

void editField(FormItem& field, Focus& focus, const EventRecord& event);

/// Puts the caret where the field was pressed.
void placeCaret(const FormItem& field, Focus& focus, Point at);

} // namespace vantry
