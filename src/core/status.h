/*
 * Gives success and the various failures one numbered type, which the record readers and loaders
 * return.
 */
#pragma once

namespace vantry {
namespace status {

/// Why something could not be done. Some of the numbers appear in messages.
enum Code : int {
    // Success is zero and every failure is negative, so a Status used as a condition is true on
    // failure. Compare it with Ok instead.
    Ok = 0,
    Rejected = -1,
    CannotOpen = -16,
    // RecordReader also returns this on first reaching a clean end of file.
    ShortRead = -17,
    NoFile = -19,
    NoFileName = -21,
    EndOfFile = -24,
    DatumNotFound = -27,
    LinesAlreadyLoaded = -28,
    NoPosition = -30,
    TooFewRanges = -35,
    FormNotOpened = -36,
    FormNotLoaded = -38,
    NoNavRecord = -39,
    WriteFailed = -40,
    NotOpen = -41,
    AlreadyOpen = -42,
    TooFewSamples = -44,
    NoNewSample = -45,
    BadLatitude = -46,
    BadLongitude = -47,
    NoTemporaryName = -49,
    LoggingOff = -51,
    NoSolution = -52,
    StaleFix = -53,
    FishRejected = -54,
    RangesUnreadable = -55,
    VideoNotStarted = -56,
    EmptyRectangle = -57,
    NoMatch = -58,
    SitesAlreadyLoaded = -61,
    NoPlotterReply = -63,
    NoPlotterPort = -64,
    UnknownImageType = -201,
    SiteNotInList = -202,
};

} // namespace status

using Status = status::Code;

} // namespace vantry
