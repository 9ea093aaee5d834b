#pragma once

#include "core/navigation/history.h"

namespace vantry {

struct Station;

/// The steered line is drawn with a heavier pen.
void drawSurveyLines();

void drawSite(const SiteRec& site);

/// The site view draws the steered site itself, and a second drawing would take it away again.
void drawSites(bool withSteeredSite);

void drawStations();
void drawStation(const Station& station);
void drawHistory(const History& history);

/// Marks the vessel reference point and each displayed sensor. The marks stay, as the ship's wake.
void drawSensorMarks();

/// Five squares round the view's centre, the largest reaching so many metres from it.
void drawRangeBoxes(int half);

} // namespace vantry
