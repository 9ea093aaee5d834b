// Converts the fonts of Debian's packages for the build:
//   vantry-font screen FONT.pcf NAME.cpp   a bitmap font into the ScreenFont called NAME
//   vantry-font stroke FONT.jhf FILE       a Hershey font into a stroke-font file

#include "platform/host/text.h"
#include "tool.h"

#include <bit>

namespace vantry::tools {
namespace {

/// One table of a PCF font. Its first word tells the byte order and the packing of the rest.
class PcfTable {
public:
    enum Type { Metrics = 4, Bitmaps = 8, Encodings = 32 };

    PcfTable(std::string_view font, Type type) : bytes(font) {
        for (unsigned i = 0; i < number(4, 4); ++i) {
            if (number(8 + 16 * i, 4) != type) continue;
            bytes = font.substr(number(20 + 16 * i, 4));
            layout = number(0, 4);
            return;
        }
        throw std::runtime_error("the font lacks a table");
    }

    unsigned number(size_t offset, size_t size) const {
        unsigned value = 0;
        for (size_t i = 0; i < size; ++i)
            value = value << 8 |
                    static_cast<uint8_t>(bytes.at(offset + (layout & 4 ? i : size - 1 - i)));
        return value;
    }

    unsigned layout = 0;

private:
    std::string_view bytes;
};

std::string screenFontSource(const std::string& font, const std::string& name) {
    const PcfTable metrics(font, PcfTable::Metrics);
    const PcfTable bitmaps(font, PcfTable::Bitmaps);
    const PcfTable encodings(font, PcfTable::Encodings);
    if (!(metrics.layout & 0x100) || (bitmaps.layout & 0xC) != 0xC)
        throw std::runtime_error("expected compressed metrics and the leftmost pixel first");
    const auto metric = [&](size_t i) { return metrics.number(6 + i, 1) - 0x80; };
    const unsigned width = metric(2);
    const unsigned height = metric(3) + metric(4);
    const size_t pad = size_t{1} << (bitmaps.layout & 3);
    const size_t rowBytes = ((width + 7) / 8 + pad - 1) / pad * pad;
    const size_t firstBitmap = 8 + size_t{4} * bitmaps.number(4, 4) + 16;
    const unsigned perPage = encodings.number(6, 2) - encodings.number(4, 2) + 1;

    std::string source =
        "#include \"platform/graphics/screen_font.h\"\nstatic const uint16_t rows[] = {\n";
    for (int c = 0; c < 256; ++c) {
        const char32_t code = c < ' ' || c == 127 ? U' ' : unicodeOf(static_cast<char>(c));
        const size_t glyph =
            encodings.number(14 + size_t{2} * ((code >> 8) * perPage + (code & 0xFF)), 2);
        const size_t bitmap = firstBitmap + bitmaps.number(8 + 4 * glyph, 4);
        for (size_t row = 0; row < height; ++row)
            source += format("0x%X,", bitmaps.number(bitmap + row * rowBytes, 2));
        source += '\n';
    }
    return source + format("};\nconst vantry::ScreenFont vantry::%s{%u, %u, rows};\n", name.c_str(),
                           width, height);
}

/// Each line of the source begins with a glyph's number and its count of points.
std::string strokeFontFile(const std::string& font) {
    std::string file;
    for (const std::string& line : splitLines(font)) file += line.substr(8) + '\n';
    return file;
}

void convert(const std::vector<std::string>& arguments) {
    if (arguments.size() != 3)
        throw std::runtime_error("usage: vantry-font screen|stroke FONT OUTPUT");
    const std::string font = readWhole(arguments[1]);
    const std::filesystem::path output = arguments[2];
    writeWhole(output, arguments[0] == "screen" ? screenFontSource(font, output.stem())
                                                : strokeFontFile(font));
}

} // namespace
} // namespace vantry::tools

int main(int argc, char* argv[]) {
    return vantry::tools::runTool(argc, argv, vantry::tools::convert);
}
