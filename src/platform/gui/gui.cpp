#include "platform/gui/gui.h"

#include "platform/gui/resource_reader.h"
#include "platform/host/process.h"

namespace vantry {
namespace {

constexpr Size defaultSize{1024, 768};
constexpr Size sizes[] = {{640, 480}, {800, 600}, defaultSize, {1280, 1024}, {1920, 1080}};

bool hasSwitch(const Arguments& arguments, const std::string& name) {
    return std::ranges::any_of(arguments, [&](const std::string& argument) {
        return equalsIgnoringCase(argument, "/" + name) || equalsIgnoringCase(argument, "-" + name);
    });
}

} // namespace

void guiStart(const std::string& title, const Arguments& arguments, const DisplayOpener& open) {
    Size chosen = defaultSize;
    for (const Size size : sizes)
        if (hasSwitch(arguments, format("%dx%d", size.width, size.height))) chosen = size;
    openScreen(open(title, chosen), chosen, hasSwitch(arguments, "mono"));
}

void guiExit(std::string_view message) {
    closeScreen();
    std::string text = "\n" + std::string(message);
    if (resourceError() != 0) text += format("\nMn Sys Err = %04Xh", resourceError());
    print(text.ends_with('\n') ? text : text + '\n');
}

} // namespace vantry
