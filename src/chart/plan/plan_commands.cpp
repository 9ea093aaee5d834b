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

/// The commands, once for both kinds of record; the members are all that the kinds differ in.
template <class Rec>
struct Planner {
    std::string noun;
    PlanList<Rec>& (*source)();
    Rec& (*steered)();
    std::optional<Rec> (*entryForm)(const Rec&, std::string_view title, Point position);
    std::string (*dump)(const Rec&);
    std::string (*listingOf)(const Rec&);
    Point (*pickerPosition)(const FormItem&);
    int lastChoice = 0;

    PlanList<Rec>& list() const {
        source().load();
        return source();
    }

    /// Says so in a box.
    bool isEmpty() const {
        if (list().records.empty()) messageBox(shortName, "No " + noun + "s in the File.");
        return list().records.empty();
    }

    Rec* pick(const std::string& title, const FormItem& menuItem) {
        if (isEmpty()) return nullptr;
        const auto chosen = pickOneDialog(
            title, list().names(),
            {.position = pickerPosition(menuItem), .start = lastChoice, .fourButtons = true});
        if (!chosen) return nullptr;
        lastChoice = *chosen;
        needRedraw = true;
        return &list().records[lastChoice];
    }

    std::optional<std::string> pickSeveral(const std::string& purpose, const std::string& marks,
                                           const FormItem& menuItem) const {
        if (isEmpty()) return std::nullopt;
        auto chosen = pickManyDialog("Select " + noun + "s for " + purpose, list().names(), marks,
                                     besideEntry(menuItem));
        if (chosen) needRedraw = true;
        return chosen;
    }

    /// A new record starts as a copy of the last.
    int enter(const FormItem& menuItem) const {
        Rec start{};
        start.name.assign("New");
        if (!list().records.empty()) start = list().records.back();
        const auto entered = entryForm(start, noun + " Entry Form", leftEdgeBelow(menuItem));
        if (!entered) return 0;
        list().add(*entered);
        needRedraw = true;
        list().saveOrExit();
        return 1;
    }

    int edit(const FormItem& menuItem) {
        Rec* record = pick("Pick a " + noun + " to Edit", menuItem);
        if (!record) return escaped;
        const std::string title =
            format("Edit %s %d of %d\n", noun.c_str(), lastChoice + 1, countOf(list().records));
        const auto edited = entryForm(*record, title, leftEdgeBelow(menuItem));
        if (!edited) return lastChoice;

        const bool wasSteered = record->name == steered().name;
        takeEdit(*record, *edited);
        needRedraw = true;
        if (wasSteered) steered() = *edited;
        list().saveOrExit();
        if (wasSteered) {
            renewSidePanel();
            messageBox(edited->name.str(), std::string("Edited currently selected ") +
                                               (std::is_same_v<Rec, LineRec> ? "line" : "site"));
        }
        return lastChoice;
    }

    int steer(const FormItem& menuItem) {
        const Rec* record = pick("Select " + noun + " For Steering", menuItem);
        if (!record) return escaped;
        steered() = *record;
        renewSidePanel();
        const std::string text = "Selected New " + noun + '\n' + dump(*record);
        printLine(text);
        logEvent(text);
        return lastChoice;
    }

    int remove(const FormItem& menuItem) const {
        const auto marks = pickSeveral("Deletion", "", menuItem);
        if (!marks) return escaped;
        PlanList<Rec>& records = list();
        records.deleteMarked(*marks);
        records.saveOrExit();
        return 0;
    }

    int chooseDisplayed(const FormItem& menuItem) const {
        const auto marks = pickSeveral("Display", list().displayMarks(), menuItem);
        if (marks) list().setDisplayMarks(*marks);
        return marks ? 0 : escaped;
    }

    int showListing() const {
        std::string text;
        for (const Rec& record : list().records) text += listingOf(record);
        return viewListing(text);
    }

    /// The line form has no say in whether a line is displayed.
    static void takeEdit(Rec& record, const Rec& edited) {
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

Planner<LineRec> lines{"Line",   surveyLines,   steeredLine, lineEntryForm,
                       dumpLine, writeLineText, besideEntry};
Planner<SiteRec> sites{"Site",   samplingSites, steeredSite, siteEntryForm,
                       dumpSite, writeSiteText, leftEdgeAt};

} // namespace

int enterNewLine(const FormItem& menuItem) {
    return lines.enter(menuItem);
}
int editLine(const FormItem& menuItem) {
    return lines.edit(menuItem);
}
int selectSteeringLine(const FormItem& menuItem) {
    return lines.steer(menuItem);
}
int selectLinesForDeletion(const FormItem& menuItem) {
    return lines.remove(menuItem);
}
int selectLinesForDisplay(const FormItem& menuItem) {
    return lines.chooseDisplayed(menuItem);
}
int printLineList(const FormItem& /*menuItem*/) {
    return lines.showListing();
}

int enterNewSite(const FormItem& menuItem) {
    return sites.enter(menuItem);
}
int editSite(const FormItem& menuItem) {
    return sites.edit(menuItem);
}
int selectSteeringSite(const FormItem& menuItem) {
    return sites.steer(menuItem);
}
int selectSitesForDeletion(const FormItem& menuItem) {
    return sites.remove(menuItem);
}
int selectSitesForDisplay(const FormItem& menuItem) {
    return sites.chooseDisplayed(menuItem);
}
int printSiteList(const FormItem& /*menuItem*/) {
    return sites.showListing();
}

} // namespace vantry
