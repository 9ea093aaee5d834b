#include "platform/gui/forms/painting.h"

#include "platform/gui/forms/field.h"
#include "platform/gui/forms/list.h"
#include "platform/gui/forms/scroll_bar.h"
#include "platform/gui/schemes.h"

namespace vantry {
namespace {

using metrics::padding;

constexpr int markSize = 14;
constexpr int dotted = 1;
constexpr int halfShade = 8;
constexpr char cutOff = '\xAF'; // »

Point textOrigin(const Rect& area, const ScreenFont& font = regularFont) {
    return {area.x1, area.y1 + (area.height() - font.height) / 2};
}

Rect padded(const Rect& r) {
    return {r.x1 + padding, r.y1, r.x2 - padding, r.y2};
}

/// A text that is too long says so, lest half a number be taken for the whole.
std::string fitted(std::string_view text, int columns) {
    if (countOf(text) <= columns) return std::string(text);
    return std::string(text.substr(0, std::max(columns - 1, 0))) + cutOff;
}

/// Paints one item; the canvas starts with the theme's ink.
class ItemPainter {
public:
    ItemPainter(const Canvas& on, const FormItem& painted, const Focus* focused)
        : canvas(on), item(painted), focus(focused) {}

    void paint() {
        caption();
        switch (item.control) {
        case Control::Text: return canvas.drawString(textOrigin(item.rect), item.text);
        case Control::Button: return button();
        case Control::CheckBox:
        case Control::Radio: return checkItem();
        case Control::Field: return isEditable(item) ? field() : readout();
        case Control::Choice: return choice();
        case Control::List: return list();
        case Control::ScrollBar: return scrollBar(item.rect, item.percent);
        case Control::Gauge: return gauge();
        }
    }

private:
    void caption() {
        const Rect& r = item.rect;
        const int left = r.x1 - regularFont.widthOf(item.caption) - charWidth;
        canvas.drawString(textOrigin({left, r.y1, r.x1, r.y2}), item.caption);
        canvas.drawString(textOrigin(r.moved({r.width() + padding, 0})), item.unit);
    }

    void box(const Rect& area, bool strong) {
        canvas.eraseRect(area, strong ? colors.ink : colors.faint);
        canvas.eraseRect(area.inset(strong ? 2 : 1), colors.paper);
    }

    /// Swaps ink and paper within an area, for the text that follows.
    Canvas inverted(const Rect& area) const {
        Canvas inverse = canvas;
        inverse.eraseRect(area, colors.ink);
        inverse.setPenColor(colors.paper);
        return inverse;
    }

    void button() {
        box(item.rect, item.has(flag::checked));
        Rect face = item.rect;
        const std::string shown = fitted(item.text, fieldColumns(item));
        face.x1 += (face.width() - regularFont.widthOf(shown)) / 2;
        paintItemText(focus ? inverted(item.rect) : canvas, face, item, shown);
    }

    void disc(Point center, int diameter, Color fill) {
        Canvas pen = canvas;
        pen.setPenColor(fill);
        const int radius = diameter / 2;
        for (int y = -radius; y < radius; ++y)
            for (int x = -radius; x < radius; ++x)
                if ((2 * x + 1) * (2 * x + 1) + (2 * y + 1) * (2 * y + 1) <= diameter * diameter)
                    pen.setPixel(center + Point{x, y});
    }

    void checkMark(Point corner, Canvas pen) {
        pen.setPenSize(2);
        pen.moveTo(corner + Point{3, 7});
        pen.lineTo(corner + Point{5, 9});
        pen.lineTo(corner + Point{10, 4});
    }

    void checkItem() {
        const Rect mark =
            makeRect({item.rect.x1, item.rect.center().y - markSize / 2}, {markSize, markSize});
        if (item.control == Control::Radio) {
            disc(mark.center(), markSize, colors.ink);
            disc(mark.center(), markSize - 2, colors.paper);
            if (item.has(flag::checked)) disc(mark.center(), markSize - 6, colors.ink);
        } else {
            box(mark, false);
            if (item.has(flag::checked)) checkMark(mark.topLeft(), canvas);
        }
        Rect label = item.rect;
        label.x1 = mark.x2 + padding;
        if (item.scheme != 0) {
            const Rect swatch = makeRect({label.x1, mark.y1}, {2 * markSize, markSize});
            box(swatch, false);
            canvas.eraseRect(swatch.inset(1), getScheme(item.scheme).foreground);
            label.x1 = swatch.x2 + padding;
        }
        paintItemText(canvas, label, item, item.text);
        canvas.setDashStyle(dotted);
        if (focus)
            canvas.frameRect({label.x1 - 2, label.y1 + 1,
                              label.x1 + regularFont.widthOf(item.text) + 2, label.y2 - 1});
    }

    void field() {
        box(item.rect, focus != nullptr);
        const Point origin = textOrigin(padded(item.rect));
        if (!focus) return canvas.drawString(origin, fitted(item.text, fieldColumns(item)));

        const int first = firstColumn(item, focus->caret);
        const std::string shown = item.text.substr(first, fieldColumns(item));
        if (focus->wholeText && !shown.empty())
            return inverted(makeRect(origin, {regularFont.widthOf(shown), lineHeight}))
                .drawString(origin, shown);
        canvas.drawString(origin, shown);
        canvas.paintRect(
            makeRect(origin + Point{(focus->caret - first) * charWidth - 1, 0}, {2, lineHeight}));
    }

