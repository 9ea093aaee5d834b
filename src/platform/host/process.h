#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vantry {

enum class ExitCode { Success = 0, Failure = 1, NoPlatform = 8, NoConfiguration = 10 };

/// Ends the program at once, saving nothing: there is not yet anything to save.
struct FatalError : std::runtime_error {
    FatalError(const std::string& message, ExitCode exitCode)
        : std::runtime_error(message), code(exitCode) {}
    ExitCode code;
};

/// Writes on the text screen: the terminal that started the program. Each message ends its own
/// line: a text that does not begin a new line starts one after a text that left its line open.
void print(std::string_view text);

/// Ends the line that the last text left open, so that whatever comes after the program, such as
/// the shell's prompt, starts a line of its own.
void endLine();

/// Waits for Enter on the text screen.
void waitForKey();

namespace host {

/// From here on SIGTERM, SIGINT and SIGHUP only ask the program to end, and a closed pipe or a
/// file-size limit only fails the write.
void catchSignals();

/// Puts "TZ=GMT0" into the environment, so that the C library's times are UTC as well.
bool useUtc();

void requestQuit();
bool quitRequested();

/// Bytes of the machine's memory.
struct MemoryFigures {
    int64_t total = 0;
    int64_t available = 0; ///< unused, or holding caches that give way
    int64_t unused = 0;
};

MemoryFigures memoryFigures();
int openFileCount();

} // namespace host
} // namespace vantry
