/*
 * Shows a text file in a form of fixed rows with two scroll bars, and prints it on request. Each
 * movement, by key or scroll bar, first moves the viewer's TextPages or its first column, and then
 * refresh copies the visible slice into the form. The open file must outlive the viewer, because
 * both the pages and the print button refer to it. A listing held in memory goes the same way once
 * it is written to a temporary file.
 */
#include "dialogs/text_viewer.h"

#include "core/records/record_file.h"
#include "dialogs/text_pages.h"
#include "platform/gui/events.h"
#include "platform/host/devices/printer_port.h"
#include "platform/host/files/drives.h"
#include "platform/host/files/save.h"

namespace vantry {
namespace {

// One more than the 131 characters TextPages puts in a row, so a view of this width has nothing to
// scroll sideways.
constexpr int widestView = 132;
constexpr int sideStep = 4;

/// Waits a moment if the printer is busy; true when the operator wants the print stopped.
bool operatorStops() {
    // With the printer ready and no event waiting, printing goes on after one busy pass. Otherwise
    // an event is taken, and only Escape or a press brings up the question; other events are
    // dropped.
    if (host::printerReady() && !eventPending()) {
        runBusyPass();
        return false;
    }
    const auto event = takeEvent();
    return event && (event->is(key::escape) || event->isPress()) &&
           questionBox("Vant !", "Do You Want To Stop?");
}

// Copies the file to the printer piece by piece, asking operatorStops before each one. While the
// printer is not ready the loop comes back with `done` unchanged, so no text is skipped.
void printTextFile(const host::File& file, const std::string& name) {
    constexpr size_t pieceSize = 4096;
    if (!host::printerReady())
        return messageBox("Print File",
                          "Printer Not Ready" + reasonNote(host::whyPrinterNotReady()));
    if (equalsIgnoringCase(name, "PRN")) return;

    ProgressBox progress("Processing " + name);
    const int64_t size = file.size();
    for (int64_t done = 0; !operatorStops();) {
        if (!host::printerReady()) continue;
        std::string piece = done < size ? file.read(done, pieceSize).value_or("") : "";
        // The end of the file and a failed read both give an empty piece, which ejects the page
        // and ends the print.
        if (piece.empty()) return printText("\f");
        // Counted before the carriage returns go, because `done` is an offset in the file: a piece
        // of 4096 bytes with 50 of them advances by 4096 but prints 4046.
        done += countOf(piece);
        std::erase(piece, '\r');
        printText(piece);
        // A piece was read, so the size is not 0 here. The first piece of a 10000-byte file gives
        // 409600 / 10000 = 40.
        progress.setProgress(static_cast<int>(done * 100 / size));
    }
}

/// Gives the keys that page and scroll to the viewer for as long as it lives.
class BorrowedEventHook {
public:
    // setEventHook answers the hook it replaces, which is kept here and put back by the
    // destructor. Copying is ruled out so that this happens once.
    explicit BorrowedEventHook(EventHook hook) : appEventHook(setEventHook(std::move(hook))) {}
    ~BorrowedEventHook() { setEventHook(std::move(appEventHook)); }
    BorrowedEventHook(const BorrowedEventHook&) = delete;
    BorrowedEventHook& operator=(const BorrowedEventHook&) = delete;

private:
    EventHook appEventHook;
};

class Viewer {
public:
    Viewer(const host::File& file, const std::string& name, int rowCount, int columnCount)
        : pages(file, rowCount), lines(rowCount), cols(columnCount) {
        // Must come first, since the callbacks below are attached to the items it makes. They
        // capture `this`, so the viewer has to stay where it was built.
        buildForm();
        form.title = baseName(name);
        form.items[verticalBar()].scrolled = [this](Scroll by) { viewerScrollBar(by); };
        form.items[horizontalBar()].scrolled = [this](Scroll by) { scrollAcross(by); };
        form.items.back().callback = [&file, name](FormItem&) {
            printTextFile(file, name);
            return 0;
        };
        refresh();
    }

    void run(Point position) {
        // Locals end in reverse order, so the form ends before the former event hook returns.
        const BorrowedEventHook keys(
            [this](const EventRecord& event, const FormItem*) { return viewerEventHook(event); });
        const OpenForm shown(form, position);
        runUntil(form, {okay(), escaped});
    }

private:
    // The rows are the first items.
    int verticalBar() const { return lines; }
    int horizontalBar() const { return lines + 1; }
    int okay() const { return lines + 2; }

