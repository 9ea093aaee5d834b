#pragma once

#include "core/records/record_file.h"
#include "core/records/survey_records.h"

namespace vantry {

// The stored numbers may be anything; these are the ones that have a meaning.
enum CoordinateSystem : int16_t { Geographic, Utm, Grid };
enum AngleType : int16_t { DecimalDegrees, DegreesMinutes, DegreesMinutesSeconds, PlainNumber };
enum HorizontalUnits : int16_t { Metres, Feet, UsSurveyFeet };
enum DisplayType : int16_t { ShipView, TrackView, SiteView, RangeTableView };
enum SidePanel : int16_t { TrackPanel, SitePanel };

constexpr int portCount = 10;
constexpr int relayCount = 8;
constexpr int mostDecimals = 10;

/// Every setting of both programs; its bytes are the file "nav.cfg". Intervals are seconds.
struct [[gnu::packed]] Configuration {
    int16_t initialized; ///< read from the file in this run; stored as 0
    int16_t coordinateSystem;
    int16_t angleType;
    int16_t horizontalUnits;
    int16_t decimalAccuracy;
    int16_t datumIndex;
    int16_t gyroIndex; ///< the sensor kind that gives the heading, or -1
    int16_t displayIndex;
    int16_t logDiskDrive; ///< 1 for A:, or 0 for the current drive
    int16_t binaryLoggingEnabled;
    int16_t asciiLoggingEnabled;
    int16_t asciiLoggingInterval;
    LineRec currentLine;
    SiteRec currentSite;
    FixedText<15> shipFile;
    FixedText<15> fishFile;
    FixedText<15> coastlineFile;
    FixedText<50> binaryNav;
    FixedText<50> asciiNav;
    FixedText<50> logbook;
    char padding1;
    double filterTime;
    int16_t filterWeight; ///< percent
    int16_t printerEnabled;
    int16_t printerInterval;
    int16_t printerParam1;
    int16_t printerParam2;
    double xScale, yScale; ///< of a screen dump
    int16_t idx;           ///< the printer model
    FixedText<40> name;    ///< the printer model's
    PlotSettings plotter;
    Offset vrp;
    int16_t utmZoneNumber;
    char utmZoneLetter;
    char padding2;
    int16_t foreground;
    int16_t background;
    int16_t displayedSensors[portCount];
    uint8_t shipCentering;
    uint8_t liveWindowsEnabled;
    uint8_t shipScaling;
    uint8_t drawCoastline;
    uint8_t historyMarker;
    char unused1[9];
    int16_t depthCorrection;
    double soundVelocity; ///< metres a second
    int16_t sidePanel;
    int16_t bridgeMode;
    int16_t relayBoardEnabled;
    uint16_t boardStatus;
    uint16_t baseAddress;
    int16_t relayOn[16];
    int16_t relayInterval[16];
    char unused2[32];
    int32_t lastClosure[relayCount];
    int16_t videoEnabled;
};
static_assert(sizeof(Configuration) == 954 && offsetof(Configuration, currentLine) == 24 &&
              offsetof(Configuration, filterTime) == 418 &&
              offsetof(Configuration, plotter) == 494 &&
              offsetof(Configuration, foreground) == 766 &&
              offsetof(Configuration, soundVelocity) == 806 &&
              offsetof(Configuration, lastClosure) == 920);

constexpr const char* configFile = "nav.cfg";

/// The settings, read on first use. It is a FatalError when they cannot be.
Configuration& getConfig();

bool readConfig();
/// Writes the settings to their file; a failure is reported on the text screen as well.
SaveOutcome saveConfig();

} // namespace vantry
