#pragma once

#include "core/records/survey_records.h"
#include "platform/gui/forms/form.h"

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

/// Lets a press in the window move it or, at its lower right corner, resize it.
void pressVideoWindow(Point at);

/// Brings the window back over the chart after a full redraw.
void openVideoWindow();

bool videoOpen();
void closeVideo();

/// Sets a still or a frozen picture running again.
void unfreezeVideo();

/// Writes nothing in a run that never opened the window.
bool saveVideoSettings(std::string_view path);

} // namespace vantry
