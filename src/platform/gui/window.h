#pragma once

#include "platform/graphics/canvas.h"
#include "platform/gui/screen.h"

#include <deque>

namespace vantry {

/// A framed part of the screen that the program draws in or writes running text to. Its drawing
/// coordinates count from its own top-left corner.
class Window {
public:
    static constexpr int frameWidth = 1;
    static constexpr int statusHeight = lineHeight + 4;

    struct Style {
        Level level = Level::Window;
        bool statusLine = false;
        bool resizeGrip = false;
        std::optional<Color> background; ///< none: the theme's paper
    };

    Window(const Rect& area, const Style& look);

    const Rect& rect() const { return layer.rect(); }
    /// Whatever was drawn in the window is lost.
    void setRect(const Rect& area) { layer.setRect(area); }

    /// Inside the frame and above the status line, in drawing coordinates.
    Rect interior() const;

    /// Whether the window is what the operator sees at a point of the screen.
    bool showsAt(Point at) const { return layerAt(at) == &layer; }

    /// A canvas clipped to the interior.
    Canvas canvas();

    void setStatusLine(std::string_view text);
    const std::string& statusLine() const { return status; }
    /// Whether a status text is shown whole, in the smaller font where the usual one is too wide.
    bool statusFits(std::string_view text) const;

    /// Writes at the text position; long lines wrap and old lines scroll away.
    void drawWindowText(std::string_view text);
    const std::deque<std::string>& textLines() const { return lines; }

private:
    void paint(Surface& surface) const;
    void paintStatus(Surface& surface) const;

    Style style;
    std::string status;
    std::deque<std::string> lines{""};
    Layer layer;
};

} // namespace vantry
