/*
 * Reads the machine's settings from a TOML file and keeps them in one shared object that the rest
 * of the program reads by reference. Loading fetches the text, parses it and walks section by
 * section and key by key into a fresh object, which replaces the shared one only when all of it
 * was accepted. A mistake on the way ends in a FatalError that names the file. Until loading has
 * succeeded, readers see the defaults.
 */
#include "platform/host/settings.h"

#include "platform/host/files/walk.h"
#include "platform/host/process.h"
#include "platform/host/text.h"

#include <span>
#include <toml++/toml.h>

namespace vantry::host {
namespace {

constexpr const char* fileName = "host.toml";

Settings current;

[[noreturn]] void refuse(const toml::source_region& where, std::string_view reason) {
    throw FatalError(format("%s:%u: %s\n", fileName, where.begin.line, std::string(reason).c_str()),
                     ExitCode::NoPlatform);
}

template <class T>
T valueOf(const toml::node& node, std::string_view expected) {
    // Takes the value only if TOML gives it this very type, with no conversion: 1 is refused for a
    // bool, and 816.0 for an integer.
    const std::optional<T> value = node.value_exact<T>();
    if (!value) refuse(node.source(), "expected " + std::string(expected));
    return *value;
}

std::filesystem::path pathOf(const toml::node& node) {
    return valueOf<std::string>(node, "a path in quotes");
}

/// Takes a key such as "COM3" into its place among the paths.
bool takeNumbered(std::span<std::filesystem::path> paths, const std::string& prefix,
                  std::string_view key, const toml::node& value) {
    // Names count from 1 and slots from 0, so "COM3" fills paths[2]. With ten slots "COM0" and
    // "COM11" match none, and the caller reports them as unknown keys.
    for (size_t i = 0; i < paths.size(); ++i) {
        if (key != prefix + std::to_string(i + 1)) continue;
        paths[i] = pathOf(value);
        return true;
    }
    return false;
}

// False means that the key is unknown in its section; a known key with a bad value throws from
// here instead.
bool take(Settings& into, std::string_view section, std::string_view key, const toml::node& value) {
    if (section == "serial" && key == "board") {
        into.board = valueOf<bool>(value, "true or false");
    } else if (section == "serial") {
        return takeNumbered(into.serialDevices, "COM", key, value);
    } else if (section == "drives" && key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z') {
        // "C" gives 2 and so replaces the default entry of that drive; a lower-case letter is an
        // unknown key.
        into.drives[key[0] - 'A'] = pathOf(value);
    } else if (section == "printer" && key == "LPT1") {
        into.printer = pathOf(value);
    } else if (section == "relay" && key == "base") {
        const auto base = valueOf<int64_t>(value, "a number");
        // Checked while still 64 bits wide, so that a huge number cannot be cut down into the
        // range by the cast.
        if (base < 0 || base > 0xFFFE) refuse(value.source(), "expected an address up to 0xFFFE");
        into.relayBase = static_cast<int>(base);
    } else if (section == "relay" && key == "registers") {
        into.relayRegisters = pathOf(value);
    } else {
        return section == "video" && takeNumbered(into.videoInputs, "input", key, value);
    }
    return true;
}

Settings settingsFrom(const toml::table& file) {
    Settings read;
    for (const auto& [section, keys] : file) {
        const std::string name(section.str());
        // The spaces around the name make it match a whole word, so "ser" is not taken for
        // "serial". A key above the first section is no table and is refused here too.
        if (!keys.is_table() || !contains(" serial drives printer relay video ", " " + name + " "))
            refuse(section.source(), "unknown section " + name);
        for (const auto& [key, value] : *keys.as_table())
            if (!take(read, name, key.str(), value))
                refuse(key.source(), "unknown key " + std::string(key.str()));
    }
    return read;
}

/// What the file holds; nothing where there is no such file. Anything else that stands there, a
/// link of another user's included, is refused, since the lines that it names would be missed.
std::optional<std::string> contentsOfFile() {
    std::error_code why;
    auto bytes = readHostFile(fileName, why);
    if (!bytes && why != std::errc::no_such_file_or_directory)
        throw FatalError(format("%s: %s\n", fileName, why.message().c_str()), ExitCode::NoPlatform);
    return bytes;
}

} // namespace

void loadSettings() {
    const auto contents = contentsOfFile();
    try {
        // A FatalError from settingsFrom passes the handler below, which turns only the parser's
        // own errors into one.
        current = contents ? settingsFrom(toml::parse(*contents, std::string_view(fileName)))
                           : Settings{};
    } catch (const toml::parse_error& error) {
        refuse(error.source(), error.description());
    }
}

const Settings& settings() {
    return current;
}

} // namespace vantry::host
