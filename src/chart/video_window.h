#pragma once

#include "core/records/survey_records.h"
#include "platform/gui/forms/form.h"
#include "platform/gui/window.h"

// Live video in a window over the chart, and still pictures of the sampling sites.
namespace vantry {

/// "nav.vid". The gauges are percentages.
struct VideoSettings {
    int16_t gauge1; ///< brightness
    int16_t gauge2; ///< contrast
    int16_t gauge3; ///< gain
    int16_t gauge4; ///< saturation
    int16_t gauge5; ///< hue
    int16_t videoInput;
    int16_t videoMode;
};
static_assert(sizeof(VideoSettings) == 14);

/// Opens the window if it is not open, then the control form.
int videoWindowMenu(const FormItem& menuItem);

/// Shows a still that the operator picks.
int selectVideoFile(const FormItem& menuItem);

/// Shows a site's still where it was taken. Answers 0, or why it could not.
int displayVideoFile(const VideoStill& still);

/// The video window where it shows at that point over the chart; null elsewhere.
Window* videoWindowAt(Point at);
/// True at the window's lower right corner, where a press resizes it rather than moving it.
bool inVideoResizeCorner(Point at);
/// Starts the board afresh where the window now is, after the operator moved or resized it.
bool relocateVideoWindow();

/// Called after every full redraw, for the window to stay over the chart.
void openVideoWindow();

bool videoOpen();
void closeVideo();

/// Sets a still or a frozen picture running again.
void unfreezeVideo();

/// Writes nothing in a run that never opened the window.
bool saveVideoSettings(std::string_view path);

} // namespace vantry
