/*
 * Prints the chart window as an image and holds the form for the printer settings. Ctrl+P leads
 * through a question and a destination to openPrinter(), which sets up the printer kit from the
 * configuration, then to the dump, and the device is closed at the end. While a dump runs, the kit
 * calls back into printProgress(), which moves the progress box and looks for a key or click that
 * may stop it. The settings form ends by storing its values and, if the printer is ready, opening
 * it with them.
 */
#include "recording/printing/screen_dump.h"

#include "chart/view/chart_window.h"
#include "core/records/far_data.h"
#include "core/records/record_file.h"
#include "core/system/event_log.h"
#include "dialogs/file_dialog.h"
#include "dialogs/form_helpers.h"
#include "dialogs/list_dialogs.h"
#include "platform/gui/resource_reader.h"
#include "platform/host/devices/printer_port.h"
#include "platform/host/files/drives.h"
#include "platform/printer/printer_kit.h"

namespace vantry {
namespace {

constexpr const char* printerPort = "LPT1";

enum Item { Okay, Cancel, Param1, Param2, XScale, YScale, Model, Printout, Minutes, ItemCount };

// Answers null after the box has been shown, so callers give up without a message of their own.
std::unique_ptr<FormRecord> readFormOrComplain(const char* path, int itemCount, Point boxPosition) {
    auto form = readFormWith(path, itemCount);
    if (!form) messageBox("Can't Load", path + reasonNote(resourceCause()), boxPosition);
    return form;
}

// The letter is the printer type that the kit reports for the chosen model. A type that is not
// listed gets 0.
int colorModeOf(char type) {
    switch (type) {
    case 'G': return 0x20;
    case 'K': return 0x50;
    case 'M': return 0x10;
    case 'Y': return 0x40;
    default: return 0;
    }
}

// No value means that nothing is to be printed: the form failed to load or the operator backed
// out.
std::optional<std::string> selectDumpDestination() {
    enum Destination { Printer, File, DestinationCount };
    auto form = readFormOrComplain("prt_dest.frf", DestinationCount, centered);
    if (!form) return std::nullopt;

    const OpenForm shown(*form, centered);
    const int ended = runForm(*form);
    if (ended == Printer) return printerPort;
    if (ended != File) return std::nullopt;
    // Proposes a file beside the ASCII log: a log named track.txt gives track.prt in the same
    // directory.
    PathParts proposed = splitPath(getConfig().asciiNav.str());
    proposed.extension = ".prt";
    return selectFile(proposed.joined(), "Dump Screen To", FileMode::Write);
}

void closePrinter() {
    closePrintDevice();
}

// At file level, where the captureless progress hook can reach it.
std::optional<ProgressBox> printProgressBox;

void openPrintProgress(Point at) {
    if (!printProgressBox) printProgressBox.emplace("Printing...", at);
}

void closePrintProgress() {
    printProgressBox.reset();
}

/// False when the operator stops the dump.
bool printProgress(int percent) {
    if (printProgressBox) printProgressBox->setProgress(percent);
    const auto event = takeEvent();
    if (!event) return true;
    // Drops what else is waiting, so that a second key press cannot answer the question by itself.
    flushEvents();
    if (!event->is(key::escape) && !event->is(key::enter) && !event->isPress()) return true;
    if (questionBox(format("Printing.... %d%% complete", percent), "Continue Printing ?"))
        return true;
    // The box goes at once. PrintProgress closes it again later, which does nothing on an empty
    // optional.
    closePrintProgress();
    return false;
}

/// The progress box for the length of a dump, so that it closes however the dump ends.
class PrintProgress {
public:
    explicit PrintProgress(Point at) { openPrintProgress(at); }
    ~PrintProgress() { closePrintProgress(); }
    // A copy's destructor would close the box while the dump still runs.
    PrintProgress(const PrintProgress&) = delete;
    PrintProgress& operator=(const PrintProgress&) = delete;
};

bool dumpRect(const Rect& area) {
    return printScreenRect(area);
}

/// Prints the chart as the screen shows it, under a box that tells how far the dump has gone.
bool dumpChart() {
    // Multiplying first keeps the fraction: 50 of 200 is 5000 / 200, or 25 percent, where 50 / 200
    // would be 0. The 64-bit type leaves room for the product. A false answer stops the dump.
    setPrintProgressHook([](int64_t done, int64_t total) {
        return printProgress(static_cast<int>(done * 100 / total));
    });
    // The chart's rectangle counts from the graph window's corner, the dump from the screen's.
    const Rect chart = getChartRect().moved(graphWnRect().topLeft());
    // Stands 10 to the right of the chart, so that the box is not printed with it.
    const PrintProgress shown({chart.x2 + 10, centered.y});
    return dumpRect(chart);
}

/// Lets the operator choose a model; answers its index and shows its name.
int selectPrinter(FormRecord& form, int current) {
    std::vector<std::string> names;
    {
        // The inner braces end the note's life before the next box opens.
        const WorkingBox note("Scanning Printer Table...");
        names = printerNames();
    }
    if (names.empty()) {
        messageBox("ERROR", "No Printer Names Allocated.");
        return current;
    }
    const auto chosen = pickOneDialog("Select a Printer", names,
                                      {.position = {10, centered.y},
                                       .start = current,
                                       .fourButtons = true,
                                       .defaultGoesBack = true,
                                       .escapeCancels = false});
    if (chosen) form.setText(Model, names[*chosen]);
    // Without a choice the old index stands, and the form keeps the name it showed.
    return chosen.value_or(current);
}

void storePrinterSettings(const FormRecord& form, int model) {
    // The interval is held as seconds in 16 bits: 32767 / 60 gives 546 minutes, or 32760 seconds,
    // while 547 would need 32820.
    constexpr int mostMinutes = INT16_MAX / 60;
    Configuration& config = getConfig();
    // Switched on just when the printer answers now, so a ticked box with the printer offline is
    // stored as off.
    config.printerEnabled = form.checked(Printout) && host::printerReady();
    if (form.checked(Printout) && !config.printerEnabled)
        messageBox(shortName, "Printer is Offline" + reasonNote(host::whyPrinterNotReady()));
    const int minutes = leadingInt(form.text(Minutes));
    // Minutes below zero become 1, 0 stays 0, and 600 is cut to 546.
    config.printerInterval =
        static_cast<int16_t>(60 * (minutes < 0 ? 1 : std::min(minutes, mostMinutes)));
    config.idx = static_cast<int16_t>(model);
    config.name.assign(form.text(Model));
    config.printerParam1 = leadingInt16(form.text(Param1));
    config.printerParam2 = leadingInt16(form.text(Param2));
    config.xScale = leadingDouble(form.text(XScale));
    config.yScale = leadingDouble(form.text(YScale));
    // Comes last, since openPrinter() reads the model and the scales stored above.
    if (config.printerEnabled) openPrinter(printerPort);
}

} // namespace

// Closes what was open, then picks the model before the device is opened; the colour mode follows
// from the type afterwards.
bool openPrinter(const std::string& name) {
    const Configuration& config = getConfig();
    closePrinter();
    // The configuration counts models from 0, the kit from 1.
    selectPrinterModel(config.idx + 1);
    if (!openPrintDevice(name)) {
        logEvent("Can't open printer as " + name + ": " + printErrorText() + '\n');
        return false;
    }
    setPrintColorMode(colorModeOf(printerType()));
    setPixelReader(getPixel);
    // Scales are passed on times 100: 1.5 becomes 150, and what lies beyond two decimals is cut
    // off.
    setPrintScale(truncated(config.xScale * 100), truncated(config.yScale * 100));
    return true;
}

// False leaves the key to the caller, which also happens when the operator declines the question.
// After a yes the answer is true, even if the destination is cancelled or the print fails.
bool printScreen(const EventRecord& event) {
    if (!(event.modifiers & key::Ctrl) || upperCase(static_cast<char>(event.key.value)) != 'P' ||
        !graphWn)
        return false;
    const FrozenScreen frozen;
    if (!questionBox("NOTE", "Do You Want To Print This Screen?")) return false;
    const auto destination = selectDumpDestination();
    if (!destination) return true;

    if (!openPrinter(*destination))
        messageBox(shortName, "Unable to reset printer" + reasonNote(printErrorCause()));
    else if (!dumpChart())
        messageBox(*destination, "Can't print: " + printErrorText());
    // A file left open would keep its disk from being taken out.
    closePrinter();
    return true;
}

int printerForm(const FormItem& menuItem) {
    auto form = readFormOrComplain("printer.frf", ItemCount, {menuItem.rect.x2, menuItem.rect.y1});
    if (!form) return 0;

    const Configuration& config = getConfig();
    form->setText(Param1, format("%d", config.printerParam1));
    form->setText(Param2, format("%d", config.printerParam2));
    form->setText(XScale, format("%.1lf", config.xScale));
    form->setText(YScale, format("%.1lf", config.yScale));
    form->setText(Model, config.name.str());
    form->setChecked(Printout, config.printerEnabled != 0);
    // Held in seconds but shown in whole minutes: 90 shows as 1.
    form->setText(Minutes, format("%d", config.printerInterval / 60));

    const OpenForm shown(*form, over(menuItem));
    // The model's index lives here until Okay, so that Cancel forgets a choice made in the list.
    for (int model = config.idx;;) {
        const int ended = runForm(*form);
        if (ended == Model) model = selectPrinter(*form, model);
        if (ended == Okay) storePrinterSettings(*form, model);
        if (ended == Okay || ended == Cancel) return ended;
    }
}

} // namespace vantry
