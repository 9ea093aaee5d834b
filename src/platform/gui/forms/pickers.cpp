#include "platform/gui/forms/pickers.h"

#include "platform/gui/forms/boxes.h"
#include "platform/gui/forms/form_loop.h"
#include "platform/gui/forms/list.h"

namespace vantry {
namespace {
constexpr int rows = 7;
constexpr int markColumns = 3;
} // namespace

FormRecord makeListForm(std::string_view title, const std::vector<std::string>& entries,
                        const std::vector<std::string>& buttons) {
    using metrics::margin;
    int columns = countOf(title);
    for (const std::string& entry : entries)
        columns = std::max(columns, countOf(entry) + markColumns);

    FormRecord form;
    form.title = title;
    form.defaultItem = firstListButton;
    form.items.resize(firstListButton);
    form.items[0] = makeList({margin, metrics::titleHeight + margin}, rows, columns);
    form.items[0].entries = entries;
    form.size = {std::min(form.items[0].rect.x2 + margin, screenRect().width()),
                 form.items[0].rect.y2 + margin};
    addButtonRow(form, buttons);
    form.items[0].rect.x2 = form.size.width - margin;
    return form;
}

int pickOne(FormRecord& form, int& chosen) {
    selectListRow(form.edit(0), chosen);
    const int ended = runForm(form);
    chosen = form.selected(0);
    return ended;
}

int pickMany(FormRecord& form, std::string& marks) {
    form.edit(0).marks = marks;
    selectListRow(form.edit(0), 0);
    const int ended = runForm(form);
    marks = form.items[0].marks;
    return ended;
}

} // namespace vantry
