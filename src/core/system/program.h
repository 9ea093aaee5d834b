#pragma once

#include "platform/gui/forms/form.h"
#include "platform/gui/gui.h"
#include "platform/host/process.h"

// The frame that both programs run in.
namespace vantry {

constexpr const char* programTitle = "Vantry V1.09";

/// Ends the program in good order from anywhere: open dialogs unwind, then the exit sequence runs.
[[noreturn]] void navExit(const std::string& message, ExitCode code = ExitCode::Failure);

/// The Exit command.
[[noreturn]] int exitCallback(const FormItem& menuItem);

/// Runs a program's body, which can only end through navExit, and then its exit sequence, which
/// gets the closing message and answers whether everything was saved. Answers the exit code.
int runProgram(const std::function<void()>& body,
               const std::function<bool(const std::string&)>& exitSequence);

/// Reads the settings, opens the screen in their colours and shows the menu bar. Closing the window
/// then gives the program's Exit command.
void startScreen(const Arguments& arguments, const DisplayOpener& openDisplay,
                 std::string_view menuFile, int doubleClickTicks,
                 int (*exitCommand)(const FormItem& menuItem));

void applyScreenColors();

FormRecord& getMainMenu();

struct MenuCommand {
    std::vector<int> position;
    int (*handler)(const FormItem& menuItem);
};

/// Attaches handlers to the main menu. A menu that lacks one of the positions ends the program.
void wireMenu(std::initializer_list<MenuCommand> commands);

/// A handler for a menu entry that has nothing behind it.
int notImplemented(const FormItem& menuItem);

} // namespace vantry
