#pragma once

#include "core/system/messages.h"
#include "core/text/numbers.h"
#include "platform/gui/forms/boxes.h"
#include "platform/gui/forms/form_loop.h"

namespace vantry {

/// Null, after a box that says so, when the file cannot be read or has fewer items than the
/// caller is going to use.
std::unique_ptr<FormRecord> loadFormFile(std::string_view path, int itemCount);

/// The same check, for the callers that have a box of their own.
std::unique_ptr<FormRecord> readFormWith(std::string_view path, int itemCount);

// Where a dialog opens, measured from the menu entry that called it.
inline Point over(const FormItem& menuItem) {
    return menuItem.rect.topLeft();
}
inline Point below(const FormItem& menuItem) {
    return {menuItem.rect.x1, menuItem.rect.y2};
}
inline Point leftEdgeAt(const FormItem& menuItem) {
    return {10, menuItem.rect.y1};
}
inline Point leftEdgeBelow(const FormItem& menuItem) {
    return {10, menuItem.rect.y2};
}

/// Where the file dialog, the drive picker and the text viewer open.
constexpr Point upperLeft{1, 32};

} // namespace vantry
