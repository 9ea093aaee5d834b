#pragma once

#include "platform/graphics/surface.h"

#include <functional>
#include <string>
#include <system_error>

// Screen dumps for the printers that "BD.PDT" lists. Each line of that file is a model: its type
// letter, its language ("PS" or "PCL") and its name.
namespace vantry {

std::vector<std::string> printerNames();

/// Models count from 1. Choosing one goes back to black and white.
void selectPrinterModel(int number);
char printerType();

/// The name is "LPT1" or a file's path.
bool openPrintDevice(std::string_view name);
void closePrintDevice();

/// Any mode but 0 prints in colour.
void setPrintColorMode(int mode);
void setPixelReader(std::function<Color(Point)> reader);
void setPrintScale(int xPercent, int yPercent);

/// Called again and again while a dump goes out; it answers false to stop the dump.
void setPrintProgressHook(std::function<bool(int64_t done, int64_t total)> hook);

/// Takes the picture at once and sends it. False when it could not be written.
bool printScreenRect(const Rect& area);

std::string printErrorText();

/// The system's reason for the last failure, where it gave one.
std::error_code printErrorCause();

} // namespace vantry
