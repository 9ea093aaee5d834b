#pragma once

#include "platform/gui/events.h"

namespace vantry {

/// All the program's continuous work. It runs whatever dialog is open.
void idleProc(Point pointer);

/// The keys and pointer actions that work everywhere.
int eventProc(const EventRecord& event, const FormItem* item);

} // namespace vantry
