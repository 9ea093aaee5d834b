#pragma once

#include "core/records/far_data.h"
#include "platform/host/bytes.h"
#include "platform/host/text.h"
#include "pseudo_terminal.h"
#include "tool.h"

#include <functional>
#include <memory>

namespace vantry::test {

namespace fs = std::filesystem;
using tools::readWhole;
using tools::writeWhole;
using Cable = tools::PseudoTerminal;

/// 2026-05-03 14:05:30 UTC, day 123 of its year: where the tests' clock stands at first.
constexpr int64_t startTime = 1777817130;

/// A fresh working directory, which is the current one while it lives.
class Workspace {
public:
    enum Kind { Empty, Demonstration };

    explicit Workspace(Kind kind = Empty);
    ~Workspace();
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

private:
    fs::path folder;
};

template <Record T>
std::vector<T> readRecords(const fs::path& file) {
    const std::string bytes = fs::exists(file) ? readWhole(file) : "";
    std::vector<T> records(bytes.size() / sizeof(T));
    for (size_t i = 0; i < records.size(); ++i)
        fillFrom(records[i], std::string_view(bytes).substr(i * sizeof(T)));
    return records;
}

template <Record T>
void writeRecords(const fs::path& file, const std::vector<T>& records) {
    std::string bytes;
    for (const T& record : records) bytes += bytesOf(record);
    writeWhole(file, bytes);
}

template <Record T, class Change>
void editRecord(const fs::path& file, size_t index, Change change) {
    std::vector<T> records = readRecords<T>(file);
    change(records.at(index));
    writeRecords(file, records);
}

void editConfig(const std::function<void(Configuration&)>& change);

/// Enables a port, counted from 0, and plugs a cable into it.
std::unique_ptr<Cable> plugIn(int port, int kind, int interval = 0);

/// Adds lines to "host.toml".
void addHostSettings(const std::string& lines);

/// Symbolic links, each with what it leads to.
using Links = std::vector<std::pair<fs::path, fs::path>>;

/// Makes the links, each in place of anything of its name.
void makeLinks(const Links& links);

/// What the links lead to now.
Links linksAsTheyAre(const Links& links);

inline Position at(double latDegrees, double lonDegrees) {
    return {radians(latDegrees), radians(lonDegrees)};
}

// By GeographicLib, on WGS 84.
double metresBetween(Position a, Position b);
Position displaced(Position from, double bearingDegrees, double metres);

/// A GGA sentence, to a ten-millionth of a minute.
std::string gga(Position position, const char* time = "140530");

/// No file can grow beyond so many bytes while this lives, as on a disk that is full.
class FullDisk {
public:
    explicit FullDisk(size_t largestFile);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
};

} // namespace vantry::test
