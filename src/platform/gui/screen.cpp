#include "platform/gui/screen.h"

#include <array>

namespace vantry {
namespace {

struct Screen {
    std::unique_ptr<host::Display> display;
    Rect bounds;
    bool twoColors = false;
    std::array<uint32_t, color::count> palette{};
    std::vector<Layer*> layers; ///< bottom first
    std::vector<Rect> damage;
    std::vector<uint32_t> frame;
    const Overlay* overlay = nullptr;
    Rect overlayRect;
};

Screen& screen() {
    // Never destroyed: windows that live for the whole run leave it as the process ends.
    static auto* const instance = new Screen;
    return *instance;
}

Color asShown(Color color) {
    return screen().twoColors && color != color::white ? color::black : color;
}

void addDamage(const Rect& area) {
    const Rect visible = intersection(area, screen().bounds);
    if (visible.empty()) return;
    for (Rect& known : screen().damage) {
        if (intersection(known, visible).empty()) continue;
        known = enclosing(known, visible);
        return;
    }
    screen().damage.push_back(visible);
}

void composeRow(int y, const Rect& area, std::vector<Color>& colors) {
    const Rect row{area.x1, y, area.x2, y + 1};
    for (Layer* layer : screen().layers) {
        const Rect part = intersection(row, layer->rect());
        if (part.empty()) continue;
        const Point from = part.topLeft() - layer->rect().topLeft();
        std::copy_n(layer->surface().row(from.y) + from.x, part.width(), &colors[part.x1]);
    }

    const Screen& state = screen();
    uint32_t* out = screen().frame.data() + static_cast<ptrdiff_t>(y) * state.bounds.width();
    for (int x = row.x1; x < row.x2; ++x) out[x] = state.palette[colors[x]];

    const Rect keyed = intersection(row, state.overlayRect);
    if (keyed.empty()) return;
    const Overlay& overlay = *state.overlay;
    const int rowStart = (y - overlay.rect.y1) * overlay.rect.width() - overlay.rect.x1;
    for (int x = keyed.x1; x < keyed.x2; ++x)
        if (colors[x] == overlay.key) out[x] = overlay.pixels[rowStart + x];
}

} // namespace

Layer::Layer(Level atLevel, const Rect& area, Painter paint)
    : depth(atLevel), painter(std::move(paint)) {
    setRect(area);
    auto& layers = screen().layers;
    layers.insert(std::ranges::upper_bound(layers, depth, {}, &Layer::level), this);
}

Layer::~Layer() {
    std::erase(screen().layers, this);
    addDamage(place);
}

void Layer::setRect(const Rect& area) {
    addDamage(place);
    place = keptInside(area, screenRect());
    pixels = Surface(place.size(), color::white);
    invalidate();
}

Surface& Layer::surface() {
    if (std::exchange(stale, false)) painter(pixels);
    return pixels;
}

void openScreen(std::unique_ptr<host::Display> display, Size size, bool twoColors) {
    Screen& state = screen();
    state.display = std::move(display);
    state.bounds = makeRect({}, size);
    state.twoColors = twoColors;
    state.frame.assign(static_cast<size_t>(size.width) * size.height, 0);
    for (Color c = 0; c < color::count; ++c) state.palette[c] = rgbOf(asShown(c));
}

void closeScreen() {
    screen().display.reset();
}

host::Display& display() {
    return *screen().display;
}

Rect screenRect() {
    return screen().bounds;
}

int colorCount() {
    return screen().twoColors ? 1 : color::count - 1;
}

const Layer* layerAt(Point at) {
    const Layer* top = nullptr;
    for (const Layer* layer : screen().layers)
        if (pointInRect(at, layer->rect())) top = layer;
    return top;
}

Color getPixel(Point at) {
    Color color = color::white;
    for (Layer* layer : screen().layers)
        if (layer->level() != Level::Dialog && pointInRect(at, layer->rect()))
            color = layer->surface().at(at - layer->rect().topLeft());
    return asShown(color);
}

void repaintAllLayers() {
    for (Layer* layer : screen().layers) layer->invalidate();
}

void presentScreen() {
    Screen& state = screen();
    if (state.overlay && state.overlay->advance()) addDamage(state.overlayRect);
    for (Layer* layer : state.layers)
        addDamage(layer->surface().takeChanges().moved(layer->rect().topLeft()));
    for (const Rect& area : state.damage) {
        std::vector<Color> colors(state.bounds.width());
        for (int y = area.y1; y < area.y2; ++y) composeRow(y, area, colors);
    }
    state.display->present(state.frame, state.damage);
    state.damage.clear();
}

bool overlayShown() {
    return screen().overlay != nullptr;
}

void setOverlay(const Overlay* overlay) {
    Screen& state = screen();
    addDamage(state.overlayRect);
    state.overlay = overlay;
    state.overlayRect = overlay ? overlay->rect : Rect{};
    addDamage(state.overlayRect);
}

} // namespace vantry
