#pragma once

#include "chart/plan/plan_list.h"
#include "core/records/survey_records.h"

namespace vantry {

PlanList<SiteRec>& samplingSites();

inline void loadSites() {
    samplingSites().load();
}

const char* sampleTypeName(int type);

/// The first site of the list with the same name and sample type; null when there is none.
SiteRec* findCurrentSite(const SiteRec& site);

/// For the listing of all sites.
std::string writeSiteText(const SiteRec& site);

/// For the event log and the printer.
std::string dumpSite(const SiteRec& site);
std::string dumpVideoStill(const VideoStill& still);

} // namespace vantry
