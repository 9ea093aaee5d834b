#include "platform/gui/window.h"

#include "platform/gui/schemes.h"

namespace vantry {
namespace {
constexpr Point textMargin{6, 3};

/// The status line's room for text, with a margin at each end.
int statusRoom(int width) {
    return width - 2 * textMargin.x;
}
} // namespace

Window::Window(const Rect& area, const Style& look)
    : style(look), layer(look.level, area, [this](Surface& surface) { paint(surface); }) {}

Rect Window::interior() const {
    Rect inside = makeRect({}, rect().size());
    if (style.statusLine) inside.y2 -= statusHeight;
    return inside.inset(frameWidth);
}

Canvas Window::canvas() {
    Canvas canvas(layer.surface());
    canvas.setClipRect(interior());
    return canvas;
}

void Window::setStatusLine(std::string_view text) {
    if (status == text) return;
    status = text;
    paintStatus(layer.surface());
}

bool Window::statusFits(std::string_view text) const {
    return smallFont.widthOf(text) <= statusRoom(rect().width());
}

void Window::drawWindowText(std::string_view text) {
    const int columns = (interior().width() - 2 * textMargin.x) / charWidth;
    const int rows = std::max((interior().height() - textMargin.y) / lineHeight, 1);
    for (const char c : text) {
        if (c == '\n' || countOf(lines.back()) >= columns) lines.emplace_back();
        if (c != '\n' && c != '\r') lines.back() += c;
        // A line that has not been begun takes no room.
        if (countOf(lines) - (lines.back().empty() ? 1 : 0) > rows) lines.pop_front();
    }
    layer.invalidate();
}

void Window::paint(Surface& surface) const {
    Canvas canvas(surface);
    canvas.eraseRect(surface.bounds(), theme().ink);
    canvas.eraseRect(interior(), style.background.value_or(theme().paper));
    canvas.setPenColor(theme().ink);
    canvas.setClipRect(interior());
    Point at = interior().topLeft() + textMargin;
    for (const std::string& line : lines) {
        canvas.drawString(at, line);
        at.y += lineHeight;
    }
    if (style.resizeGrip) {
        const Point corner{interior().x2, interior().y2};
        canvas.eraseRect(orderRect(corner, corner - Point{5, 5}), theme().ink);
        canvas.eraseRect(orderRect(corner, corner - Point{4, 4}), theme().face);
    }
    if (style.statusLine) paintStatus(surface);
}

void Window::paintStatus(Surface& surface) const {
    Rect band = surface.bounds();
    band.y1 = band.y2 - statusHeight;
    Canvas canvas(surface);
    canvas.eraseRect(band, theme().face);
    canvas.setPenColor(theme().ink);
    const bool fits = regularFont.widthOf(status) <= statusRoom(band.width());
    const ScreenFont& font = fits ? regularFont : smallFont;
    canvas.drawString({textMargin.x, band.center().y - font.height / 2}, status, font);
}

} // namespace vantry
