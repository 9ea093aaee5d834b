#include "platform/host/devices/serial_lines.h"

#include "platform/host/clock.h"
#include "platform/host/descriptor.h"
#include "platform/host/settings.h"
#include "platform/host/text.h"

#include <algorithm>
#include <fcntl.h>
#include <fstream>
#include <linux/major.h>
#include <sstream>
#include <sys/epoll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace vantry::host {
namespace {

constexpr int receiveLimit = 16384;
constexpr int readSize = 4096;
constexpr int sendLimit = 4096;
constexpr int64_t retryMs = 500;
/// A terminal that a session holds is looked at no more often than this: each look reads every
/// process's status.
constexpr int64_t lookAgainMs = 3000;
constexpr int64_t farewellMs = 500;

/// Stands in the received bytes where a device went away, like the noise of a pulled plug, so that
/// half a message from before is not joined to half a message from after.
constexpr char lineBreak = '\xFF';

/// One link on the way from a path to its device, the link itself rather than what it leads to. A
/// link made anew is another file, even where it names the same device as the one before.
struct Link {
    dev_t device = 0;
    ino_t inode = 0;
    /// A link made anew often gets the number of the one removed before it, but not its time.
    int64_t changedNs = 0;
    std::string target;

    bool operator==(const Link&) const = default;
};

/// The links that a path goes through, in order; none for a path that names its device itself. An
/// operator's alias leads through the link that the program behind the terminal makes.
using Place = std::vector<Link>;

struct Line {
    std::optional<LineSettings> wanted; ///< set while the program has the line open
    Descriptor device;
    std::string received;
    size_t taken = 0; ///< how much of `received` the program has had
    std::string queued;
    int64_t retryAt = 0;
    int connections = 0;
    int refusals = 0;
    Place openedAt; ///< the path as it was when the device was opened
    /// Set once the line's pseudo-terminal has hung up: its number goes to the next program that
    /// asks for one, so only a link made anew may lead to the instrument again.
    std::optional<Place> leftAt;
    bool refused = false; ///< the path led to a session's terminal when last looked at

    int waiting() const { return static_cast<int>(received.size() - taken); }
};

std::array<Line, lineCount> lines;
bool anyTaken = false;

/// What the kernel watches of one line. The set stays between waits, so that a wait costs nothing
/// for the lines that are quiet; with ten busy ports, asking anew each time cost more than reading.
struct Watch {
    int fd = -1;
    uint32_t events = 0;
};
std::array<Watch, lineCount> watches;

int watcher() {
    static const int instance = epoll_create1(EPOLL_CLOEXEC);
    return instance;
}

Line* find(int number) {
    return number >= 0 && number < lineCount ? &lines[number] : nullptr;
}

std::optional<speed_t> speedOf(int baud) {
    switch (baud) {
    case 110: return B110;
    case 300: return B300;
    case 600: return B600;
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    default: return std::nullopt;
    }
}

struct stat statusOf(const Descriptor& device) {
    struct stat status {};
    fstat(device.get(), &status);
    return status;
}

int64_t nanoseconds(const timespec& time) {
    constexpr int64_t perSecond = 1'000'000'000;
    return time.tv_sec * perSecond + time.tv_nsec;
}

bool isPseudoTerminal(const struct stat& device) {
    const unsigned driver = major(device.st_rdev);
    return S_ISCHR(device.st_mode) && driver >= UNIX98_PTY_SLAVE_MAJOR &&
           driver < UNIX98_PTY_SLAVE_MAJOR + UNIX98_PTY_MAJOR_COUNT;
}

bool isPseudoTerminal(const Descriptor& device) {
    return isPseudoTerminal(statusOf(device));
}

Place placeOf(std::filesystem::path path) {
    constexpr size_t mostLinks = 40; // as many as the kernel follows
    Place links;
    struct stat status {};
    while (links.size() < mostLinks && lstat(path.c_str(), &status) == 0 &&
           S_ISLNK(status.st_mode)) {
        std::error_code error;
        const std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error) break;
        links.push_back({.device = status.st_dev,
                         .inode = status.st_ino,
                         .changedNs = nanoseconds(status.st_ctim),
                         .target = target});
        path = path.parent_path() / target; // an absolute target stands alone
    }
    return links;
}

