#pragma once

#include "platform/gui/forms/open_form.h"

namespace vantry {

/// What a pass answers when Esc ended it.
constexpr int escaped = -1;

/// Lets the operator work an open form. Answers the index of the item that ended the pass.
int runForm(FormRecord& form);

/// Runs the form again and again until one of these ends it.
int runUntil(FormRecord& form, std::initializer_list<int> endings);

/// Called with a field that the operator has edited and left; it may rewrite the field's text.
using FieldHook = std::function<void(FormItem& field)>;
void setFieldHook(FieldHook hook);

} // namespace vantry
