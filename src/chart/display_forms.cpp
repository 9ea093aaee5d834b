/*
 * Lets the operator change the settings that govern the chart, the side panel and a filter. Each
 * form is loaded, filled from the configuration and run; the settings are written back after Okay,
 * and Cancel leaves them as they were. The two file commands go through pickFile instead, which
 * stores the chosen name first, because the loading that follows works from the setting. Changes
 * to what is drawn set needRedraw and leave the drawing to others.
 */
#include "chart/display_forms.h"

#include "chart/drawing/coastline.h"
#include "chart/drawing/symbols.h"
#include "chart/panels/side_panel.h"
#include "core/records/far_data.h"
#include "core/system/program.h"
#include "dialogs/file_search.h"
#include "dialogs/form_helpers.h"
#include "dialogs/list_dialogs.h"
#include "platform/host/files/drives.h"

namespace vantry {
namespace {

// runOver ends a form on these two, so the further items of a form count from 2.
enum Button { Okay, Cancel };
constexpr int choiceGroup = 1;

using FileName = decltype(Configuration::shipFile);

int runOver(const FormItem& menuItem, FormRecord& form) {
    // The form is closed when this returns, but its fields stay in the record, where the callers
    // read them.
    const OpenForm shown(form, over(menuItem));
    return runUntil(form, {Okay, Cancel});
}

/// Lets the operator pick a file of the current directory into one of the settings.
bool pickFile(std::string_view title, std::string_view extension, FileName& setting) {
    static int lastChoice = 0;
    const std::string pattern = currentDir() + "*" + std::string(extension);
    const std::vector<std::string> names = makeFileList(pattern);
    if (names.empty()) {
        messageBox(pattern, "No Match");
        return false;
    }
    const auto chosen = pickOneDialog(title, names, {.start = lastChoice, .escapeCancels = false});
    if (!chosen) return false;
    // A setting has room for a limited number of characters. A longer name is refused and not cut,
    // since a cut name would no longer name the file.
    if (names[*chosen].size() > FileName::longest) {
        messageBox(names[*chosen],
                   format("The name is longer than %zu characters", FileName::longest));
        return false;
    }
    lastChoice = *chosen;
    setting.assign(names[*chosen]);
    needRedraw = true;
    return true;
}

} // namespace

int displayTypeForm(const FormItem& menuItem) {
    constexpr int itemCount = 6;
    auto form = loadFormFile("disptype.frf", itemCount);
    if (!form) return 0;

    setRadio(*form, choiceGroup, getConfig().displayIndex);
    const int ended = runOver(menuItem, *form);
    if (ended == Okay) {
        getConfig().displayIndex = static_cast<int16_t>(getRadio(*form, choiceGroup));
        needRedraw = true;
    }
    return ended;
}

int sidePanelForm(const FormItem& menuItem) {
    constexpr int itemCount = 4;
    auto form = loadFormFile("sidepanl.frf", itemCount);
    if (!form) return 0;

    Configuration& config = getConfig();
    const int before = config.sidePanel;
    // Any value other than SitePanel is shown as TrackPanel, so that one of the buttons is chosen.
    setRadio(*form, choiceGroup, before == SitePanel ? SitePanel : TrackPanel);
    const int ended = runOver(menuItem, *form);
    if (ended == Okay) {
        config.sidePanel = static_cast<int16_t>(getRadio(*form, choiceGroup));
        // The new value is stored first, and the panel is opened again only if it differs from the
        // one before.
        if (config.sidePanel != before && !openSidePanel()) navExit("Can't Load navDispFm");
        needRedraw = true;
    }
    return ended;
}

int displayMiscForm(const FormItem& menuItem) {
    // Items 5 to 7 are not named; the marker is read and set through its radio group.
    enum Item { Centering = 2, Scaling, Coastline, ItemCount = 8 };
    constexpr int markerGroup = 2;
    auto form = loadFormFile("dispMisc.frf", ItemCount);
    if (!form) return 0;

    Configuration& config = getConfig();
    form->setChecked(Centering, config.shipCentering != 0);
    form->setChecked(Scaling, config.shipScaling != 0);
    form->setChecked(Coastline, config.drawCoastline != 0);
    setRadio(*form, markerGroup, config.historyMarker);

    const int ended = runOver(menuItem, *form);
    if (ended == Okay) {
        config.shipCentering = form->checked(Centering);
        config.shipScaling = form->checked(Scaling);
        config.drawCoastline = form->checked(Coastline);
        config.historyMarker = static_cast<uint8_t>(getRadio(*form, markerGroup));
        needRedraw = true;
    }
    return ended;
}

int filterForm(const FormItem& menuItem) {
    enum Item { Time = 2, Weight, ItemCount };
    auto form = loadFormFile("filter.frf", ItemCount);
    if (!form) return 0;

    Configuration& config = getConfig();
    form->setText(Time, format("%.0lf", config.filterTime));
    form->setText(Weight, format("%d", config.filterWeight));

    const int ended = runOver(menuItem, *form);
    if (ended == Okay) {
        const double time = leadingDouble(form->text(Time));
        // Zero or less becomes 1, so the filter time stays positive; the weight is held within 1
        // to 100, so 250 is stored as 100.
        config.filterTime = time > 0 ? time : 1;
        config.filterWeight = std::clamp<int16_t>(leadingInt16(form->text(Weight)), 1, 100);
    }
    return ended;
}

int selectShipFile(const FormItem& /*menuItem*/) {
    // An empty list, a name that is too long and a cancelled choice all end here, with the old
    // shape kept.
    if (!pickFile("Select Shape File", ".shp", getConfig().shipFile)) return escaped;
    changeShipShape(getConfig().shipFile.str());
    return 0;
}

int selectCoastlineFile(const FormItem& /*menuItem*/) {
    if (!pickFile("Select Coastline File", ".cst", getConfig().coastlineFile)) return escaped;
    loadCoastline();
    return 0;
}

} // namespace vantry