/// Whether some process has the device as its controlling terminal: a shell, or what a shell runs.
/// A terminal tells its session only to the members of that session, so the processes are asked.
bool isSessionsTerminal(const struct stat& device) {
    if (!S_ISCHR(device.st_mode)) return false;
    std::error_code error;
    for (std::filesystem::directory_iterator process("/proc", error), end; process != end;
         process.increment(error)) {
        std::ifstream file(process->path() / "stat");
        std::string text;
        if (!std::getline(file, text)) continue; // not a process, or one that has ended
        // After the command's name, in brackets, come the state, the parent, the group, the
        // session and the terminal: its major number in bits 8 to 19, its minor one around them.
        std::istringstream fields(text.substr(text.rfind(')') + 1));
        std::string skipped;
        uint64_t terminal = 0;
        for (int field = 0; field < 4; ++field) fields >> skipped;
        if (!(fields >> terminal) || terminal == 0) continue;
        const auto major = static_cast<unsigned>((terminal >> 8) & 0xFFF);
        const auto minor = static_cast<unsigned>((terminal & 0xFF) | ((terminal >> 12) & 0xFFF00));
        if (makedev(major, minor) == device.st_rdev) return true;
    }
    return false;
}

/// Whether the path still leads to a session's terminal, found without opening it: opening a real
/// serial line raises its modem lines, which can disturb the login on it.
bool leadsToSessionsTerminal(const std::filesystem::path& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && isSessionsTerminal(status);
}

/// A path whose pseudo-terminal hung up is looked at again once a link on it has been made anew.
bool mayOpen(const Line& line, const Place& place) {
    return !line.leftAt || (!place.empty() && place != *line.leftAt);
}

tcflag_t framingOf(const LineSettings& settings) {
    constexpr std::array<tcflag_t, 4> sizes{CS5, CS6, CS7, CS8};
    tcflag_t flags = sizes[std::clamp(settings.dataBits, 5, 8) - 5];
    if (settings.parity != Parity::None) flags |= PARENB;
    if (settings.parity == Parity::Odd) flags |= PARODD;
    if (settings.stopBits == 2) flags |= CSTOPB;
    return flags;
}

bool configure(const Descriptor& device, const LineSettings& settings) {
    const auto speed = speedOf(settings.baud);
    termios mode{};
    if (!speed || tcgetattr(device.get(), &mode) != 0) return false;
    cfmakeraw(&mode);
    mode.c_iflag = settings.handshake == Handshake::XonXoff ? IXON | IXOFF : 0;
    // A pseudo-terminal has no wire and refuses parity and short bytes.
    mode.c_cflag = CREAD | CLOCAL | (isPseudoTerminal(device) ? CS8 : framingOf(settings));
    if (settings.handshake == Handshake::RtsCts) mode.c_cflag |= CRTSCTS;
    cfsetspeed(&mode, *speed);
    // A driver may pick another rate and still report success.
    return tcsetattr(device.get(), TCSANOW, &mode) == 0 && tcgetattr(device.get(), &mode) == 0 &&
           cfgetospeed(&mode) == *speed;
}

void unwatch(Line& line) {
    Watch& watch = watches[&line - lines.data()];
    if (watch.fd >= 0) epoll_ctl(watcher(), EPOLL_CTL_DEL, watch.fd, nullptr);
    watch = {};
}

void disconnect(Line& line) {
    // Closing a port waits for its output, which a stopped peer would never take.
    if (!line.queued.empty()) tcflush(line.device.get(), TCOFLUSH);
    unwatch(line);
    line.device = {};
    line.queued.clear();
    line.retryAt = monotonicMs() + (line.refused ? lookAgainMs : retryMs);
}

/// Takes the line's device, unless it turns out to be a session's terminal, which is let go at
/// once. From then on the path is only looked at, until no session holds what it leads to.
void openDevice(Line& line, const std::filesystem::path& path) {
    const Place place = placeOf(path);
    if (!mayOpen(line, place) || (line.refused && leadsToSessionsTerminal(path))) return;
    line.refused = false;
    line.device = Descriptor(path, O_RDWR);
    if (!line.device) return;
    // What was opened is asked, not the path, which may lead elsewhere by now. Only a terminal
    // can be a session's, and asking every process costs more than a retry of anything else.
    if (isatty(line.device.get()) && isSessionsTerminal(statusOf(line.device))) {
        line.device = {};
        line.refused = true;
        ++line.refusals;
        return;
    }
    line.openedAt = place;
    line.leftAt.reset();
}

bool connect(int number) {
    Line& line = lines[number];
    if (!line.device) openDevice(line, settings().serialDevices[number]);
    if (!line.device || !configure(line.device, *line.wanted)) {
        disconnect(line);
        return false;
    }
    // Old messages would be stamped as new ones.
    tcflush(line.device.get(), TCIFLUSH);
    ++line.connections;
    return true;
}

