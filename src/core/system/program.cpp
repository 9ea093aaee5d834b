#include "core/system/program.h"

#include "core/records/configuration.h"
#include "core/records/record_file.h"
#include "core/system/critical_error.h"
#include "platform/gui/events.h"
#include "platform/gui/forms/boxes.h"
#include "platform/gui/menu.h"
#include "platform/gui/resource_reader.h"
#include "platform/gui/schemes.h"
#include "platform/host/files/drives.h"
#include "platform/host/settings.h"

namespace vantry {
namespace {

constexpr std::string_view menuFailure = "Error Loading MRF";

struct ProgramExit {
    std::string message;
    ExitCode code = ExitCode::Failure;
};

std::unique_ptr<FormRecord> mainMenu;

ProgramExit runToExit(const std::function<void()>& body) {
    try {
        body();
        return {};
    } catch (const ProgramExit& exit) {
        return exit;
    } catch (const FatalError&) {
        throw;
    } catch (const std::exception& surprise) {
        // Running out of memory, say, is no reason to lose the plan as well.
        return {surprise.what()};
    }
}

} // namespace

void navExit(const std::string& message, ExitCode code) {
    throw ProgramExit{message, code};
}

int exitCallback(const FormItem& /*menuItem*/) {
    navExit("Terminated by Operator", ExitCode::Success);
}

int runProgram(const std::function<void()>& body,
               const std::function<bool(const std::string&)>& exitSequence) {
    ExitCode code = ExitCode::Failure;
    try {
        host::catchSignals();
        host::loadSettings();
        host::lockWorkingDirectory();
        const ProgramExit exit = runToExit(body);
        const bool saved = exitSequence(exit.message);
        guiExit(exit.message);
        code = saved ? exit.code : ExitCode::Failure;
    } catch (const FatalError& error) {
        print(error.what());
        code = error.code;
    }
    endLine();
    return static_cast<int>(code);
}

void startScreen(const Arguments& arguments, const DisplayOpener& openDisplay,
                 std::string_view menuFile, int doubleClickTicks,
                 int (*exitCommand)(const FormItem& menuItem)) {
    getConfig();
    if (!host::useUtc()) print("\nCan't Set environment variable TZ");
    guiStart(programTitle, arguments, openDisplay);
    applyScreenColors();
    mainMenu = readMenuFile(menuFile);
    if (!mainMenu) navExit(std::string(menuFailure) + reasonNote(resourceCause()) + '\n');
    openMainWindow(programTitle, *mainMenu);
    setDoubleClickTicks(doubleClickTicks);
    setQuitHook([exitCommand] { exitCommand({}); });
    installCriticalErrorHandler();
}

void applyScreenColors() {
    if (colorCount() <= 1)
        setAllSchemeColors(color::black, color::white);
    else
        setAllSchemeColors(getConfig().foreground, getConfig().background);
}

FormRecord& getMainMenu() {
    return *mainMenu;
}

void wireMenu(std::initializer_list<MenuCommand> commands) {
    for (const MenuCommand& command : commands) {
        FormItem* item = menuItemAt(*mainMenu, command.position);
        if (!item) navExit(std::string(menuFailure) + '\n');
        item->callback = command.handler;
    }
}

int notImplemented(const FormItem& menuItem) {
    messageBox(menuItem.text, "Vant, this feature not yet implemented");
    return 1;
}

} // namespace vantry
