/*
 * Shows a list with buttons and loops until the operator settles on an answer or gives up.
 * pickOneDialog answers an index into the entries, and pickManyDialog a string with one mark for
 * each entry. Both keep the choice in a local variable between passes, so buttons such as Default,
 * All and None can change it and show the list again.
 */
#include "dialogs/list_dialogs.h"

#include "platform/gui/forms/form_loop.h"
#include "platform/gui/forms/pickers.h"

namespace vantry {

std::optional<int> pickOneDialog(std::string_view title, const std::vector<std::string>& entries,
                                 const PickOptions& options) {
    std::vector<std::string> buttons{"Okay", "Cancel"};
    if (options.fourButtons) buttons = {"Okay", "Default", "Cancel", "Help"};
    FormRecord form = makeListForm(title, entries, buttons);
    const OpenForm shown(form, options.position);

    // A start outside the entries falls back to 0, even for an empty list, so callers should offer
    // at least one entry.
    const int start = options.start >= 0 && options.start < countOf(entries) ? options.start : 0;
    for (int chosen = start;;) {
        const int ended = pickOne(form, chosen);
        // Buttons are told apart by text, because "Cancel" is second of two but third of four.
        // Endings below firstListButton have no button text and match none of the names.
        const std::string pressed = ended < firstListButton ? "" : form.text(ended);
        if (pressed == "Okay") return chosen;
        if (pressed == "Cancel" || (ended == escaped && options.escapeCancels)) return std::nullopt;
        // Help, Default without defaultGoesBack, and Esc without escapeCancels change nothing, and
        // the list runs again.
        if (pressed == "Default" && options.defaultGoesBack) chosen = start;
    }
}

std::optional<std::string> pickManyDialog(std::string_view title,
                                          const std::vector<std::string>& entries,
                                          std::string marks, Point position) {
    // Must follow the order of the buttons given to makeListForm. Cancel needs no name, as it
    // falls under the endings that answer nothing.
    enum Item { Okay = firstListButton, All, None };
    FormRecord form = makeListForm(title, entries, {"Okay", "All", "None", "Cancel"});
    const OpenForm shown(form, position);
    // Brings the marks to one for each entry: missing ones are added unmarked, and surplus ones
    // are cut.
    marks.resize(entries.size(), markOf(false));
    for (;;) {
        const int ended = pickMany(form, marks);
        if (ended == Okay) return marks;
        if (ended != All && ended != None) return std::nullopt;
        marks.assign(entries.size(), markOf(ended == All));
    }
}

} // namespace vantry
