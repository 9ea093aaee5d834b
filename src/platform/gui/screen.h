#pragma once

#include "platform/graphics/surface.h"
#include "platform/host/display.h"

#include <functional>

// The screen is the composite of layers that each own their pixels, so nothing has to be saved,
// restored or redrawn when one covers another.
namespace vantry {

/// From the bottom up. Within a level, the layer made last lies on top.
enum class Level { Desktop, Window, Panel, Floating, Dialog };

class Layer {
public:
    /// Paints the whole surface. It is called at most once a frame, however much has changed.
    using Painter = std::function<void(Surface&)>;

    Layer(Level atLevel, const Rect& area, Painter paint);
    ~Layer();
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    Level level() const { return depth; }
    const Rect& rect() const { return place; }

    /// Keeps the layer on the screen, and has it painted anew.
    void setRect(const Rect& area);

    void invalidate() { stale = true; }

    /// The pixels, painted first if they are out of date.
    Surface& surface();

private:
    Level depth;
    Rect place;
    Surface pixels{{}, color::black};
    Painter painter;
    bool stale = true;
};

void openScreen(std::unique_ptr<host::Display> display, Size size, bool twoColors);
void closeScreen();

host::Display& display();
Rect screenRect();

/// The highest colour number that the screen tells apart: 15, or 1 on a two-colour screen.
int colorCount();

const Layer* layerAt(Point at);

/// What the screen shows at a point when no dialog or menu covers it.
Color getPixel(Point at);

void repaintAllLayers();

/// Sends what has changed to the display.
void presentScreen();

/// A true-colour picture that shows wherever the screen has the key colour within its rectangle.
struct Overlay {
    Rect rect;
    Color key = color::black;
    std::vector<uint32_t> pixels;  ///< 0xRRGGBB, as many as the rectangle holds
    std::function<bool()> advance; ///< called before each frame; true when the pixels changed
};

/// Null takes the overlay away.
void setOverlay(const Overlay* overlay);
bool overlayShown();

} // namespace vantry