    void readout() {
        if (focus) box(item.rect, true);
        const Rect area = padded(item.rect);
        const bool large =
            (item.look & look::large) && largeFont.widthOf(item.text) <= area.width();
        const ScreenFont& font = large ? largeFont : boldFont;
        const std::string shown = fitted(item.text, fieldColumns(item));
        Point origin = textOrigin(area, font);
        if (item.look & look::rightAligned) origin.x = area.x2 - font.widthOf(shown);
        canvas.drawString(origin, shown, font);
    }

    void choice() {
        box(item.rect, focus != nullptr);
        if (!item.entries.empty())
            canvas.drawString(textOrigin(padded(item.rect)),
                              fitted(item.entries[item.selected], fieldColumns(item) - 2));
        paintArrow(canvas, {item.rect.x2 - 11, item.rect.center().y}, Direction::Down);
    }

    void listRow(int entry) {
        const Rect row = listRowRect(item, entry);
        Canvas pen = entry == item.selected ? inverted(row) : canvas;
        Rect label = padded(row);
        if (entry < countOf(item.marks)) {
            const Rect mark = makeRect(label.topLeft() + Point{0, 2}, {markSize, markSize});
            pen.frameRect(mark);
            if (item.marks[entry] == '+') checkMark(mark.topLeft(), pen);
            label.x1 = mark.x2 + padding;
        }
        pen.drawString(textOrigin(label),
                       fitted(item.entries[entry], (label.width() + padding) / charWidth));
    }

    void list() {
        box(item.rect, focus != nullptr);
        const int end = std::min(item.firstShown + listRows(item), countOf(item.entries));
        for (int entry = item.firstShown; entry < end; ++entry) listRow(entry);
        if (!listScrollBar(item).empty()) scrollBar(listScrollBar(item), listPercent(item));
    }

    void scrollBar(const Rect& bar, int percent) {
        const ScrollBarParts parts = scrollBarParts(bar, percent);
        box(bar, false);
        canvas.eraseRect(bar.inset(1), colors.face);
        box(parts.back, false);
        box(parts.forward, false);
        paintArrow(canvas, parts.back.center(), parts.vertical ? Direction::Up : Direction::Left);
        paintArrow(canvas, parts.forward.center(),
                   parts.vertical ? Direction::Down : Direction::Right);
        canvas.paintRect(parts.thumb.inset(2));
    }

    void gauge() {
        box(item.rect, focus != nullptr);
        Rect filled = item.rect.inset(4);
        filled.x2 = filled.x1 + filled.width() * item.percent / 100;
        canvas.paintRect(filled);
        canvas.drawString(textOrigin(item.rect.moved({item.rect.width() + padding, 0})),
                          format("%3d%%", item.percent));
    }

    Canvas canvas;
    const FormItem& item;
    const Focus* focus; ///< null unless the item has the keyboard
    const Theme colors = theme();
};

} // namespace

int titleBarHeight(std::string_view title) {
    const int lines = countOf(splitLines(title));
    return lines == 0 ? 0 : metrics::titleHeight + (lines - 1) * lineHeight;
}

void paintForm(const FormRecord& form, Surface& surface) {
    const Theme colors = theme();
    const Rect bounds = surface.bounds();
    Canvas canvas(surface);
    canvas.eraseRect(bounds, colors.ink);
    // A heavier frame lifts a dialog off the panels behind it, which have the same colours.
    Rect body = bounds.inset(form.layer->level() == Level::Dialog ? 3 : 1);
    body.y1 = std::max(body.y1, titleBarHeight(form.title));
    canvas.eraseRect(body, colors.face);

    canvas.setPenColor(colors.paper);
    Point at{metrics::margin, (metrics::titleHeight - lineHeight) / 2};
    for (const std::string& line : splitLines(form.title)) {
        canvas.drawString(at, fitted(line, (bounds.x2 - at.x) / charWidth), boldFont);
        at.y += lineHeight;
    }

    for (const Rect& line : form.lines) canvas.eraseRect(line, colors.faint);
    canvas.setPenColor(colors.ink);
    for (const FormLabel& label : form.labels) canvas.drawString(label.at, label.text);
    for (int i = 0; i < countOf(form.items); ++i)
        ItemPainter(canvas, form.items[i], i == form.focus.item ? &form.focus : nullptr).paint();
}

void paintItemText(Canvas canvas, const Rect& area, const FormItem& item, std::string_view text) {
    const Point origin = textOrigin(area);
    if (!item.has(flag::active)) {
        if (theme().faint == theme().ink) canvas.setFillPattern(halfShade);
        canvas.setPenColor(theme().faint);
        return canvas.drawString(origin, text);
    }
    canvas.drawString(origin, text);
    const size_t hot = text.find(item.hotKey);
    if (hot != std::string_view::npos)
        canvas.paintRect(makeRect(origin + Point{static_cast<int>(hot) * charWidth, lineHeight - 2},
                                  {charWidth, 1}));
}

void paintArrow(Canvas& canvas, Point center, Direction direction) {
    constexpr int depth = 4;
    const bool vertical = direction == Direction::Up || direction == Direction::Down;
    const bool backwards = direction == Direction::Up || direction == Direction::Left;
    for (int i = 0; i < depth; ++i) {
        const int half = backwards ? i + 1 : depth - i;
        const int along = i - depth / 2;
        const Rect strip =
            vertical ? Rect{-half, along, half, along + 1} : Rect{along, -half, along + 1, half};
        canvas.paintRect(strip.moved(center));
    }
}

} // namespace vantry
