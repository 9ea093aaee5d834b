#pragma once

#include "platform/gui/forms/form.h"

namespace vantry {

/// A coordinate of -1 centres a form along that axis.
constexpr Point centered{-1, -1};

/// Shows a form for as long as it lives, with its top-left corner as near the position as the
/// screen allows.
class OpenForm {
public:
    OpenForm(FormRecord& shown, Point position, Level level = Level::Dialog);
    ~OpenForm();
    OpenForm(const OpenForm&) = delete;
    OpenForm& operator=(const OpenForm&) = delete;

private:
    FormRecord& form;
};

/// The forms on the screen, in the order in which they were opened.
const std::vector<const FormRecord*>& openForms();

} // namespace vantry
