/*
 * Runs the entry forms for a survey line and for a site. Both work the same way: the form is
 * filled from the record, then run again and again, and the button that ended each run decides
 * what happens next. Okay returns a new record if the positions can be read, and Cancel returns
 * nothing. The caller's record is never changed.
 */
#include "chart/plan/entry_forms.h"

#include "chart/plan/lines.h"
#include "chart/video_window.h"
#include "dialogs/position_fields.h"
#include "dialogs/text_viewer.h"
#include "platform/gui/events.h"

namespace vantry {
namespace {

enum Button { Okay, Restore, Cancel };

namespace line_form {

// The numbers follow on from the three buttons. A position takes two items, latitude and then
// longitude, which is why End is 7 and Range is 9.
enum Item { Reverse = 3, Name, Start, End = 7, Range = 9, Bearing, ItemCount };

void showEnds(FormRecord& form, const LineRec& line) {
    putLatLonFields(form, Start, line.start());
    putLatLonFields(form, End, line.end());
    form.setText(Range, format("%7.1lf", line.range));
    form.setText(Bearing, format("%5.1lf", degrees(line.bearing)));
}

/// `shown` is what was last put into the fields.
bool readEnds(const FormRecord& form, LineRec& shown) {
    const auto start = getLatLonFields(form, Start, shown.start());
    const auto end = getLatLonFields(form, End, shown.end());
    // One unreadable position rejects both, and `shown` keeps its old ends.
    if (!start || !end) {
        beep();
        return false;
    }
    placeLine(shown, *start, *end);
    return true;
}

void reverseLineEnds(FormRecord& form, LineRec& shown) {
    // The fields are read first so that ends typed since the last run are reversed too, and not
    // lost. If they cannot be read, nothing is swapped.
    if (!readEnds(form, shown)) return;
    placeLine(shown, shown.end(), shown.start());
    // The fields must show the swapped ends again, because the next readEnds takes `shown` to be
    // what they hold.
    showEnds(form, shown);
}

} // namespace line_form

namespace site_form {

// Longitude has no name of its own: it is item 7, between Latitude and Depth.
enum Item { History = 3, Video, Name, Latitude, Depth = 8, Display, SampleType, ItemCount };

void showHistory(const SiteRec& site) {
    const std::string file = site.historyFile.str();
    if (file.empty()) return messageBox(shortName, "No History Yet");
    viewTextFile(file);
}

void showStill(const SiteRec& site) {
    if (site.still.fileName.str().empty()) return messageBox(shortName, "No Video Recorded");
    if (const int result = displayVideoFile(site.still); result != 0)
        messageBox(shortName,
                   format("displayVideoFile Failed with %d at sites:%d\n", result, __LINE__));
}

/// `shownType` is the entry that the form opened with.
std::optional<SiteRec> readSite(const FormRecord& form, SiteRec site, int shownType) {
    const auto position = getLatLonFields(form, Latitude, positionOf(site));
    if (!position) {
        beep();
        return std::nullopt;
    }
    // `site` is a copy of the record, so what the form does not show for editing, such as the
    // history file and the still, passes through unchanged.
    site.lat = position->lat;
    site.lon = position->lon;
    site.name.assign(form.text(Name));
    site.depth = getNumberField(form, Depth, site.depth);
    site.display = form.checked(Display);
    // A stored type that the list lacks shows as its first entry, and is kept unless the
    // operator chooses another.
    if (form.selected(SampleType) != shownType)
        site.sampleType = static_cast<int16_t>(form.selected(SampleType));
    return site;
}

} // namespace site_form
} // namespace

std::optional<LineRec> lineEntryForm(const LineRec& line, std::string_view title, Point position) {
    using namespace line_form;
    auto form = loadFormFile("add_line.frf", ItemCount);
    // To the caller a form that cannot be loaded looks the same as Cancel.
    if (!form) return std::nullopt;

    form->setTitle(title);
    setFieldHook(coordFieldKey);
    const OpenForm shown(*form, position);
    LineRec working{};
    // Starting as if Restore had been pressed fills the fields before the form runs for the first
    // time.
    for (int ended = Restore; ended != Cancel; ended = runForm(*form)) {
        if (ended == Restore) {
            // `working` follows the fields through every reversal, while `line` stays as it was
            // given, so Restore can always go back to it.
            working = line;
            form->setText(Name, line.name.str());
            showEnds(*form, line);
        }
        if (ended == Reverse) reverseLineEnds(*form, working);
        // When an end cannot be read, the loop goes on and the form stays up with what was typed.
        if (ended == Okay && readEnds(*form, working)) {
            working.name.assign(form->text(Name));
            // An entered line always comes back with number 0 and switched on for display,
            // whatever the given line had.
            working.num = 0;
            working.display = 1;
            return working;
        }
    }
    return std::nullopt;
}

std::optional<SiteRec> siteEntryForm(const SiteRec& site, std::string_view title, Point position) {
    using namespace site_form;
    auto form = loadFormFile("sites.frf", ItemCount);
    if (!form) return std::nullopt;

    form->setTitle(title);
    form->setText(Depth, format("%.1lf", site.depth));
    form->setChecked(Display, site.display != 0);
    form->select(SampleType, site.sampleType);
    // Read back from the form, since the entry shown may differ from the stored type. If a stored
    // 9 is missing from the list, this is 0, and leaving it at 0 keeps the 9.
    const int shownType = form->selected(SampleType);
    setFieldHook(coordFieldKey);
    const OpenForm shown(*form, position);
    for (int ended = Restore; ended != Cancel; ended = runForm(*form)) {
        // Restore brings back the name and the position. Depth, display and sample type were set
        // once above and keep what the operator entered.
        if (ended == Restore) {
            form->setText(Name, site.name.str());
            putLatLonFields(*form, Latitude, positionOf(site));
        }
        if (ended == History) showHistory(site);
        if (ended == Video) showStill(site);
        // Every button but Okay gives nothing here, as does a position that cannot be read, and
        // the form runs again.
        if (const auto entered = ended == Okay ? readSite(*form, site, shownType) : std::nullopt)
            return entered;
    }
    return std::nullopt;
}

} // namespace vantry
