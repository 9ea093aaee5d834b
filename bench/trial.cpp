// vantry-trial NAME measures the whole program under one kind of load.

#include "chart/drawing/coastline.h"
#include "chart/drawing/redraw.h"
#include "core/text/calendar.h"
#include "platform/host/clock.h"
#include "platform/host/process.h"
#include "recording/replay/replay.h"
#include "support/operator.h"
#include "support/processes.h"

#include <fstream>
#include <map>
#include <random>
#include <unistd.h>

namespace vantry::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const Position middle = at(43.5, -69.2);

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// A figure of /proc/PID/status, such as "VmRSS:", in megabytes.
double megabytes(int pid, const std::string& name) {
    const std::string status = readWhole(format("/proc/%d/status", pid));
    // The kernel gives these figures in kB after some blanks, which stod skips: "VmRSS: 20480 kB"
    // gives 20.
    return std::stod(status.substr(status.find(name) + name.size())) / 1024;
}

double processorSeconds(int pid) {
    clockid_t clock{};
    timespec time{};
    clock_getcpuclockid(pid, &clock);
    clock_gettime(clock, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
}

/// The share of a core that a process takes while the work goes on, and its memory.
std::string costOf(const Process& process, const std::function<void()>& work) {
    const double before = processorSeconds(process.id());
    const auto start = Clock::now();
    work();
    // The factor 1e5 is 100 for per cent times 1000 for milliseconds: 0.3 s of processor time over
    // 15000 ms gives 2.00%. VmHWM is the peak resident size since the process started, not the
    // size at this moment.
    return format("%.2f%% of a core, %.1f MB",
                  1e5 * (processorSeconds(process.id()) - before) / millisecondsSince(start),
                  megabytes(process.id(), "VmHWM:"));
}

size_t recordsLogged() {
    // The division drops a remainder, so a record that is partly written is not counted yet.
    return fs::file_size("navlog.bin") / sizeof(NAV);
}

std::vector<std::unique_ptr<Cable>> tenReceivers() {
    std::vector<std::unique_ptr<Cable>> cables;
    // The index in the vector is the port number. The trials plug the cables in before they start
    // the program, and as locals declared earlier the cables outlive it.
    for (int port = 0; port < portCount; ++port) cables.push_back(plugIn(port, kind::NavTrak));
    return cables;
}

void redraw() {
    const Workspace workspace;
    std::mt19937 random(1);
    const auto somewhere = [&] { return displaced(middle, random() % 360, random() % 1200); };
    std::vector<LineRec> lines(100, {.name = {"Line 100"}, .display = 1});
    for (LineRec& line : lines) line.setEnds(somewhere(), somewhere());
    std::vector<SiteRec> sites;
    std::string coast(bytesOf(int16_t{mostCoastPoints}));
    for (int i = 0; i < mostCoastPoints; ++i) {
        // 2500 steps of 0.144 degrees make 360, so the coast goes once round the middle, ragged
        // between 1000 and 1059 metres from it.
        const Position p = displaced(middle, i * 0.144, 1000 + random() % 60);
        coast += bytesOf(CoastPoint{static_cast<float>(p.lat), static_cast<float>(p.lon)});
        if (i < 100)
            sites.push_back({.display = 1, .lat = somewhere().lat, .lon = somewhere().lon});
    }
    writeRecords("lines.dat", lines);
    writeRecords("sites.dat", sites);
    writeWhole("coast.cst", coast);
    editRecord<NAV>("nav.nav", 0, [](NAV& nav) { nav.setPosition(middle); });

    const Operator op;
    constexpr int rounds = 200;
    const auto start = Clock::now();
    for (int i = 0; i < rounds; ++i) {
        redrawChart();
        presentScreen();
    }
    print(format("redraw of 2500 coast points, 100 lines and 100 sites: %.2f ms\n",
                 millisecondsSince(start) / rounds));
}

void replay() {
    const Workspace workspace;
    constexpr int month = 30 * secondsPerDay;
    {
        // The inner block closes the stream, so the last buffered records are in the file before
        // the plot is started.
        std::ofstream log("month.bin", std::ios::binary);
        // One record a second for 30 days. The two sines have different periods, about 42 minutes
        // and 16 hours, so the track sweeps over an area instead of retracing one line.
        for (int second = 1; second <= month; ++second)
            log << bytesOf(NAV{.id = kind::NavTrak,
                               .tim = 1.0 * second,
                               .lat = middle.lat + 3e-4 * std::sin(second / 400.0),
                               .lon = middle.lon + 4e-4 * std::sin(second / 9100.0)});
    }
    Operator op;
    startPlot({.sensor = kind::NavTrak,
               .stop = month,
               .centerLat = middle.lat,
               .centerLon = middle.lon,
               .scale = 5000,
               .file = {"month.bin"}});
    op.advance(1);
    const double before = megabytes(getpid(), "VmRSS:");
    double longest = 0;
    int slices = 1;
    for (; !plotShown(); ++slices) {
        const auto start = Clock::now();
        plotNextRecords();
        longest = std::max(longest, millisecondsSince(start));
    }
    const std::string messages = op.messages();
    const size_t count = messages.rfind(" Recs Plotted");
    // The figure stands between the last line break and the words: in "done\n2592000 Recs Plotted"
    // count is 12 and line is 5, which cuts out "2592000".
    const size_t line = messages.rfind('\n', count) + 1;
    print(format("replay of a month's log: %s records drawn in %d slices, the longest %.1f ms; "
                 "memory %.1f MB, then %.1f MB\n",
                 messages.substr(line, count - line).c_str(), slices, longest, before,
                 megabytes(getpid(), "VmRSS:")));
}

void idle() {
    const Workspace workspace;
    const Desktop desktop;
    const auto start = Clock::now();
    const RunningVantry vantry; // its screen is up by the time it logs its start
    const double started = millisecondsSince(start);
    // Lets the work of starting die down, so that costOf sees the program at rest. The starting
    // time was taken before this pause.
    std::this_thread::sleep_for(2s);
    print(format("idle: started in %.0f ms, ", started) +
          costOf(vantry, [] { std::this_thread::sleep_for(15s); }) + '\n');
}

void demonstration() {
    const Workspace workspace(Workspace::Demonstration);
    const Desktop desktop;
    // costOf is given vantry alone, so the simulator's own processor time is not in the figure.
    const Process simulator(program("vantry-sim") + " . >/dev/null");
    const RunningVantry vantry;
    std::this_thread::sleep_for(2s);
    print("demonstration: " + costOf(vantry, [] { std::this_thread::sleep_for(20s); }) + '\n');
}

void flood() {
    constexpr size_t linesEach = 50000;
    const Workspace workspace;
    const Desktop desktop;
    const auto cables = tenReceivers();
    const RunningVantry vantry;
    std::string burst;
    for (int i = 0; i < 50; ++i) burst += gga(middle);

    const auto start = Clock::now();
    // Declared after the cables and the burst that its threads refer to, so the jthreads are
    // joined before those are destroyed.
    std::vector<std::jthread> senders;
    for (const auto& cable : cables)
        senders.emplace_back([&] {
            // 1000 bursts of 50 lines make up linesEach. What send returns is taken as the part it
            // did not accept and is offered again after a millisecond, so a full port delays lines
            // instead of losing them.
            for (size_t sent = 0; sent < linesEach; sent += 50)
                for (std::string rest = burst; !(rest = cable->send(rest)).empty();)
                    std::this_thread::sleep_for(1ms);
        });
    const size_t total = linesEach * cables.size();
    // The time runs until the last record is in the log, not until the last byte is sent, so the
    // rate is that of the whole path.
    eventually("every line", [&] { return recordsLogged() >= total; });
    print(format("ten ports flooded: %.0f lines a second, %zu of %zu logged\n",
                 1000.0 * total / millisecondsSince(start), recordsLogged(), total));
}

void wire() {
    const Workspace workspace;
    const Desktop desktop;
    const auto cables = tenReceivers();
    const RunningVantry vantry;
    // A line takes this long at 38400 baud, and the ports do not speak in step.
    const auto turn = gga(middle).size() * 1000000us / 3840 / cables.size();
    size_t sent = 0;
    const std::string cost = costOf(vantry, [&] {
        for (const auto start = Clock::now(); Clock::now() - start < 20s; ++sent) {
            cables[sent % cables.size()]->send(gga(displaced(middle, 60, 0.01 * sent)));
            // Each deadline is counted from the start, so a late wake-up is made good by shorter
            // waits and the rate does not drift.
            std::this_thread::sleep_until(start + (sent + 1) * turn);
        }
    });
    std::this_thread::sleep_for(100ms);
    print(format("ten ports at 38400 baud: %s, %zu of %zu logged\n", cost.c_str(), recordsLogged(),
                 sent));
}

void latency() {
    const Workspace workspace;
    const Desktop desktop;
    const auto gps = plugIn(0, kind::NavTrak);
    const RunningVantry vantry;
    const std::string line = gga(middle);
    std::vector<double> delays;
    while (delays.size() < 2000) {
        // All but the line feed goes ahead, and the pause leaves time to take it in, so the
        // measured time begins with the byte that completes the line.
        gps->send(line.substr(0, line.size() - 1));
        std::this_thread::sleep_for(7ms);
        const auto start = Clock::now();
        // The wait ends when the log holds one record more than `delays`, which relies on each
        // line adding exactly one. It yields and does not sleep, since a sleep would be added to
        // the figure.
        gps->send("\n");
        while (recordsLogged() == delays.size()) std::this_thread::yield();
        delays.push_back(millisecondsSince(start));
    }
    std::ranges::sort(delays);
    // With 2000 sorted delays, index 1980 has 99% of them before it.
    print(format("last byte to log record: median %.2f ms, 99%% within %.2f ms\n", delays[1000],
                 delays[1980]));
}

void cruise() {
    constexpr int days = 60;
    const Workspace workspace;
    const auto gps = plugIn(0, kind::NavTrak);
    // The clock is stopped before the Operator is made and is then moved on by stepClock, so 60
    // days pass as fast as the fixes can be handled. Starting on the first of December takes the
    // run past New Year.
    host::stopClock(*midnightOf({2026, 12, 1}) * 1000);
    Operator op({"/640x480"});
    const auto state = [] {
        return format("%.1f MB and %d files", megabytes(getpid(), "VmRSS:"), host::openFileCount());
    };
    std::string afterADay;
    size_t sent = 0;
    for (int second = 0; second < days * secondsPerDay; ++second, ++sent) {
        const CalendarTime now = calendarOf(timeNow());
        gps->send(gga({middle.lat + 3e-4 * std::sin(second / 400.0),
                       middle.lon + 4e-4 * std::sin(second / 9100.0)},
                      format("%02d%02d%02d", now.hour, now.minute, now.second).c_str()));
        // The fix is dealt with before the clock moves on, so it is handled within the second that
        // its sentence names.
        op.settle();
        host::stepClock(1000);
        if (second == secondsPerDay) afterADay = state();
    }
    op.settle();
    print(format("%d days to %d: %zu of %zu fixes logged; %s after a day, %s at the end\n", days,
                 calendarOf(timeNow()).date.year, recordsLogged(), sent, afterADay.c_str(),
                 state().c_str()));
}

void runTrial(const std::vector<std::string>& arguments) {
    const std::map<std::string, void (*)()> trials{
        {"redraw", redraw},   {"replay", replay},
        {"idle", idle},       {"demonstration", demonstration},
        {"flood", flood},     {"wire", wire},
        {"latency", latency}, {"cruise", cruise}};
    if (arguments.size() != 1 || !trials.contains(arguments[0]))
        throw std::runtime_error("usage: vantry-trial NAME");
    trials.at(arguments[0])();
}

} // namespace
} // namespace vantry::test

int main(int argc, char* argv[]) {
    return vantry::tools::runTool(argc, argv, vantry::test::runTrial);
}
