#pragma once

#include <functional>
#include <optional>
#include <string>

namespace vantry::test {

/// The path of one of the programs or tools just built.
std::string program(const std::string& name);

/// Runs a shell command; it throws when the command fails.
std::string outputOf(const std::string& command);

/// Waits, in real time, for something that another process does; it throws when that never happens.
void eventually(const std::string& what, const std::function<bool()>& happened);

bool fileHolds(const std::string& path, const std::string& text);

/// A command running beside the test, and never longer than it.
class Process {
public:
    explicit Process(const std::string& command);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    int id() const { return pid; }

    /// The exit code, or the signal's number with a minus sign.
    int wait();
    int stop(int signal);

private:
    int pid;
    std::optional<int> result;
};

/// The real vantry, ready once it has logged its start. Without a desktop it runs unseen.
class RunningVantry : public Process {
public:
    RunningVantry();

private:
    explicit RunningVantry(size_t eventsBefore);
};

/// An X server of the test's own, which programs started meanwhile use.
class Desktop {
public:
    Desktop();
    ~Desktop();

    /// Presses keys, named as xdotool names them, once a window is up.
    void press(const std::string& keys) const;

private:
    Process server;
};

} // namespace vantry::test
