#pragma once

#include "core/records/nav_record.h"

#include <deque>

namespace vantry {

struct Fix {
    double tim;
    double lat;
    double lon;
};

/// The ship's recent track, and the speed filter that works along it.
struct History {
    std::deque<Fix> fix; ///< oldest first, at most 50, at least 5 s apart
    double lastUsedTime = 0;
    double lastSpeed = 0; ///< knots
};

History& getHistory();

/// Takes the current record as a sample, if it is a valid fix and one is due.
void updateHistory(History& history);

/// Works out the record's speed and course from the history. Between two samples the speed is
/// held, and the answer is NoNewSample.
Status elapsedTime(History& history, NAV& nav);

/// Measures a valid fix against the steered line and site, then runs the filter.
Status processFix(NAV& nav, History& history);

inline Status checkFixPosition(const Fix& fix) {
    return checkPosition(positionOf(fix));
}

/// Latitude and longitude on a line each.
std::string formatFix(const Fix& fix);

} // namespace vantry
