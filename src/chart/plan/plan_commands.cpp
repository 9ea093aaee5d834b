/*
 * Runs the menu commands that enter, edit, steer by, delete, display and list survey lines and
 * sampling sites. One template holds the dialog logic, and two tables of function pointers bind it
 * to the lists in lines.cpp and sites.cpp. A command first loads its list, then calls the
 * template, which changes list records through pointers or the steered record in the
 * configuration. The steered record is a copy, so an edit has to be carried over to it. The enter
 * and edit commands save afterwards, deletion saves within its own call, and a choice for display
 * stays in memory until a later save.
 */
#include "chart/plan/plan_commands.h"

#include "chart/panels/side_panel.h"
#include "chart/plan/entry_forms.h"
#include "chart/plan/lines.h"
#include "chart/plan/sites.h"
#include "core/records/far_data.h"
#include "core/system/event_log.h"
#include "dialogs/text_viewer.h"

namespace vantry {
namespace {

Point besideEntry(const FormItem& menuItem) {
    return below(menuItem) - Point{40, 0};
}

/// The dialogs, once for both kinds of record; the members are all that the kinds differ in.
template <class Rec>
struct Planner {
    // Used in titles and messages, with an "s" added for the plural: "Line" gives "No Lines in the
    // File." and "Line Entry Form".
    std::string noun;
    int (*count)();
    // Points into the list itself, so changes made through it are changes to the list. Adding or
    // deleting records can make the pointer stale.
    Rec* (*getByIndex)(int position);
    Rec* (*lastItem)();
    void (*addItem)(const Rec& record);
    std::vector<std::string> (*buildList)();
    int (*syncMarks)(std::string& marks, MarkDirection direction);
    void (*deleteMarked)(std::string_view marks);
    // Refers to the copy kept in the configuration, not to a record of the list.
    Rec& (*steered)();
    std::optional<Rec> (*entryForm)(const Rec&, std::string_view title, Point position);
    std::string (*dump)(const Rec&);
    std::string (*listingOf)(const Rec&);
    Point (*pickerPosition)(const FormItem&);
    // Position counted from 0 and handed to the next pick dialog as its start. Edit and Steer
    // share it, and an escaped dialog leaves it alone.
    int lastChoice = 0;

    /// Says so in a box when there are none.
    std::vector<std::string> offered() const {
        std::vector<std::string> names = buildList();
        if (names.empty()) messageBox(shortName, "No " + noun + "s in the File.");
        return names;
    }

    int pick(const FormItem& menuItem, std::string_view title, PickMode mode) {
        // The names follow the list from position 0, so the index chosen among them is also the
        // record's position for getByIndex.
        const std::vector<std::string> names = offered();
        if (names.empty()) return escaped;
        const auto chosen = pickOneDialog(
            title, names,
            {.position = pickerPosition(menuItem), .start = lastChoice, .fourButtons = true});
        if (!chosen) return escaped;
        lastChoice = *chosen;
        needRedraw = true;
        Rec& record = *getByIndex(lastChoice);
        if (mode == PickMode::Edit) edit(record, menuItem);
        if (mode == PickMode::Steer) steer(record);
        return lastChoice;
    }

    int select(const FormItem& menuItem, std::string_view title, SelectMode mode) const {
        const std::vector<std::string> names = offered();
        if (names.empty()) return escaped;
        // Stays empty for a deletion, so only a choice for display opens with the current flags as
        // marks.
        std::string marks;
        if (mode == SelectMode::Display) syncMarks(marks, MarkDirection::FromDisplay);
        auto chosen = pickManyDialog(title, names, marks, besideEntry(menuItem));
        if (!chosen) return escaped;
        needRedraw = true;
        // Deleting also saves the list, whereas the display flags below change only in memory.
        if (mode == SelectMode::Delete) deleteMarked(*chosen);
        if (mode == SelectMode::Display) syncMarks(*chosen, MarkDirection::ToDisplay);
        return 0;
    }

    /// A new record starts as a copy of the last.
    int enter(const FormItem& menuItem) const {
        // These defaults and the name "New" serve only an empty list; otherwise the last record
        // replaces all of it, name included.
        Rec start{};
        start.name.assign("New");
        if (const Rec* last = lastItem()) start = *last;
        const auto entered = entryForm(start, noun + " Entry Form", leftEdgeBelow(menuItem));
        // Escaping the form leaves the list untouched and answers 0; an added record answers 1.
        if (!entered) return 0;
        addItem(*entered);
        needRedraw = true;
        return 1;
    }

    void edit(Rec& record, const FormItem& menuItem) const {
        const std::string title =
            format("Edit %s %d of %d\n", noun.c_str(), lastChoice + 1, count());
        const auto edited = entryForm(record, title, leftEdgeBelow(menuItem));
        if (!edited) return;

        // Compared before takeEdit(), which may change the name. If the steered line "A" is
        // renamed "B", a later comparison would miss it and steering would keep the old values.
        const bool wasSteered = record.name == steered().name;
        takeEdit(record, *edited);
        // The chart may have been drawn again while the form was open, from the record as it was.
        needRedraw = true;
        if (wasSteered) steered() = *edited;
        if (wasSteered) {
            renewSidePanel();
            messageBox(edited->name.str(), std::string("Edited currently selected ") +
                                               (std::is_same_v<Rec, LineRec> ? "line" : "site"));
        }
    }

