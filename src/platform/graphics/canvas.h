#pragma once

#include "platform/graphics/screen_font.h"
#include "platform/graphics/surface.h"

#include <map>

namespace vantry {

enum class RasterOp {
    Replace = 0,
    /// Shows the pen's own colour on white, and drawing the same again undoes it.
    Xnor = 6,
};

/// A line's end: whole pixels, but as far outside the surface as it truly lies.
struct Vertex {
    Vertex(double atX, double atY) : x(atX), y(atY) {}
    Vertex(Point p) : x(p.x), y(p.y) {}
    double x;
    double y;
};

/// Draws on a surface. The pen belongs to the canvas, so a copy can change it and leave no trace.
/// No operation touches a pixel twice, which is what lets Xnor drawings be undone; a figure made of
/// several operations is drawn through a `WholeFigure` for the same reason.
class Canvas {
public:
    explicit Canvas(Surface& target) : surface(&target), clip(target.bounds()) {}

    /// Narrows the area that can be drawn on.
    void setClipRect(const Rect& area) { clip = intersection(clip, area); }
    void setPenColor(int number) { penColor = colorOf(number); }
    void setPenSize(int pixels) { penSize = std::max(pixels, 1); }
    void setRasterOp(RasterOp op) { rasterOp = op; }
    /// 0 is a full line, 1 to 7 are dashed.
    void setDashStyle(int style) { dashStyle = style & 7; }
    /// 0 is empty, 1 is solid, 2 to 31 are shades and hatchings.
    void setFillPattern(int pattern) { fillPattern = pattern & 31; }

    void setPixel(Point at);
    void moveTo(Vertex to);
    void lineTo(Vertex to);

    /// Fills with the pen's colour in the fill pattern.
    void paintRect(const Rect& area);
    /// Fills with one colour whatever the pen.
    void eraseRect(const Rect& area, Color background);
    /// Outlines just inside the rectangle.
    void frameRect(const Rect& area);
    void frameRectThin(const Rect& area);

    void drawString(Point topLeft, std::string_view text, const ScreenFont& font = regularFont);

private:
    friend class WholeFigure;
    using Pixels = std::map<std::pair<int, int>, Color>; ///< by row and column

    void put(Color& pixel) const;
    bool inDash(int step) const;
    template <class Test>
    void paintWhere(const Rect& area, Test painted);

    Surface* surface;
    Rect clip;
    Color penColor = color::black;
    int penSize = 1;
    RasterOp rasterOp = RasterOp::Replace;
    int dashStyle = 0;
    int fillPattern = 1;
    Vertex pen{0, 0};
    bool penPixelDrawn = false;
    Pixels* gathered = nullptr; ///< what is drawn goes here instead, when set
};

/// Gathers what is drawn through its canvas, and draws each pixel of it once when it ends, with the
/// colour that pixel was given last and the target's raster operation. Under Xnor a figure whose
/// strokes meet or cross thus stays whole, and drawing it a second time still takes it away.
class WholeFigure {
public:
    explicit WholeFigure(const Canvas& onto);
    ~WholeFigure();
    WholeFigure(const WholeFigure&) = delete;
    WholeFigure& operator=(const WholeFigure&) = delete;

    /// Starts with the target's pen and clip.
    Canvas& canvas() { return gathering; }

private:
    Canvas target;
    Canvas::Pixels pixels;
    Canvas gathering;
};

} // namespace vantry
