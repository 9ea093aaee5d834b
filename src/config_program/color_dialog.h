#pragma once

#include "platform/gui/forms/form.h"

// The colours that both programs show their screens in.
namespace vantry {

/// Edits the foreground colour when that is the entry's text, and the background otherwise.
/// Answers its ending item.
int colorDialog(const FormItem& menuItem);

} // namespace vantry
