#include "platform/gui/forms/form.h"

namespace vantry {

void FormRecord::redraw() const {
    if (layer) layer->invalidate();
}

FormItem& FormRecord::edit(int item) {
    redraw();
    return items.at(item);
}

void FormRecord::setTitle(std::string_view text) {
    title = text;
    redraw();
}

void FormRecord::setText(int item, std::string_view text) {
    FormItem& field = items.at(item);
    if (field.text != text) redraw();
    field.given = field.text = text;
    field.typed.reset();
    if (focus.item == item) focus = {item, countOf(text), true, false};
}

bool FormRecord::changed(int item) const {
    return entered(item) != items.at(item).given;
}

const std::string& FormRecord::entered(int item) const {
    const FormItem& field = items.at(item);
    return field.typed ? *field.typed : field.text;
}

void FormRecord::select(int item, int entry) {
    FormItem& list = edit(item);
    list.selected = entry >= 0 && entry < countOf(list.entries) ? entry : 0;
}

std::string FormRecord::selectedText(int item) const {
    const FormItem& list = items.at(item);
    return list.entries.empty() ? "" : list.entries.at(list.selected);
}

void setRadio(FormRecord& form, int group, int index) {
    int position = 0;
    for (FormItem& item : form.items)
        if (item.group == group) item.set(flag::checked, position++ == index);
    form.redraw();
}

int getRadio(const FormRecord& form, int group) {
    int position = 0;
    for (const FormItem& item : form.items) {
        if (item.group != group) continue;
        if (item.has(flag::checked)) return position;
        ++position;
    }
    return 0;
}

int findListString(std::string_view text, const FormItem& list) {
    const auto found = std::ranges::find(list.entries, text);
    return found == list.entries.end() ? 0 : static_cast<int>(found - list.entries.begin());
}

FormItem makeButton(std::string_view text, const Rect& rect) {
    FormItem button;
    button.control = Control::Button;
    button.flags = flag::active | flag::highlighted | flag::button;
    button.text = text;
    button.hotKey = text.at(text.find_first_not_of(' '));
    button.rect = rect;
    return button;
}

} // namespace vantry
