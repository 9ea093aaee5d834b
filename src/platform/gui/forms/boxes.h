#pragma once

#include "platform/gui/forms/open_form.h"

// Boxes are as large as their text, which is split at its newlines and wrapped to the screen.
namespace vantry {

void messageBox(std::string_view title, std::string_view text, Point position = centered);

/// True for " Okay "; false for " Cancel " and Esc.
bool questionBox(std::string_view title, std::string_view text);

/// A note that stands on the screen while the program works.
class WorkingBox {
public:
    explicit WorkingBox(std::string_view text);

private:
    FormRecord form;
    OpenForm shown;
};

class ProgressBox {
public:
    explicit ProgressBox(std::string_view text, Point position = centered);

    void setProgress(int percent);

private:
    FormRecord form;
    OpenForm shown;
};

/// Adds a centred row of buttons at the foot of a form built in code, which grows to hold it.
void addButtonRow(FormRecord& form, const std::vector<std::string>& texts);

} // namespace vantry
