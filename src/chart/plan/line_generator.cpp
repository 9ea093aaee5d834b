/*
 * Makes a set of parallel survey lines from a reference line, a spacing and a width, and lets the
 * operator view the set or add it to the stored lines. Generate checks the inputs and builds the
 * set; View and Add then work on the latest set. The inputs outlive the form, so it opens with
 * them next time.
 */
#include "chart/plan/line_generator.h"

#include "chart/plan/lines.h"
#include "core/geodesy/geodesic.h"
#include "core/records/far_data.h"
#include "dialogs/position_fields.h"
#include "dialogs/text_viewer.h"

namespace vantry {
namespace {

enum Item { Generate, Close, Start, End = 4, Spacing = 6, Width = 10, View, Add, ItemCount };
constexpr int sideGroup = 1;

/// What the form opens with next time.
struct Inputs {
    Position start;
    Position end;
    double spacing = 0;
    double width = 0;
    Side side = Side::Both;
};

Inputs kept;

// Both ends move by the same distance along the same azimuth, so one bearing, taken from the
// reference line, serves for the whole shift. If the start cannot be computed, an unmoved copy
// comes back.
LineRec offsetLine(const LineRec& reference, double distance, double azimuth) {
    LineRec line = reference;
    if (const auto start = geodeticDirect(reference.start(), distance, azimuth))
        line.setEnds(*start,
                     geodeticDirect(reference.end(), distance, azimuth).value_or(reference.end()));
    return line;
}

void showInputs(FormRecord& form) {
    putLatLonFields(form, Start, kept.start);
    putLatLonFields(form, End, kept.end);
    form.setText(Spacing, format("%.1lf", kept.spacing));
    form.setText(Width, format("%.1lf", kept.width));
    setRadio(form, sideGroup, static_cast<int>(kept.side));
}

std::vector<LineRec> generateFrom(FormRecord& form) {
    const auto start = getLatLonFields(form, Start, kept.start);
    const auto end = getLatLonFields(form, End, kept.end);
    const double spacing = getNumberField(form, Spacing, kept.spacing);
    // A spacing of zero or less is refused here because generateLines divides by it.
    if (!start || !end || spacing <= 0) {
        messageBox("Vant!", "Bad Coordinate Entry");
        return {};
    }
    // Written only after the checks, so a bad entry leaves the last good inputs in place.
    kept = {*start, *end, spacing, getNumberField(form, Width, kept.width),
            static_cast<Side>(getRadio(form, sideGroup))};
    showInputs(form);

    LineRec reference{.display = 1};
    reference.name.assign("TMP");
    placeLine(reference, kept.start, kept.end);
    // A line without length has no bearing to set the others off from.
    if (reference.range == 0) {
        messageBox("Vant!", "arclen(): Failed");
        return {};
    }
    // The set begins with the reference itself, so "TMP" is counted, listed and added like the
    // rest.
    auto set = generateLines(reference, kept.spacing, kept.width, kept.side, countLines());
    messageBox(shortName, format("Generated %d lines\n", countOf(set)));
    return set;
}

void viewSet(const std::vector<LineRec>& set) {
    std::string text;
    for (const LineRec& line : set) text += dumpLine(line);
    if (!set.empty()) viewListing(text);
}

void addSet(const std::vector<LineRec>& set) {
    for (const LineRec& line : set) addLineItem(line);
    saveLines();
    // The new lines are not drawn here; the flag asks for a redraw of the chart.
    needRedraw = true;
    messageBox(shortName, format("Added %d lines to linefile\n", countOf(set)));
}

} // namespace

std::vector<LineRec> generateLines(const LineRec& reference, double spacing, double width,
                                   Side side, int linesBefore) {
    const int perStep = side == Side::Both ? 2 : 1;
    // The width is the reach on each chosen side. Width 100 at spacing 25 on both sides wants 100
    // / 25 * 2 = 8 lines, which puts four on each side, the outermost at 100.
    const int wanted = truncated(width / spacing * perStep);
    std::vector<LineRec> set{reference};
    const auto addLine = [&](char letter, double distance, double turn) {
        LineRec line = offsetLine(reference, distance, addAngles(reference.bearing, turn));
        // The number counts on from the stored lines, and the set already holds the reference.
        // With 12 lines before, the first pair is L13 and R14.
        line.name.assign(format("%c%02d", letter, linesBefore + countOf(set)));
        set.push_back(line);
    };
    // The set includes the reference, hence "<=": the loop ends once more than `wanted` lines are
    // held. A pair is never split, so the limit on list entries is tested for a whole step at a
    // time.
    for (int k = 1; countOf(set) <= wanted && countOf(set) + perStep <= mostListEntries; ++k) {
        if (side != Side::Right) addLine('L', k * spacing, -pi / 2);
        if (side != Side::Left) addLine('R', k * spacing, pi / 2);
    }
    return set;
}

int lineGenerator(const FormItem& menuItem) {
    // The stored lines must be loaded before anything is generated, because their count goes into
    // the new names.
    loadLines();
    auto form = loadFormFile("line_gen.frf", ItemCount);
    if (!form) return 0;

    showInputs(*form);
    setFieldHook(coordFieldKey);
    const OpenForm shown(*form, leftEdgeAt(menuItem));
    // The set lives as long as the form is up. A Generate that fails empties it, so View then
    // shows nothing and Add adds no lines.
    for (std::vector<LineRec> generatedSet;;) {
        const int ended = runForm(*form);
        if (ended == Close || ended == escaped) return ended;
        if (ended == Generate) generatedSet = generateFrom(*form);
        if (ended == View) viewSet(generatedSet);
        if (ended == Add) addSet(generatedSet);
    }
}

} // namespace vantry
