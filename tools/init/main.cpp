// vantry-init [--demo] DIR makes a working directory for vantry and vantrycfg. Run again, it renews
// the menus, forms and fonts in place of whatever stands at their names, and adds the data files
// that are missing; it never overwrites data.

#include "init/cruise.h"
#include "platform/host/files/drives.h"
#include "platform/host/files/file.h"
#include "platform/host/files/walk.h"
#include "tool.h"

#include <bit>
#include <sstream>
#include <sys/auxv.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantry::tools {
namespace {

namespace fs = std::filesystem;

/// What the programs open for a name, if anything of that name is in the current directory. They
/// ignore case, so "NAV.CFG" from another system is the file that they would use.
std::optional<fs::path> entryOf(const std::string& name) {
    const fs::path entry = host::entryIgnoringCase(".", name).filename();
    std::error_code ignored;
    if (fs::symlink_status(entry, ignored).type() == fs::file_type::not_found) return std::nullopt;
    return entry;
}

/// Why a link leads to no file, as when it leads to a share that is not mounted; nothing when it
/// is no such link. The entry is named as it is in the directory.
std::optional<std::string> leadsNowhere(const fs::path& directory, const fs::path& entry) {
    std::error_code error;
    struct stat status {};
    if (!fs::is_symlink(fs::symlink_status(entry, error)) || stat(entry.c_str(), &status) == 0)
        return std::nullopt;
    const int why = errno;
    const std::string link =
        (directory / entry).string() + " leads to " + fs::read_symlink(entry, error).string();
    if (why == ELOOP) return link + ", and the links go round in a loop";
    if (why == EACCES) return link + ", which this user may not reach";
    return link + ", which is not there";
}

/// What the ports of an earlier cruise hold, or why the last fix cannot be made for them: the file
/// leads nowhere, is something else, such as a FIFO, which would keep vantry-init waiting for ever,
/// or is another user's link. Only the ports are read, as vantry reads them: whatever follows them
/// means nothing, however large the file is.
std::string portsOf(const fs::path& directory, const fs::path& entry) {
    constexpr std::string_view unmade = ", so nav.nav cannot be made for its ports";
    if (const auto nowhere = leadsNowhere(directory, entry))
        throw std::runtime_error(*nowhere + std::string(unmade));
    std::error_code why;
    auto bytes = host::readFile(entry.native(), sizeof(std::array<COM, portCount>), why);
    if (!bytes)
        throw std::runtime_error("can't read " + (directory / entry).string() + ": " +
                                 why.message() + std::string(unmade));
    return std::move(*bytes);
}

/// Where the program was installed, above its bin/: as /proc tells, and else by the path that the
/// kernel started it by, which is taken from the folder that it was started in when it is relative,
/// so this comes before any change of folder. The name that it was started as proves nothing, and
/// neither does PATH, where another install of it, or a folder of its name, may come first.
fs::path installedIn() {
    std::error_code error;
    fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error) {
        // The kernel hands the path over as the address of its text.
        const auto started = std::bit_cast<const char*>(getauxval(AT_EXECFN));
        program = started != nullptr ? started : "";
    }
    const fs::path found = fs::canonical(program, error);
    if (error)
        throw std::runtime_error("can't find where the program was installed: " + program.string() +
                                 ": " + error.message());
    return found.parent_path().parent_path();
}

/// The menus, forms and fonts that the program ships, by their names, read from where it was
/// installed. Missing or unreadable, any of them is an install that makes no cruise.
std::map<std::string, std::string> ownFiles() {
    const fs::path share = installedIn() / "share/vantry";
    std::map<std::string, std::string> files;
    std::istringstream names(VANTRY_SHIPPED);
    for (std::string name; names >> name;) {
        try {
            files[name] = readWhole(share / name);
        } catch (const std::runtime_error& error) {
            throw std::runtime_error(error.what() + std::string(", so no cruise is made"));
        }
    }
    return files;
}

/// Why an entry could not be replaced. A sticky folder lets nobody but the entry's owner, the
/// folder's owner and root replace it, which the system's words do not tell.
std::string whyNotRenewed(const fs::path& entry, const std::error_code& error) {
    struct stat status {};
    if (error == std::errc::operation_not_permitted && lstat(entry.c_str(), &status) == 0 &&
        status.st_uid != geteuid())
        return "it belongs to another user, in a folder that lets only its owner replace it";
    return error.message();
}

void sayLeftAlone(const std::string& why) {
    std::cerr << "vantry-init: " << why << "; it is left as it is\n";
}

/// Makes the directory where it is missing and makes it the current one, so that every name in it
/// is looked up in the folder that was checked, never again through the path that leads there.
void enter(const fs::path& directory) {
    std::error_code why;
    const host::Descriptor folder = host::makeFolderForWriting(directory, why);
    if (folder && fchdir(folder.get()) != 0) why = {errno, std::generic_category()};
    if (why)
        throw std::runtime_error("can't make a cruise in " + directory.string() + ": " +
                                 why.message());
}

void initialise(const std::vector<std::string>& arguments) {
    const bool demonstration = !arguments.empty() && arguments.front() == "--demo";
    if (arguments.size() != (demonstration ? 2 : 1) || arguments.back().starts_with('-'))
        throw std::runtime_error("usage: vantry-init [--demo] DIR");
    const fs::path directory = arguments.back();
    const auto own = ownFiles();
    enter(directory);

    // The program's own files hold nothing of the operator's, so whatever stands at their names
    // gives way, and a link there is never written through.
    int notRenewed = 0;
    for (const auto& [name, bytes] : own) {
        const fs::path file = name;
        const host::SaveResult renewed = host::renewHostFile(file, bytes);
        if (renewed == host::SaveResult::Saved) continue;
        std::cerr << "vantry-init: can't renew " << (directory / file).string() << ": "
                  << whyNotRenewed(file, renewed.error) << '\n';
        ++notRenewed;
    }

    Cruise cruise = demonstration ? demonstrationCruise() : emptyCruise();
    // A last fix made anew must name a sensor that the ports kept from before can resume.
    if (!entryOf("nav.nav"))
        if (const auto ports = entryOf("nav.cmm")) {
            if (const auto kind = kindToResume(portsOf(directory, *ports)))
                cruise.lastFix.id = static_cast<uint8_t>(*kind);
        }
    for (const auto& [name, bytes] : cruise.files()) {
        const auto entry = entryOf(name);
        if (!entry)
            writeWhole(name, bytes);
        else if (const auto nowhere = leadsNowhere(directory, *entry))
            sayLeftAlone(*nowhere);
    }
    if (notRenewed > 0)
        throw std::runtime_error(std::to_string(notRenewed) +
                                 " of the program's files are as they were");
}

} // namespace
} // namespace vantry::tools

int main(int argc, char* argv[]) {
    return vantry::tools::runTool(argc, argv, vantry::tools::initialise);
}