/// A line's errors and hang-ups are reported whatever it asks for.
void watch(const Line& line, int number) {
    const bool hasRoom = line.wanted && line.waiting() < receiveLimit;
    epoll_event interest{.events = (hasRoom ? EPOLLIN : 0u) | (line.queued.empty() ? 0u : EPOLLOUT),
                         .data = {.u32 = static_cast<uint32_t>(number)}};
    Watch& watch = watches[number];
    if (!line.device || (watch.fd == line.device.get() && watch.events == interest.events)) return;
    const int change = watch.fd == line.device.get() ? EPOLL_CTL_MOD : EPOLL_CTL_ADD;
    if (epoll_ctl(watcher(), change, line.device.get(), &interest) == 0)
        watch = {line.device.get(), interest.events};
}

void transfer(Line& line, uint32_t events) {
    using Flow = Descriptor::Flow;
    bool alive = (events & (EPOLLERR | EPOLLHUP)) == 0;
    if (events & EPOLLIN) {
        line.received.erase(0, std::exchange(line.taken, 0));
        alive = line.device.receive(line.received, readSize) == Flow::Open;
    }
    if (alive && (events & EPOLLOUT)) alive = line.device.send(line.queued) == Flow::Open;
    if (!alive && line.waiting() < receiveLimit) line.received += lineBreak;
    if (!alive && isPseudoTerminal(line.device)) line.leftAt = line.openedAt;
    if (!alive || (!line.wanted && line.queued.empty())) disconnect(line);
}

} // namespace

bool openLine(int number, const LineSettings& settings) {
    Line* line = find(number);
    if (!line) return false;
    line->wanted = settings;
    line->received.clear();
    line->taken = 0;
    // An operator who applies a port wants it tried now, so a refusal is not kept: the device is
    // opened and asked again.
    line->refused = false;
    return connect(number);
}

bool setHandshake(int number, Handshake handshake) {
    Line* line = find(number);
    if (!line || !line->wanted) return false;
    line->wanted->handshake = handshake;
    return configure(line->device, *line->wanted);
}

void setModemLine(int number, ModemLine which, bool on) {
    const int bit = which == ModemLine::Rts ? TIOCM_RTS : TIOCM_DTR;
    if (const Line* line = find(number)) ioctl(line->device.get(), on ? TIOCMBIS : TIOCMBIC, &bit);
}

void closeLine(int number) {
    Line* line = find(number);
    if (!line) return;
    line->wanted.reset();
    if (line->queued.empty()) disconnect(*line);
}

int timesConnected(int number) {
    const Line* line = find(number);
    return line ? line->connections : 0;
}

int timesRefused(int number) {
    const Line* line = find(number);
    return line ? line->refusals : 0;
}

int bytesWaiting(int number) {
    const Line* line = find(number);
    return line ? line->waiting() : 0;
}

std::optional<uint8_t> receiveByte(int number) {
    if (bytesWaiting(number) == 0) return std::nullopt;
    anyTaken = true;
    Line& line = lines[number];
    return static_cast<uint8_t>(line.received[line.taken++]);
}

int sendRoom(int number) {
    const Line* line = find(number);
    return line && line->wanted && line->device ? sendLimit - countOf(line->queued) : 0;
}

bool sendByte(int number, uint8_t byte) {
    if (sendRoom(number) == 0) return false;
    lines[number].queued += static_cast<char>(byte);
    return true;
}

bool takingBytes() {
    return std::exchange(anyTaken, false) &&
           std::ranges::any_of(lines, [](const Line& line) { return line.waiting() > 0; });
}

bool serviceLines(int timeoutMs) {
    for (int i = 0; i < lineCount; ++i) {
        if (lines[i].wanted && !lines[i].device && monotonicMs() >= lines[i].retryAt) connect(i);
        watch(lines[i], i);
    }
    std::array<epoll_event, lineCount> ready{};
    const int count = epoll_wait(watcher(), ready.data(), lineCount, timeoutMs);
    bool received = false;
    for (int i = 0; i < count; ++i) {
        const uint32_t line = ready[i].data.u32;
        if (line < lineCount && lines[line].device) transfer(lines[line], ready[i].events);
        received = received || (ready[i].events & EPOLLIN) != 0;
    }
    return received;
}

void releaseLines() {
    for (int i = 0; i < lineCount; ++i) closeLine(i);
    const int64_t deadline = monotonicMs() + farewellMs;
    const auto busy = [](const Line& line) { return !line.queued.empty(); };
    while (std::ranges::any_of(lines, busy) && monotonicMs() < deadline) serviceLines(10);
    for (Line& line : lines) disconnect(line);
}

} // namespace vantry::host
