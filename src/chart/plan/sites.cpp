/*
 * Keeps the one list of sampling sites, with functions that load, save, change and search it and
 * turn its records into text. They share the list that samplingSites() owns. countSites() and
 * findCurrentSite() load the file themselves when the list is empty; the other lookups see only
 * what is already in memory, so loadSites() must come before them.
 */
#include "chart/plan/sites.h"

#include "core/text/formatting.h"

#include <array>

namespace vantry {

PlanList<SiteRec>& samplingSites() {
    static PlanList<SiteRec> sites("sites.dat", "sites", "site");
    return sites;
}

void loadSites() {
    samplingSites().load(addSiteItem);
}

bool saveSites(WriteFailure onFailure) {
    return samplingSites().save(onFailure);
}

void addSiteItem(const SiteRec& site) {
    samplingSites().add(site);
}

bool deleteSiteItem(const SiteRec* site) {
    return samplingSites().remove(site);
}

SiteRec* lastSiteItem() {
    return samplingSites().last();
}

int countSites() {
    // Lets a loop bounded by this count call getSiteByIndex(), which does not load, without a
    // separate loadSites().
    loadSites();
    return samplingSites().count();
}

SiteRec* getSiteByIndex(int position) {
    return samplingSites().at(position);
}

SiteRec* findSiteByName(std::string_view name) {
    return samplingSites().findByName(name);
}

void deleteMarkedSites(std::string_view marks) {
    // Removes from the highest marked position down, then saves what is left, even if no mark was
    // '+'.
    samplingSites().removeMarked(marks, deleteSiteItem);
    saveSites();
}

int syncSiteMarks(std::string& marks, MarkDirection direction) {
    return samplingSites().syncMarks(marks, direction);
}

std::vector<std::string> buildSiteList() {
    return samplingSites().names();
}

const char* sampleTypeName(int type) {
    constexpr std::array names{"Box Core",  "Gravity Core", "VibraCore",    "Piston Core",
                               "Dredge",    "Camera Run",   "Water Sample", "Ice Sample",
                               "Dart Core", "Misc Sample"};
    // Type 3 gives "Piston Core", while -1 and 10 give "Unknown". The texts are literals, so the
    // pointer stays valid after the call.
    return type >= 0 && type < countOf(names) ? names[type] : "Unknown";
}

SiteRec* findCurrentSite(const SiteRec& site) {
    loadSites();
    // Iterates by reference, so the address returned is that of the list's own record: the video
    // code writes a still through it and then calls saveSites().
    for (SiteRec& listed : samplingSites().records)
        if (listed.name == site.name && listed.sampleType == site.sampleType) return &listed;
    return nullptr;
}

std::string writeSiteText(const SiteRec& site) {
    const PositionText at = formatPosition(positionOf(site));
    return format("    Name: %s\nPosition: %-18s %-18s\n   Depth: %.1lf\n    Type: %s\n\n",
                  site.name.str().c_str(), at.lat.c_str(), at.lon.c_str(), site.depth,
                  sampleTypeName(site.sampleType));
}

std::string dumpSite(const SiteRec& site) {
    const PositionText at = formatPosition(positionOf(site));
    // Shows the type as its number, where writeSiteText() gives its name, and ends with the
    // still's fields.
    return format("   Name : %s\n   Site : %s %s\nDisplay : %d\n   Type : %d\n",
                  site.name.str().c_str(), at.lat.c_str(), at.lon.c_str(), site.display,
                  site.sampleType) +
           dumpVideoStill(site.still);
}

std::string dumpVideoStill(const VideoStill& still) {
    return format(" fileName %s\n x1 %3d\n y1 %3d\n x2 %3d\n y2 %3d\nimageType %3d\n",
                  still.fileName.str().c_str(), still.x1, still.y1, still.x2, still.y2,
                  still.imageType);
}

} // namespace vantry
