#pragma once

#include "platform/graphics/canvas.h"
#include "platform/gui/forms/form.h"

namespace vantry {

/// The height of a title bar; a title may have several lines, or none.
int titleBarHeight(std::string_view title);

void paintForm(const FormRecord& form, Surface& surface);

/// Writes one of an item's texts from the left of an area, with its hot key underlined, and faintly
/// when the item is out of use.
void paintItemText(Canvas canvas, const Rect& area, const FormItem& item, std::string_view text);

enum class Direction { Up, Down, Left, Right };

/// A small solid triangle.
void paintArrow(Canvas& canvas, Point center, Direction direction);

} // namespace vantry
