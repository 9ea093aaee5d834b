#pragma once

#include "platform/gui/events.h"
#include "platform/gui/forms/form.h"

namespace vantry {

/// Sets the printer kit up for the configured model, on "LPT1" or a file.
bool openPrinter(const std::string& name);

/// Dumps the chart when the key is Ctrl+P. True when the key was used.
bool printScreen(const EventRecord& event);

/// The printer's model, the dump's scale and the timed printout.
int printerForm(const FormItem& menuItem);

} // namespace vantry
