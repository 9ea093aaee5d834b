/*
 * Starts other programs through the shell and watches them by polling, either their exit status or
 * the files they write. Every such wait goes through eventually(), so it ends in an exception and
 * not in a hang. Desktop changes the environment and a flag that later Process objects read, so it
 * has to be built before the programs that are to appear on it.
 */
#include "support/processes.h"

#include "support/workspace.h"

#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace vantry::test {
namespace {

bool onOwnDesktop = false;

std::string contentsOf(const std::string& path) {
    // A file not yet written counts as empty, so polling can begin before it exists.
    return fs::exists(path) ? readWhole(path) : "";
}

} // namespace

std::string program(const std::string& name) {
    return "'" VANTRY_BIN "/" + name + "'";
}

std::string outputOf(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    for (int c = 0; (c = std::fgetc(pipe)) != EOF;) output += static_cast<char>(c);
    if (pclose(pipe) != 0) throw std::runtime_error("failed: " + command + '\n' + output);
    return output;
}

void eventually(const std::string& what, const std::function<bool()>& happened) {
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + 60s;
    while (!happened()) {
        // The steady clock keeps changes of the system time from stretching or cutting the 60
        // seconds.
        if (steady_clock::now() > deadline) throw std::runtime_error("gave up waiting for " + what);
        std::this_thread::sleep_for(2ms);
    }
}

bool fileHolds(const std::string& path, const std::string& text) {
    return contains(contentsOf(path), text);
}

Process::Process(const std::string& command) {
    // With exec the command takes the place of bash, so pid is its own and signals reach it
    // directly.
    const std::string line = (onOwnDesktop ? "exec " : "SDL_VIDEODRIVER=dummy exec ") + command;
    pid = fork();
    if (pid != 0) return;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    execl("/bin/bash", "bash", "-c", line.c_str(), nullptr);
    // Reached only if execl() fails; _exit() skips the exit handlers and buffers copied from the
    // test.
    _exit(127);
}

Process::~Process() {
    stop(SIGKILL);
}

int Process::wait() {
    int status = 0;
    // A child can be reaped only once, so its result is kept. Exit code 3 gives 3, and death by
    // SIGKILL gives -9.
    if (!result) {
        eventually("a process to end", [&] { return waitpid(pid, &status, WNOHANG) == pid; });
        result = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }
    return *result;
}

int Process::stop(int signal) {
    // Once reaped, the pid may belong to another process and must not be signalled.
    if (!result) kill(pid, signal);
    return wait();
}

// The log's size is taken before the process starts, so a start logged by an earlier run is not
// mistaken for this one.
RunningVantry::RunningVantry() : RunningVantry(contentsOf("events.txt").size()) {}

RunningVantry::RunningVantry(size_t eventsBefore) : Process(program("vantry") + " >>vantry.out") {
    eventually("vantry to start", [&] {
        return contentsOf("events.txt").find("StartUp Nav", eventsBefore) != std::string::npos;
    });
}

Desktop::Desktop()
    : server("Xvfb -displayfd 1 -noreset -screen 0 1024x768x24 >display 2>/dev/null") {
    // The newline shows that the display number is complete; "5" then becomes ":5".
    eventually("the X server", [] { return fileHolds("display", "\n"); });
    setenv("DISPLAY", (':' + splitLines(readWhole("display")).front()).c_str(), 1);
    unsetenv("SDL_VIDEODRIVER");
    // The X libraries keep what they allocate when SDL unloads them.
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    onOwnDesktop = true;
}

Desktop::~Desktop() {
    server.stop(SIGTERM);
    onOwnDesktop = false;
}

void Desktop::press(const std::string& keys) const {
    outputOf("timeout 60 xdotool search --sync --onlyvisible --name Vantry windowfocus --sync && "
             "xdotool key --delay 60 " +
             keys);
}

} // namespace vantry::test
