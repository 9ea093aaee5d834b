// vantry-sim [--rate MESSAGES_A_SECOND] DIR stands in for a ship's instruments until it is
// interrupted. Under DIR/sim it makes a serial device for each instrument and each output, and a
// pipe for the camera. What the outputs receive is appended to NAME.out there, and the positions
// sent to track.out.

#include "core/text/calendar.h"
#include "core/text/numbers.h"
#include "platform/host/clock.h"
#include "platform/host/process.h"
#include "platform/host/text.h"
#include "pseudo_terminal.h"
#include "sim/instruments.h"
#include "tool.h"

#include <fstream>
#include <list>
#include <sys/stat.h>
#include <thread>

namespace vantry::tools {
namespace {

namespace fs = std::filesystem;

constexpr auto pause = std::chrono::milliseconds(10);
constexpr double cameraRate = 10;

/// A listener on one of Vantry's outputs. It answers the one question that a plotter is asked.
class Output {
public:
    explicit Output(const fs::path& device)
        : cable(device), record(device.string() + ".out", std::ios::binary | std::ios::app) {}

    void listen() {
        const std::string bytes = cable.receive();
        record << bytes << std::flush;
        // The question may come in two reads.
        heard =
            heard.substr(heard.size() - std::min<size_t>(heard.size(), question.size())) + bytes;
        if (contains(heard, question)) {
            cable.send("250,279,7450,7479\r");
            heard.clear();
        }
    }

private:
    static constexpr std::string_view question = "IN;OP;";

    PseudoTerminal cable;
    std::ofstream record;
    std::string heard;
};

class Camera {
public:
    explicit Camera(fs::path path) : pipePath(std::move(path)) { mkfifo(pipePath.c_str(), 0666); }

    void film(double secondsSailed) {
        if (!pipe) {
            pipe = host::Descriptor(pipePath, O_WRONLY); // fails until somebody watches
            queue = cameraHeader();
        }
        if (queue.empty() && secondsSailed >= nextFrame) {
            queue = cameraFrame(secondsSailed);
            nextFrame = secondsSailed + 1 / cameraRate;
        }
        if (pipe && pipe.send(queue) == host::Descriptor::Flow::Ended) pipe = {};
    }

private:
    fs::path pipePath;
    host::Descriptor pipe;
    std::string queue;
    double nextFrame = 0;
};

void sail(const fs::path& folder, double rate) {
    std::list<std::pair<const Instrument&, PseudoTerminal>> speakers;
    for (const Instrument& instrument : instruments())
        speakers.emplace_back(instrument, folder / instrument.name);
    std::list<Output> outputs;
    for (const char* name : {"bridge", "hux-range", "hux-fish", "plotter"})
        outputs.emplace_back(folder / name);
    Camera camera(folder / "camera");
    std::ofstream track(folder / "track.out");
    print("vantry-sim is at sea\n");

    const int64_t start = host::monotonicMs();
    for (double sent = 0; !host::quitRequested(); std::this_thread::sleep_for(pause)) {
        const double sailed = static_cast<double>(host::monotonicMs() - start) / 1000;
        if (sailed >= sent / rate) {
            const Moment moment = momentAt(timeNow(), sent++ / rate);
            for (const auto& [instrument, cable] : speakers) {
                cable.send(instrument.message(moment));
                cable.receive();
            }
            track << format("%.7f %.7f\n", degrees(moment.ship.lat), degrees(moment.ship.lon))
                  << std::flush;
        }
        for (Output& output : outputs) output.listen();
        camera.film(sailed);
    }
}

void simulate(const std::vector<std::string>& arguments) {
    const bool rated = arguments.size() == 3 && arguments[0] == "--rate";
    const double rate = rated ? leadingDouble(arguments[1]) : 1;
    if ((!rated && arguments.size() != 1) || rate <= 0 || arguments.back().starts_with('-'))
        throw std::runtime_error("usage: vantry-sim [--rate MESSAGES_A_SECOND] DIR");
    const fs::path folder = fs::path(arguments.back()) / "sim";
    fs::create_directories(folder);
    host::catchSignals();
    sail(folder, rate);
}

} // namespace
} // namespace vantry::tools

int main(int argc, char* argv[]) {
    return vantry::tools::runTool(argc, argv, vantry::tools::simulate);
}
