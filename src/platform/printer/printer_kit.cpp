/*
 * Holds the settings of one print session in file-wide state and turns a rectangle of the screen
 * into a job for the chosen model. A dump reads its pixels through the pixel reader, renders them
 * in the model's language, and then either appends the job to the open file or queues it for the
 * printer and waits. A model has to be selected before a device is opened, and the pixel reader
 * has to be set before a dump. A dump to the printer also needs the progress hook.
 */
#include "platform/printer/printer_kit.h"

#include "platform/host/devices/printer_port.h"
#include "platform/host/files/file.h"
#include "platform/host/text.h"
#include "platform/printer/page_languages.h"

#include <sstream>

namespace vantry {
namespace {

constexpr const char* definitionFile = "BD.PDT";
constexpr const char* notReady = "the printer is not ready";

struct Model {
    char type = 0;
    std::string language;
    std::string name;
};

std::optional<Model> model;
std::optional<host::File> outputFile; ///< none: the dump goes to LPT1
PageSetup setup;
std::function<Color(Point)> pixelReader;
std::function<bool(int64_t, int64_t)> progressHook;
std::string lastError;
std::error_code lastCause;

// Answers false so that callers can return it directly. A failure without a cause clears the
// previous one, but a later success leaves both text and cause standing.
bool fail(std::string_view reason, const std::error_code& cause = {}) {
    lastError = reason;
    lastCause = cause;
    return false;
}

/// A device or file that could not be opened: another user's link is named as such, since the
/// operator can mend it; anything else gets the kit's own words.
bool failToOpen(const std::error_code& why, std::string_view otherwise) {
    return fail(why == host::FileError::ForeignLink ? why.message() : otherwise, why);
}

// The file is read afresh at each call, and a missing one gives an empty list. Skipped lines take
// no number, so the numbers follow the order of printerNames.
std::vector<Model> readModels() {
    std::vector<Model> models;
    for (const std::string& line : splitLines(host::readFile(definitionFile, 65536).value_or(""))) {
        Model read;
        std::istringstream fields(line);
        // The type is a single character. Reading the name up to a carriage return keeps its inner
        // spaces and drops a DOS line ending.
        fields >> read.type >> read.language >> std::ws;
        std::getline(fields, read.name, '\r');
        if (read.type != '#' && (read.language == "PS" || read.language == "PCL"))
            models.push_back(read);
    }
    return models;
}

/// The job is queued whole, so that no printed report can land in the middle of it.
bool sendJob(const std::string& job) {
    if (!host::sendToPrinter(job)) return fail(notReady);
    const auto total = static_cast<int64_t>(job.size());
    while (host::printerBacklog() > 0) {
        // The hook gets the bytes gone so far: with 1000 in the job and 300 still queued it sees
        // 700 of 1000.
        if (progressHook(total - static_cast<int64_t>(host::printerBacklog()), total)) continue;
        // The rest of the job goes first, as an end mark queued before this would be dropped with
        // it. A dump stopped by the operator still counts as a success.
        host::dropPrinterBacklog();
        host::sendToPrinter(model->language == "PS" ? "\004" : "\033E"); // ends the job
        break;
    }
    return true;
}

} // namespace

std::vector<std::string> printerNames() {
    std::vector<std::string> names;
    for (const Model& each : readModels()) names.push_back(each.name);
    return names;
}

// A number outside the list leaves no model selected, and then opening a device and dumping both
// fail. The scale is kept.
void selectPrinterModel(int number) {
    const std::vector<Model> models = readModels();
    model.reset();
    if (number >= 1 && number <= countOf(models)) model = models[number - 1];
    setup.color = false;
}

char printerType() {
    return model ? model->type : '\0';
}

bool openPrintDevice(std::string_view name) {
    if (!model) return fail(format("%s lists no such printer", definitionFile));
    if (equalsIgnoringCase(name, "LPT1"))
        return host::printerReady() || failToOpen(host::whyPrinterNotReady(), notReady);
    std::error_code why;
    outputFile = host::File::open(name, host::File::Mode::Create, why);
    return outputFile || failToOpen(why, "the file cannot be created");
}

// Without a file, dumps go to the printer again, so a file has to be closed before a dump meant
// for LPT1.
void closePrintDevice() {
    outputFile.reset();
}

void setPrintColorMode(int mode) {
    setup.color = mode != 0;
}

void setPixelReader(std::function<Color(Point)> reader) {
    pixelReader = std::move(reader);
}

// Zero and negative values become 100, which also keeps pclJob from dividing by zero.
void setPrintScale(int xPercent, int yPercent) {
    setup.xPercent = xPercent > 0 ? xPercent : 100;
    setup.yPercent = yPercent > 0 ? yPercent : 100;
}

void setPrintProgressHook(std::function<bool(int64_t, int64_t)> hook) {
    progressHook = std::move(hook);
}

bool printScreenRect(const Rect& area) {
    if (!model) return fail(notReady);
    // The whole picture is copied before anything is sent, so what the progress hook draws on the
    // screen cannot get into the dump.
    Surface picture(area.size(), color::white);
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            picture.row(y)[x] = pixelReader(area.topLeft() + Point{x, y});

    const std::string job =
        model->language == "PS" ? postScriptJob(picture, setup) : pclJob(picture, setup);
    if (!outputFile) return sendJob(job);
    return outputFile->append(job) || fail("the file cannot be written");
}

std::string printErrorText() {
    return lastError;
}

std::error_code printErrorCause() {
    return lastCause;
}

} // namespace vantry
