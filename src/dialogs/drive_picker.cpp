/*
 * Offers the drives as a form of buttons built at run time, and reports critical errors left by
 * disk access. The form has one button for each drive in the host settings, so its size follows
 * from their number. Callers clear the pending error before they touch a disk and call
 * reportCriticalError afterwards.
 */
#include "dialogs/drive_picker.h"

#include "core/system/critical_error.h"
#include "dialogs/form_helpers.h"
#include "platform/host/files/drives.h"
#include "platform/host/settings.h"

namespace vantry {

std::vector<std::string> listDrives() {
    std::vector<std::string> texts;
    for (const auto& [drive, folder] : host::settings().drives) texts.push_back(driveText(drive));
    return texts;
}

int selectDrive(std::string_view current) {
    using namespace metrics;
    constexpr int perRow = 10;
    constexpr Size button{5 * charWidth, controlHeight};
    FormRecord form;
    form.title = "Select Disk Drive";
    form.size.width = boldFont.widthOf(form.title) + 2 * margin;
    for (const std::string& text : listDrives()) {
        // Taken before the push, so it is the index that the new button will have. With ten in a
        // row, index 12 stands in column 2 of row 1.
        const int index = countOf(form.items);
        const Rect place =
            makeRect({margin + index % perRow * (button.width + buttonGap),
                      titleHeight + margin + index / perRow * (button.height + buttonGap)},
                     button);
        form.items.push_back(makeButton(text, place));
        // The width keeps the widest row or the title, while the height follows the latest button,
        // which is in the lowest row so far.
        form.size = {std::max(form.size.width, place.x2 + margin), place.y2 + margin};
        if (!equalsIgnoringCase(text, current)) continue;
        form.setChecked(index, true);
        form.focus.item = index;
    }

    const OpenForm shown(form, upperLeft);
    const int ended = runForm(form);
    // The first letter of the pressed button gives the number: "C:" answers 2.
    return ended == escaped ? host::currentDrive : form.text(ended)[0] - 'A';
}

bool reportCriticalError() {
    const auto error = pendingCriticalError();
    if (!error) return false;
    messageBox(shortName,
               error->dosErrorCode == static_cast<int>(host::CriticalError::NotReady)
                   ? format("Disk Drive %c: Not Ready", 'A' + error->errorDrive)
                   : format("Unknown Critical Error \nDOS Error Code %d", error->dosErrorCode));
    // Cleared only after the box has been built from the error's details.
    clearCriticalError();
    return true;
}

} // namespace vantry
