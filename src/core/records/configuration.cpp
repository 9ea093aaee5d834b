/*
 * Holds the one settings record in memory, read from its file on first use and written back by
 * saveConfig.
 */
#include "core/records/configuration.h"

#include "core/records/record_file.h"
#include "platform/host/process.h"
#include "platform/host/text.h"

namespace vantry {
namespace {
Configuration config;
}

Configuration& getConfig() {
    if (!config.initialized && !readConfig())
        throw FatalError(format("Failed to load configuration File %s\n", configFile),
                         ExitCode::NoConfiguration);
    return config;
}

bool readConfig() {
    const auto bytes = readOrReport(configFile, sizeof config);
    if (!bytes) return false;
    // An unopened file returns false, but a short one throws, before any byte of config is
    // overwritten.
    if (bytes->size() < sizeof config) throw FatalError("Read failed 0\n", ExitCode::Failure);
    fillFrom(config, *bytes);
    config.initialized = 1;
    return true;
}

SaveOutcome saveConfig() {
    // The flag is cleared in a copy, so a failed save leaves config as it was.
    Configuration stored = config;
    stored.initialized = 0;
    SaveOutcome saved = saveOrReport(configFile, bytesOf(stored), "Write failed 0\n");
    if (saved) config = stored;
    return saved;
}

} // namespace vantry
