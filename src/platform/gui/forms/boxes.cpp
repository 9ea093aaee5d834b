#include "platform/gui/forms/boxes.h"

#include "platform/gui/forms/form_loop.h"
#include "platform/gui/forms/painting.h"

namespace vantry {
namespace {

using metrics::margin;

constexpr int boxMargin = 2 * margin;
constexpr int gaugeWidth = 200;

std::vector<std::string> wrapped(std::string_view text, size_t columns) {
    std::vector<std::string> rows;
    for (std::string line : splitLines(text)) {
        while (line.size() > columns) {
            const size_t length = std::min(line.rfind(' ', columns - 1), columns - 1) + 1;
            rows.push_back(line.substr(0, length));
            line.erase(0, length);
        }
        rows.push_back(line);
    }
    while (!rows.empty() && rows.back().find_first_not_of(' ') == std::string::npos)
        rows.pop_back();
    return rows;
}

FormRecord textBox(std::string_view title, std::string_view text) {
    const Rect room = screenRect().inset(boxMargin);
    FormRecord box;
    box.title = title;
    int width = 0;
    for (const std::string& line : splitLines(title))
        width = std::max(width, boldFont.widthOf(line));

    Point at{boxMargin, titleBarHeight(title) + margin};
    for (const std::string& row : wrapped(text, room.width() / charWidth)) {
        if (at.y + lineHeight + metrics::controlHeight > room.y2) break;
        box.labels.push_back({at, row});
        width = std::max(width, regularFont.widthOf(row));
        at.y += lineHeight;
    }
    box.size = {std::min(width, room.width()) + 2 * boxMargin, at.y + margin};
    return box;
}

int runBox(FormRecord box, const std::vector<std::string>& buttons, Point position) {
    addButtonRow(box, buttons);
    const OpenForm shown(box, position);
    return runForm(box);
}

FormRecord progressForm(std::string_view text) {
    FormRecord box = textBox("", text);
    FormItem& gauge = box.items.emplace_back();
    gauge.control = Control::Gauge;
    gauge.rect = makeRect({boxMargin, box.size.height}, {gaugeWidth, metrics::controlHeight});
    box.size = {std::max(box.size.width, gauge.rect.x2 + 5 * charWidth + boxMargin),
                gauge.rect.y2 + margin};
    return box;
}

} // namespace

void messageBox(std::string_view title, std::string_view text, Point position) {
    runBox(textBox(title, text), {" Okay "}, position);
}

bool questionBox(std::string_view title, std::string_view text) {
    return runBox(textBox(title, text), {" Okay ", " Cancel "}, centered) == 0;
}

WorkingBox::WorkingBox(std::string_view text) : form(textBox("", text)), shown(form, centered) {
    presentScreen();
}

ProgressBox::ProgressBox(std::string_view text, Point position)
    : form(progressForm(text)), shown(form, position) {}

void ProgressBox::setProgress(int percent) {
    form.edit(0).percent = std::clamp(percent, 0, 100);
}

void addButtonRow(FormRecord& form, const std::vector<std::string>& texts) {
    int width = 0;
    for (const std::string& text : texts)
        width = std::max(width, metrics::buttonWidth(countOf(text)));
    const int rowWidth = countOf(texts) * (width + metrics::buttonGap) - metrics::buttonGap;
    form.size.width = std::max(form.size.width, rowWidth + 2 * margin);

    Rect place = makeRect({(form.size.width - rowWidth) / 2, form.size.height},
                          {width, metrics::controlHeight});
    for (const std::string& text : texts) {
        form.items.push_back(makeButton(text, place));
        place = place.moved({width + metrics::buttonGap, 0});
    }
    form.size.height = place.y2 + margin;
}

} // namespace vantry
