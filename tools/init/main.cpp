// vantry-init [--demo] DIR makes a working directory for vantry and vantrycfg. Run again, it renews
// the menus, forms and fonts and adds the data files that are missing; it never overwrites data.

#include "init/cruise.h"
#include "platform/host/files/drives.h"
#include "tool.h"

namespace vantry::tools {
namespace {

namespace fs = std::filesystem;

void initialise(const std::vector<std::string>& arguments) {
    const bool demonstration = !arguments.empty() && arguments.front() == "--demo";
    if (arguments.size() != (demonstration ? 2 : 1) || arguments.back().starts_with('-'))
        throw std::runtime_error("usage: vantry-init [--demo] DIR");
    const fs::path directory = arguments.back();
    fs::create_directories(directory);

    const fs::path prefix = fs::canonical("/proc/self/exe").parent_path().parent_path();
    for (const fs::path& resource : fs::directory_iterator(prefix / "share/vantry"))
        writeWhole(directory / resource.filename(), readWhole(resource));

    // The programs ignore case, so "NAV.CFG" from another system is the file they would use.
    const auto present = [&](const std::string& name) {
        return host::entryIgnoringCase(directory, name);
    };
    Cruise cruise = demonstration ? demonstrationCruise() : emptyCruise();
    // A last fix made anew must name a sensor that the ports kept from before can resume.
    if (const fs::path ports = present("nav.cmm"); fs::exists(ports))
        if (const auto kind = kindToResume(readWhole(ports)))
            cruise.lastFix.id = static_cast<uint8_t>(*kind);
    for (const auto& [name, bytes] : cruise.files())
        if (!fs::exists(present(name))) writeWhole(directory / name, bytes);
}

} // namespace
} // namespace vantry::tools

int main(int argc, char* argv[]) {
    return vantry::tools::runTool(argc, argv, vantry::tools::initialise);
}
