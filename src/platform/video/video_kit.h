#pragma once

#include "platform/graphics/surface.h"

#include <string_view>

// The video-overlay board. It shows one of its three inputs in a rectangle of the screen, wherever
// the screen has the key colour there. Results are 0, or one of the negative codes.
namespace vantry {

enum VideoError {
    NoVideoSource = -1,
    VideoNotPlaced = -2,
    StillNotWritten = -3,
    StillNotRead = -4
};

/// Starts the board with a running picture. It fails when none of its inputs has a source.
int videoInit();

/// Takes the picture off the screen and stops the board.
void videoReset();

int videoPlaceWindow(int input, const Rect& area);
void videoSetKeyColor(Color key);
void videoFreeze(bool frozen);

// Levels and registers take 1 to 100; 50 is neutral, and so is 0, which no gauge sends.

/// Levels 1 and 2 are the black and the white level, which together are the brightness.
void videoSetLevel(int index, int value);

/// Register 1 is the contrast, 3 the saturation, 4 the hue, and 6 to 8 the three colours' gain.
void videoSetRegister(int index, int value);

/// Inputs count from 1. Choosing one sets a frozen picture running again.
void videoSelectInput(int input);

/// Mode 2 shows colour, mode 3 shades of grey.
void videoSetControl(int mode);

/// Saves the picture as it stands in the window.
int videoSaveImage(std::string_view path);

/// Puts a saved picture into the window, where it stays while the picture is frozen.
int videoLoadImage(std::string_view path);

} // namespace vantry
