#pragma once

#include "platform/gui/forms/form.h"

// The menu commands for survey lines and sampling sites.
namespace vantry {

/// What the chosen record of a pick-one list is for.
enum class PickMode { Edit, Steer };
/// What the marked records of a pick-many list are for.
enum class SelectMode { Delete, Display };

int enterNewLine(const FormItem& menuItem);
int editLine(const FormItem& menuItem);
int selectSteeringLine(const FormItem& menuItem);
int selectLinesForDeletion(const FormItem& menuItem);
int selectLinesForDisplay(const FormItem& menuItem);
int printLineList(const FormItem& menuItem);

/// Answers the chosen position, or `escaped`.
int pickLine(const FormItem& menuItem, std::string_view title, PickMode mode);
/// Answers 0, or `escaped`.
int selectLines(const FormItem& menuItem, std::string_view title, SelectMode mode);

int enterNewSite(const FormItem& menuItem);
int editSite(const FormItem& menuItem);
int selectSteeringSite(const FormItem& menuItem);
int selectSitesForDeletion(const FormItem& menuItem);
int selectSitesForDisplay(const FormItem& menuItem);
int printSiteList(const FormItem& menuItem);

/// Answers the chosen position, or `escaped`.
int pickSite(const FormItem& menuItem, std::string_view title, PickMode mode);
/// Answers 0, or `escaped`.
int selectSites(const FormItem& menuItem, std::string_view title, SelectMode mode);

} // namespace vantry
