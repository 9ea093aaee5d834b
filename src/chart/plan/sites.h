#pragma once

#include "chart/plan/plan_list.h"
#include "core/records/survey_records.h"

namespace vantry {

/// The whole list, for those that go through all of it.
PlanList<SiteRec>& samplingSites();

/// Reads "sites.dat", but only while there are no sites.
void loadSites();
bool saveSites(WriteFailure onFailure = WriteFailure::ShowsBox);

void addSiteItem(const SiteRec& site);
/// False when the site is not in the list.
bool deleteSiteItem(const SiteRec* site);
/// The last one added; null when there are no sites.
SiteRec* lastSiteItem();
/// Reads "sites.dat" first while there are no sites.
int countSites();
/// Null when there is no site at that position.
SiteRec* getSiteByIndex(int position);
/// The first of that exact name; null when there is none.
SiteRec* findSiteByName(std::string_view name);

/// Deletes the sites marked '+' and saves the rest.
void deleteMarkedSites(std::string_view marks);
/// Copies between the display flags of the sites that dialogs see and their marks.
int syncSiteMarks(std::string& marks, MarkDirection direction);
/// The names of the sites that dialogs see.
std::vector<std::string> buildSiteList();

const char* sampleTypeName(int type);

/// The first site of the list with the same name and sample type; null when there is none.
SiteRec* findCurrentSite(const SiteRec& site);

/// For the listing of all sites.
std::string writeSiteText(const SiteRec& site);

/// For the event log and the printer.
std::string dumpSite(const SiteRec& site);
std::string dumpVideoStill(const VideoStill& still);

} // namespace vantry
