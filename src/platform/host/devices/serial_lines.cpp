#include "platform/host/devices/serial_lines.h"

#include "platform/host/clock.h"
#include "platform/host/descriptor.h"
#include "platform/host/settings.h"
#include "platform/host/text.h"

#include <algorithm>
#include <fcntl.h>
#include <linux/major.h>
#include <sys/epoll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>

namespace vantry::host {
namespace {

constexpr int receiveLimit = 16384;
constexpr int readSize = 4096;
constexpr int sendLimit = 4096;
constexpr int64_t retryMs = 500;
constexpr int64_t farewellMs = 500;

/// Stands in the received bytes where a device went away, like the noise of a pulled plug, so that
/// half a message from before is not joined to half a message from after.
constexpr char lineBreak = '\xFF';

struct Line {
    std::optional<LineSettings> wanted; ///< set while the program has the line open
    Descriptor device;
    std::string received;
    size_t taken = 0; ///< how much of `received` the program has had
    std::string queued;
    int64_t retryAt = 0;
    int connections = 0;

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

bool isPseudoTerminal(const Descriptor& device) {
    struct stat status {};
    if (fstat(device.get(), &status) != 0) return false;
    const unsigned driver = major(status.st_rdev);
    return driver >= UNIX98_PTY_SLAVE_MAJOR &&
           driver < UNIX98_PTY_SLAVE_MAJOR + UNIX98_PTY_MAJOR_COUNT;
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
    line.retryAt = monotonicMs() + retryMs;
}

bool connect(int number) {
    Line& line = lines[number];
    if (!line.device) line.device = Descriptor(settings().serialDevices[number], O_RDWR);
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
    if (!alive || (!line.wanted && line.queued.empty())) disconnect(line);
}

} // namespace

bool openLine(int number, const LineSettings& settings) {
    Line* line = find(number);
    if (!line) return false;
    line->wanted = settings;
    line->received.clear();
    line->taken = 0;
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
