#pragma once

#include "platform/gui/forms/form.h"

// The menu commands that choose what the chart and the side panel show.
namespace vantry {

// Each answers the item that ended its form.
int displayTypeForm(const FormItem& menuItem);
int sidePanelForm(const FormItem& menuItem);
int displayMiscForm(const FormItem& menuItem);
int filterForm(const FormItem& menuItem);

// Each answers 0 when a file was chosen.
int selectShipFile(const FormItem& menuItem);
int selectCoastlineFile(const FormItem& menuItem);

} // namespace vantry
