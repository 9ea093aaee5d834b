#pragma once

#include "core/text/numbers.h"
#include "support/operator.h"
#include "support/processes.h"

#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vantry::test {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

/// Runs part of a test in a process of its own, so that the program can be started again after it.
/// It must come before anything in the test has started the program.
inline void inEarlierRun(const std::function<void()>& part) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        try {
            part();
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
        }
        std::fflush(nullptr);
        _exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = -1;
    waitpid(child, &status, 0);
    ASSERT_EQ(status, 0);
}

/// A ship whose GPS is on COM1, with the program about to be started.
class AtSea : public testing::Test {
protected:
    void start(const Arguments& arguments = {}) { op = std::make_unique<Operator>(arguments); }

    /// The next second brings a fix.
    void fixAt(Position position) {
        op->hear(*gps, gga(position));
        op->advance(1);
    }

    double figure(std::string_view caption) const { return leadingDouble(op->value(caption)); }

    const Position harbour = at(43.5, -69.2);
    Workspace workspace;
    std::unique_ptr<Cable> gps = plugIn(0, kind::NavTrak);
    std::unique_ptr<Operator> op;
};

inline LineRec lineBetween(const char* name, Position start, Position end, double bearingDegrees) {
    LineRec line{
        .display = 1, .range = metresBetween(start, end), .bearing = radians(bearingDegrees)};
    line.name.assign(name);
    line.setEnds(start, end);
    return line;
}

inline SiteRec siteAt(const char* name, Position position) {
    SiteRec site{.sampleType = 4, .display = 1, .lat = position.lat, .lon = position.lon};
    site.name.assign(name);
    return site;
}

} // namespace vantry::test