    void steer(const Rec& record) const {
        // Copies the record, so later changes to the list reach steering only through edit().
        steered() = record;
        renewSidePanel();
        const std::string text = "Selected New " + noun + '\n' + dump(record);
        printLine(text);
        logEvent(text);
    }

    int showListing() const {
        std::string text;
        // Goes by count() and not by the names offered to dialogs, so records past the first
        // hundred are listed too.
        for (int i = 0; i < count(); ++i) text += listingOf(*getByIndex(i));
        return viewListing(text);
    }

    /// The line form has no say in whether a line is displayed.
    static void takeEdit(Rec& record, const Rec& edited) {
        // Read before the assignment below overwrites it. A displayed line with flag 1 keeps the 1
        // even if the form returns 0, while a site takes the 0.
        const int16_t display = std::is_same_v<Rec, LineRec> ? record.display : edited.display;
        record = edited;
        record.display = display;
    }
};

LineRec& steeredLine() {
    return getConfig().currentLine;
}
SiteRec& steeredSite() {
    return getConfig().currentSite;
}

// Designated initializers must follow the order in which the members are declared. lastChoice is
// left out and keeps its 0.
Planner<LineRec> lines{.noun = "Line",
                       .count = countLines,
                       .getByIndex = getLineByIndex,
                       .lastItem = lastLineItem,
                       .addItem = addLineItem,
                       .buildList = buildLineList,
                       .syncMarks = syncLineMarks,
                       .deleteMarked = deleteMarkedLines,
                       .steered = steeredLine,
                       .entryForm = lineEntryForm,
                       .dump = dumpLine,
                       .listingOf = writeLineText,
                       .pickerPosition = besideEntry};
// Differs from the lines in more than the record type: countSites() loads the file when the list
// is empty, and the pick list opens at leftEdgeAt.
Planner<SiteRec> sites{.noun = "Site",
                       .count = countSites,
                       .getByIndex = getSiteByIndex,
                       .lastItem = lastSiteItem,
                       .addItem = addSiteItem,
                       .buildList = buildSiteList,
                       .syncMarks = syncSiteMarks,
                       .deleteMarked = deleteMarkedSites,
                       .steered = steeredSite,
                       .entryForm = siteEntryForm,
                       .dump = dumpSite,
                       .listingOf = writeSiteText,
                       .pickerPosition = leftEdgeAt};

} // namespace

// The new and edit commands save their list however the dialog ended, so that what changed it in
// memory only, such as a choice of lines to display, reaches the file with them.
int enterNewLine(const FormItem& menuItem) {
    // Does nothing once the list holds records, so changes not yet saved are not overwritten from
    // the file.
    loadLines();
    const int entered = lines.enter(menuItem);
    saveLines();
    return entered;
}
int editLine(const FormItem& menuItem) {
    loadLines();
    const int chosen = pickLine(menuItem, "Pick a Line to Edit", PickMode::Edit);
    saveLines();
    return chosen;
}
int selectSteeringLine(const FormItem& menuItem) {
    loadLines();
    // No save follows, because steering changes the configuration's copy and not the list.
    return pickLine(menuItem, "Select Line For Steering", PickMode::Steer);
}
int selectLinesForDeletion(const FormItem& menuItem) {
    loadLines();
    // No save is needed here, as deleteMarkedLines() does it.
    return selectLines(menuItem, "Select Lines for Deletion", SelectMode::Delete);
}
int selectLinesForDisplay(const FormItem& menuItem) {
    loadLines();
    return selectLines(menuItem, "Select Lines for Display", SelectMode::Display);
}
int printLineList(const FormItem& /*menuItem*/) {
    loadLines();
    return lines.showListing();
}

// Does not load the list, so a caller has to do that first or may be told that there are no lines.
int pickLine(const FormItem& menuItem, std::string_view title, PickMode mode) {
    return lines.pick(menuItem, title, mode);
}
int selectLines(const FormItem& menuItem, std::string_view title, SelectMode mode) {
    return lines.select(menuItem, title, mode);
}

int enterNewSite(const FormItem& menuItem) {
    loadSites();
    const int entered = sites.enter(menuItem);
    saveSites();
    return entered;
}
int editSite(const FormItem& menuItem) {
    loadSites();
    // The edit happens inside this call, through a pointer into the list, so the save after it
    // writes the new values.
    const int chosen = pickSite(menuItem, "Pick a Site to Edit", PickMode::Edit);
    saveSites();
    return chosen;
}
int selectSteeringSite(const FormItem& menuItem) {
    loadSites();
    return pickSite(menuItem, "Select Site For Steering", PickMode::Steer);
}
int selectSitesForDeletion(const FormItem& menuItem) {
    loadSites();
    return selectSites(menuItem, "Select Sites for Deletion", SelectMode::Delete);
}
int selectSitesForDisplay(const FormItem& menuItem) {
    loadSites();
    return selectSites(menuItem, "Select Sites for Display", SelectMode::Display);
}
int printSiteList(const FormItem& /*menuItem*/) {
    loadSites();
    return sites.showListing();
}

// As with pickLine(), the caller loads the list first.
int pickSite(const FormItem& menuItem, std::string_view title, PickMode mode) {
    return sites.pick(menuItem, title, mode);
}
int selectSites(const FormItem& menuItem, std::string_view title, SelectMode mode) {
    return sites.select(menuItem, title, mode);
}

} // namespace vantry
