#pragma once

#include "platform/gui/forms/form.h"

namespace vantry {

/// The log drive, the two logs' switches and the ASCII interval. Answers its ending item.
int logDataSettings(const FormItem& menuItem);

/// Closes the logs while the operator changes the disk in drive A: or B:.
int changeDiskette(const FormItem& menuItem);

/// A line of the operator's for the event log, with the position at which it was begun.
int logbookEntry(const FormItem& menuItem);

} // namespace vantry
