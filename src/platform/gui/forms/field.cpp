#include "platform/gui/forms/field.h"

namespace vantry {
namespace {

void changeText(FormItem& field, Focus& focus, const EventRecord& event) {
    std::string& text = field.text;
    if (focus.wholeText) {
        text.clear();
        focus.caret = 0;
    }
    if (event.is(key::backspace) && focus.caret > 0) {
        text.erase(--focus.caret, 1);
    } else if (event.is(key::erase)) {
        text.erase(focus.caret, 1);
    } else if (event.isCharacter()) {
        if (countOf(text) >= field.maxLength) return beep();
        text.insert(focus.caret++, 1, static_cast<char>(event.key.value));
    }
    field.typed = text;
    focus.edited = true;
}

} // namespace

int fieldColumns(const FormItem& field) {
    return std::max((field.rect.width() - 2 * metrics::padding) / charWidth, 1);
}

int firstColumn(const FormItem& field, int caret) {
    return std::max(std::min(caret, countOf(field.text)) - fieldColumns(field), 0);
}

bool isFieldKey(const EventRecord& event) {
    if (event.isCharacter()) return (event.modifiers & (key::Ctrl | key::Alt)) == 0;
    return event.is(key::left) || event.is(key::right) || event.is(key::home) ||
           event.is(key::end) || event.is(key::backspace) || event.is(key::erase);
}

void editField(FormItem& field, Focus& focus, const EventRecord& event) {
    const int length = countOf(field.text);
    focus.caret = std::min(focus.caret, length);
    if (event.is(key::home))
        focus.caret = 0;
    else if (event.is(key::end))
        focus.caret = length;
    else if (event.is(key::left))
        focus.caret = std::max(focus.caret - 1, 0);
    else if (event.is(key::right))
        focus.caret = std::min(focus.caret + 1, length);
    else
        changeText(field, focus, event);
    focus.wholeText = false;
}

void placeCaret(const FormItem& field, Focus& focus, Point at) {
    const int column = (at.x - field.rect.x1 - metrics::padding + charWidth / 2) / charWidth;
    focus.caret = std::clamp(firstColumn(field, focus.caret) + column, 0, countOf(field.text));
    focus.wholeText = false;
}

} // namespace vantry
