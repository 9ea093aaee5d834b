#include "platform/host/process.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace vantry {
namespace {

/// The last text left its line open: many messages begin with a new line and end without one.
bool lineOpen = false;

void writeOut(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

} // namespace

void print(std::string_view text) {
    // A bell sounds where the cursor stands and moves it nowhere.
    const bool bellsOnly = text.find_first_not_of('\a') == std::string_view::npos;
    if (lineOpen && !bellsOnly && !text.starts_with('\n')) writeOut("\n");
    writeOut(text);
    if (!bellsOnly) lineOpen = !text.ends_with('\n');
}

void endLine() {
    if (lineOpen) print("\n");
}

void waitForKey() {
    std::getchar();
}

namespace host {
namespace {
volatile std::sig_atomic_t quit = 0;
}

void catchSignals() {
    struct sigaction action {};
    action.sa_handler = [](int) { quit = 1; };
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
    for (const int signal : {SIGPIPE, SIGXFSZ}) std::signal(signal, SIG_IGN);
}

bool useUtc() {
    if (setenv("TZ", "GMT0", 1) != 0) return false;
    tzset();
    return true;
}

void requestQuit() {
    quit = 1;
}

bool quitRequested() {
    return quit != 0;
}

MemoryFigures memoryFigures() {
    MemoryFigures figures;
    std::ifstream table("/proc/meminfo");
    std::string name;
    std::string unit;
    for (int64_t kibibytes = 0; table >> name >> kibibytes && std::getline(table, unit);) {
        if (name == "MemTotal:") figures.total = kibibytes * 1024;
        if (name == "MemAvailable:") figures.available = kibibytes * 1024;
        if (name == "MemFree:") figures.unused = kibibytes * 1024;
    }
    return figures;
}

int openFileCount() {
    std::error_code error;
    const std::filesystem::directory_iterator files("/proc/self/fd", error);
    // The listing itself holds one.
    return error ? 0 : static_cast<int>(std::distance(files, {})) - 1;
}

} // namespace host
} // namespace vantry