    // The order of the items is what the index functions rely on. With 10 lines, rows are 0 to 9,
    // the bars 10 and 11, Okay 12, and Print is the last.
    void buildForm() {
        using namespace metrics;
        const Rect page =
            makeRect({margin, titleHeight + margin},
                     {cols * charWidth + 2 * padding, lines * lineHeight + 2 * padding});
        form.lines = {{page.x1, page.y1, page.x2, page.y1 + 1},
                      {page.x1, page.y1, page.x1 + 1, page.y2}};
        for (int row = 0; row < lines; ++row)
            form.items.emplace_back().rect =
                makeRect(page.topLeft() + Point{padding, padding + row * lineHeight},
                         {cols * charWidth, lineHeight});
        for (const Rect& place : {Rect{page.x2, page.y1, page.x2 + scrollBarWidth, page.y2},
                                  Rect{page.x1, page.y2, page.x2, page.y2 + scrollBarWidth}}) {
            FormItem& bar = form.items.emplace_back();
            bar.control = Control::ScrollBar;
            bar.flags = flag::active;
            bar.rect = place;
        }
        form.size = {page.x2 + scrollBarWidth + margin, page.y2 + scrollBarWidth + margin};
        addButtonRow(form, {"Okay", "Print"});
    }

    void refresh() {
        const std::vector<std::string>& rows = pages.rows();
        // Rows beyond the end of the text are blanked, or a short page would keep text of the one
        // before.
        for (int row = 0; row < lines; ++row)
            form.setText(row, row < countOf(rows) ? columns(rows[row], firstColumn, cols) : "");
        form.edit(verticalBar()).percent = pages.percent();
        // The lower bound of 1 avoids a division by zero at 132 columns. With 50 columns and a
        // first column of 40 this is 4000 / 82 = 48.
        form.edit(horizontalBar()).percent = 100 * firstColumn / std::max(widestView - cols, 1);
    }

    /// Up at the top does nothing; down at the end beeps once.
    void scrollLines(int count) {
        for (int i = 0; i > count; --i) pages.lineUp();
        // Only a failure of the first step beeps: a step of 3 that finds one more line moves by it
        // silently.
        for (int i = 0; i < count; ++i)
            if (!pages.lineDown() && i == 0) beep();
    }

    /// The thumb takes the page to its share of the file; the arrows and the wheel move by lines.
    void viewerScrollBar(Scroll by) {
        if (by.percent) pages.toPercent(*by.percent);
        scrollLines(by.lines);
        refresh();
    }

    // With 50 columns the last first column is 82. A thumb at 50 percent gives 41, and a step
    // right from 80 would give 84 and is held at 82.
    void scrollAcross(Scroll by) {
        const int last = widestView - cols;
        firstColumn = by.percent ? last * *by.percent / 100
                                 : std::clamp(firstColumn + sideStep * by.lines, 0, last);
        refresh();
    }

    // Takes the place of the program's own hook, where Home, PageUp and PageDown center and zoom
    // the chart. Keys not listed here are left to the form.
    int viewerEventHook(const EventRecord& event) {
        if (event.is(key::home))
            pages.toStart();
        else if (event.is(key::end))
            pages.toEnd();
        else if (event.is(key::pageUp))
            pages.pageUp();
        else if (event.is(key::pageDown))
            pages.pageDown();
        else if (event.is(key::up) || event.is(key::down))
            scrollLines(event.is(key::up) ? -1 : 1);
        else if (event.is(key::left) || event.is(key::right))
            scrollAcross({.lines = event.is(key::left) ? -1 : 1});
        else
            return NotHandled;
        refresh();
        return Consumed;
    }

    TextPages pages;
    int lines;
    int cols;
    int firstColumn = 0;
    FormRecord form;
};

// Removes the file however the scope is left, an exception included. A copy would remove it a
// second time.
class TemporaryFile {
public:
    explicit TemporaryFile(std::string path) : name(std::move(path)) {}
    ~TemporaryFile() { host::removeFile(name); }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

private:
    std::string name;
};

} // namespace

ViewResult viewTextFile(const std::string& name, Point position, int lines, int cols) {
    std::error_code why;
    const auto file = host::File::open(name, host::File::Mode::Read, why);
    if (!file) {
        messageBox(name, "File Not Available" + reasonNote(why));
        return host::exists(name) ? FileNotOpened : FileNotAvailable;
    }
    // An empty file is still shown, as blank rows at 100 percent.
    if (file->size() == 0) messageBox(name, "File is Empty, continuing.....");
    Viewer(*file, name, std::clamp(lines, 8, 18), std::clamp(cols, 20, widestView)).run(position);
    return Viewed;
}

Status viewListing(std::string_view text) {
    const auto name = host::temporaryName("nvXXXXXX");
    if (!name) return status::NoTemporaryName;
    if (host::saveFile(*name, withCrLf(text)) != host::SaveResult::Saved) {
        messageBox("Can't Open", *name);
        return status::CannotOpen;
    }
    // Created only after the save. The File opened by viewTextFile is local to it and is gone
    // before this removes the name.
    const TemporaryFile listing(*name);
    viewTextFile(*name);
    return status::Ok;
}

} // namespace vantry
