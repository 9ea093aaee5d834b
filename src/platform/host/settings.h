#pragma once

#include <array>
#include <filesystem>
#include <map>

namespace vantry::host {

constexpr int lineCount = 10;

/// What "host.toml" says about the machine. An empty path means that there is no such device.
struct Settings {
    bool board = true; ///< the multi-port board is fitted
    std::array<std::filesystem::path, lineCount> serialDevices;
    std::map<int, std::filesystem::path> drives{{2, "."}}; ///< by drive number, 0 for A:
    std::filesystem::path printer;
    int relayBase = 0x330;
    std::filesystem::path relayRegisters;
    std::array<std::filesystem::path, 3> videoInputs;
};

/// Reads "host.toml" of the working directory, if there is one. A mistake in it is a FatalError.
void loadSettings();

const Settings& settings();

} // namespace vantry::host
