/*
 * Renders a picture as the text or bytes of one complete print job, with no state kept between
 * calls. The PostScript job carries the pixels as hexadecimal colour indices and leaves the
 * scaling to the printer. The PCL job is scaled here to printer dots and carries one bit for each
 * dot.
 */
#include "platform/printer/page_languages.h"

#include "platform/host/text.h"

namespace vantry {
namespace {

constexpr double pointsPerPixel = 0.72;
constexpr int pageMargin = 36; ///< points

// PostScript starts every image row on a whole byte, and a digit is half of one. An odd row
// therefore gets a filler digit: 5 pixels give 5 digits and an F, which is 3 bytes.
std::string hexRow(const Surface& picture, int y, bool inColor) {
    constexpr std::string_view digits = "0123456789ABCDEF";
    constexpr int perLine = 128;
    const int width = picture.bounds().width();
    std::string row;
    for (int x = 0; x < width; ++x) {
        const Color pixel = picture.at({x, y});
        row += digits[inColor || pixel == color::white ? pixel : color::black];
        if (x % perLine == perLine - 1) row += '\n';
    }
    return row + (width % 2 == 1 ? "F\n" : "\n");
}

} // namespace

std::string postScriptJob(const Surface& picture, const PageSetup& setup) {
    const auto [width, height] = picture.bounds().size();
    std::string job = "%!PS-Adobe-3.0\n%%Creator: Vantry\n%%LanguageLevel: 2\n%%Pages: 1\n"
                      "%%EndComments\n%%Page: 1 1\n";
    // 700 pixels at 100 % give 504 points, which is 7 inches.
    const double across = width * pointsPerPixel * setup.xPercent / 100;
    const double down = height * pointsPerPixel * setup.yPercent / 100;
    // At the top left of whatever paper the printer holds, as a chart is read, and on a whole dot
    // so that no row of pixels is split between two rows of dots.
    job += format("%d currentpagedevice /PageSize get 1 get %d sub %.2f sub\n"
                  "transform round exch round exch itransform translate\n"
                  "%.2f %.2f scale\n[/Indexed /DeviceRGB 15 <",
                  pageMargin, pageMargin, down, across, down);
    for (Color c = 0; c < color::count; ++c) job += format("%06X", rgbOf(c));
    // The negative height in the matrix turns the picture upright, since its first row is the top
    // one while PostScript counts upwards.
    job += format(">] setcolorspace\n<< /ImageType 1 /Width %d /Height %d /BitsPerComponent 4\n"
                  "/Decode [0 15] /ImageMatrix [%d 0 0 %d 0 %d]\n"
                  "/DataSource currentfile /ASCIIHexDecode filter >> image\n",
                  width, height, width, -height, height);
    for (int y = 0; y < height; ++y) job += hexRow(picture, y, setup.color);
    return job + ">\nshowpage\n%%EOF\n";
}

std::string pclJob(const Surface& picture, const PageSetup& setup) {
    constexpr int dotsPerPixel = 3;  // at 300 dots an inch
    constexpr Size page{2400, 3150}; // what A4 and Letter both hold
    // What exceeds the page is cut off, not shrunk: 900 pixels at 100 % would be 2700 dots and
    // become 2400.
    const auto dotsOf = [](int pixels, int percent, int most) {
        return static_cast<int>(
            std::min<int64_t>(int64_t{pixels} * dotsPerPixel * percent / 100, most));
    };
    // The way back from a dot to its pixel. Both divisions round down, so a dot below the count
    // from dotsOf stays inside the picture: 100 pixels at 50 % make 150 dots, and dot 149 reads
    // pixel 99.
    const auto pixelOf = [](int dot, int percent) {
        return static_cast<int>(int64_t{dot} * 100 / percent / dotsPerPixel);
    };
    const int width = dotsOf(picture.bounds().width(), setup.xPercent, page.width);
    const int height = dotsOf(picture.bounds().height(), setup.yPercent, page.height);

    std::string job = "\033E\033*t300R\033*r0A";
    for (int y = 0; y < height; ++y) {
        std::string row((width + 7) / 8, '\0');
        for (int x = 0; x < width; ++x)
            if (picture.at({pixelOf(x, setup.xPercent), pixelOf(y, setup.yPercent)}) !=
                color::white)
                row[x / 8] = static_cast<char>(row[x / 8] | 0x80 >> x % 8);
        // The printer takes the missing end of a row as white. A blank row finds no such byte, and
        // npos + 1 is 0, so it shrinks to nothing but is still sent with length 0 to move down one
        // dot.
        row.erase(row.find_last_not_of('\0') + 1);
        job += format("\033*b%zuW", row.size()) + row;
    }
    return job + "\033*rB\033E";
}

} // namespace vantry
