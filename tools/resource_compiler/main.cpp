// vantry-rc SOURCE.toml OUTPUT.frf|OUTPUT.mrf compiles a form or a menu; resources/README.md
// describes the sources.

#include "resource_compiler/form_compiler.h"
#include "resource_compiler/menu_compiler.h"
#include "tool.h"

namespace vantry::tools {
namespace {

void compile(const std::vector<std::string>& arguments) {
    if (arguments.size() != 2) throw std::runtime_error("usage: vantry-rc SOURCE.toml OUTPUT");
    try {
        const toml::table source = toml::parse_file(arguments[0]);
        // The source is compiled in full before writeWhole is called, so a refused one leaves an
        // old output as it was. Any ending but ".mrf" makes a form.
        writeWhole(arguments[1],
                   arguments[1].ends_with(".mrf") ? compileMenu(source) : compileForm(source));
    } catch (const toml::parse_error& error) {
        // refuse throws this same type, so a mistake in the contents is reported with its line
        // just like one in the syntax.
        throw std::runtime_error(
            format("%s:%u: %s", arguments[0].c_str(), error.source().begin.line, error.what()));
    }
}

} // namespace
} // namespace vantry::tools

int main(int argc, char* argv[]) {
    return vantry::tools::runTool(argc, argv, vantry::tools::compile);
}
