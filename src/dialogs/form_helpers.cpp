/*
 * Loads form files and checks that they have as many items as the caller will use; loadFormFile
 * adds a message box to the silent check of readFormWith.
 */
#include "dialogs/form_helpers.h"

#include "core/records/record_file.h"
#include "platform/gui/resource_reader.h"

namespace vantry {

std::unique_ptr<FormRecord> loadFormFile(std::string_view path, int itemCount) {
    auto form = readFormWith(path, itemCount);
    if (!form)
        messageBox(shortName,
                   "Unable to load form file - " + std::string(path) + reasonNote(resourceCause()));
    return form;
}

std::unique_ptr<FormRecord> readFormWith(std::string_view path, int itemCount) {
    auto form = readFormFile(path);
    // Callers address items by fixed numbers below itemCount, so a shorter form would be read past
    // its end. Extra items do no harm.
    if (form && countOf(form->items) < itemCount) form.reset();
    return form;
}

} // namespace vantry
