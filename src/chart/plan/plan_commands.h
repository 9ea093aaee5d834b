#pragma once

#include "platform/gui/forms/form.h"

// The menu commands for survey lines and sampling sites.
namespace vantry {

int enterNewLine(const FormItem& menuItem);
int editLine(const FormItem& menuItem);
int selectSteeringLine(const FormItem& menuItem);
int selectLinesForDeletion(const FormItem& menuItem);
int selectLinesForDisplay(const FormItem& menuItem);
int printLineList(const FormItem& menuItem);

int enterNewSite(const FormItem& menuItem);
int editSite(const FormItem& menuItem);
int selectSteeringSite(const FormItem& menuItem);
int selectSitesForDeletion(const FormItem& menuItem);
int selectSitesForDisplay(const FormItem& menuItem);
int printSiteList(const FormItem& menuItem);

} // namespace vantry
