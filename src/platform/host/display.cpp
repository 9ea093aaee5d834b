/*
 * Shows frames in an SDL window and turns SDL's events into the program's inputs. present copies
 * the changed areas to the window's surface, or the whole frame once the window has been exposed
 * or resized. takeInput empties SDL's event queue, where exposures and quit requests are noticed
 * too, so both depend on its being called regularly. The zoom and margin that present works out
 * serve takeInput in mapping the pointer back to the frame's pixels.
 */
#include "platform/host/display.h"

#include "platform/host/clock.h"
#include "platform/host/process.h"
#include "platform/host/text.h"

#include <SDL.h>
#include <unistd.h>
#include <utility>

namespace vantry::host {
namespace {

constexpr int pumpIntervalMs = 5;
constexpr int idleSleepMs = 25;
constexpr int attentiveMs = 1000; ///< how long after an input the next is looked for eagerly

[[noreturn]] void refuse(const std::string& reason) {
    throw FatalError("Can't open a window: " + reason +
                         "\nRun from a desktop, or set SDL_VIDEODRIVER=dummy to run unseen.\n",
                     ExitCode::NoPlatform);
}

// A key without a name here gives nothing, which lets addKey try it as a command chord.
std::optional<Key> namedKey(SDL_Keycode code) {
    // SDL numbers these keys in a row, so F3 gives 2 + 1 = 3.
    if (code >= SDLK_F1 && code <= SDLK_F12) return key::function(code - SDLK_F1 + 1);
    switch (code) {
    case SDLK_BACKSPACE: return key::backspace;
    case SDLK_TAB: return key::tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return key::enter;
    case SDLK_ESCAPE: return key::escape;
    case SDLK_HOME: return key::home;
    case SDLK_PAGEUP: return key::pageUp;
    case SDLK_END: return key::end;
    case SDLK_PAGEDOWN: return key::pageDown;
    case SDLK_DELETE: return key::erase;
    case SDLK_UP: return key::up;
    case SDLK_LEFT: return key::left;
    case SDLK_RIGHT: return key::right;
    case SDLK_DOWN: return key::down;
    default: return std::nullopt;
    }
}

/// The right Alt key is left out: on many keyboards it types characters.
int modifiersOf(unsigned state) {
    return (state & KMOD_SHIFT ? key::Shift : 0) | (state & KMOD_CTRL ? key::Ctrl : 0) |
           (state & KMOD_LALT ? key::Alt : 0);
}

class DesktopWindow final : public Display {
public:
    DesktopWindow(const std::string& title, Size screenSize) : size(screenSize) {
        // Keeps SDL from catching SIGINT and SIGTERM itself. Like the video driver's hint, it must
        // be set before SDL_Init to count.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // The click that brings the window to the front also arrives as a press.
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        // Left to itself SDL falls back on drivers that show nothing. The environment overrides.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland,kmsdrm");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) refuse("no display was found");
        window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  size.width, size.height, SDL_WINDOW_RESIZABLE);
        if (!window) refuse(SDL_GetError());
        // The window can't be made smaller than the frame at a zoom of 1.
        SDL_SetWindowMinimumSize(window, size.width, size.height);
    }

    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    ~DesktopWindow() override {
        SDL_DestroyWindow(window);
        SDL_Quit();
    }

    void present(std::span<const uint32_t> frame, std::span<const Rect> changed) override {
        if (changed.empty() && !exposed) return;
        // Asked for on each call, because a resize makes the earlier surface invalid.
        SDL_Surface* target = SDL_GetWindowSurface(window);
        // `exposed` is not cleared yet, so a full redraw that is due waits for the next call.
        if (!target) return;
        // This surface borrows the frame's pixels without copying them, so it must be freed before
        // the caller's frame goes away. The blits only read from it, which makes the const_cast
        // harmless.
        SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<uint32_t*>(frame.data()), size.width, size.height, 32, size.width * 4,
            SDL_PIXELFORMAT_RGB888);
        if (std::exchange(exposed, false)) {
            // Must come before copy, which uses the zoom and margin set here. The fill then
            // blackens the margins, which no copy covers.
            fitTo(*target);
            SDL_FillRect(target, nullptr, 0);
            copy(source, target, makeRect({}, size));
            SDL_UpdateWindowSurface(window);
        } else {
            std::vector<SDL_Rect> areas;
            // SDL wants the areas in window pixels, so copy answers the enlarged rectangle and not
            // the frame's.
            for (const Rect& area : changed) areas.push_back(copy(source, target, area));
            SDL_UpdateWindowSurfaceRects(window, areas.data(), countOf(areas));
        }
        SDL_FreeSurface(source);
    }

    std::vector<Input> takeInput() override {
        inputs.clear();
        const int64_t now = monotonicMs();
        // A call that comes too soon gets an empty list; the events stay in SDL's queue for a
        // later one.
        if (now - lastPump < pumpIntervalMs) return inputs;
        lastPump = now;
        for (SDL_Event event; SDL_PollEvent(&event);) translate(event);
        if (!inputs.empty()) lastInput = now;
        return inputs;
    }

    void beep() override {
        // The control character goes to a terminal only and stays out of redirected output.
        if (isatty(STDOUT_FILENO)) print("\a");
        SDL_FlashWindow(window, SDL_FLASH_BRIEFLY);
    }

    int rest() override {
        return monotonicMs() - lastInput < attentiveMs ? pumpIntervalMs : idleSleepMs;
    }

private:
    /// Pixels are only ever enlarged by a whole factor, which keeps text and lines crisp.
    void fitTo(const SDL_Surface& target) {
        // A 640 by 480 frame on a 1500 by 1000 surface gets a zoom of 2 and margins of 110 and 20.
        // The lower bound of 1 also keeps addPointer from dividing by 0.
        zoom = std::max(1, std::min(target.w / size.width, target.h / size.height));
        margin = {std::max(0, target.w - zoom * size.width) / 2,
                  std::max(0, target.h - zoom * size.height) / 2};
    }

    SDL_Rect copy(SDL_Surface* source, SDL_Surface* target, const Rect& area) const {
        SDL_Rect from{area.x1, area.y1, area.width(), area.height()};
        SDL_Rect to{margin.x + from.x * zoom, margin.y + from.y * zoom, from.w * zoom,
                    from.h * zoom};
        SDL_BlitScaled(source, &from, target, &to);
        return to;
    }

    void addPointer(Input::Kind kind, int x, int y, int64_t time) {
        // With a zoom of 2 and a left margin of 110, x = 310 becomes 100. A pointer in the margins
        // can land below 0 or past the frame's edge; it is not clamped here.
        const Point at{(x - margin.x) / zoom, (y - margin.y) / zoom};
        inputs.push_back({.kind = kind, .at = at, .timeMs = time});
    }

    void addKey(const SDL_Keysym& pressed) {
        const int modifiers = modifiersOf(pressed.mod);
        // Set on each key press, before the text that SDL sends for the same press reaches
        // addText.
        commandChord = (modifiers & (key::Ctrl | key::Alt)) != 0;
        // Named keys are reported with or without modifiers. A printable key is reported here only
        // in a chord; otherwise it comes through addText, with the keyboard layout applied, and
        // would be typed twice if both took it.
        if (const auto named = namedKey(pressed.sym))
            inputs.push_back({.key = *named, .modifiers = modifiers});
        else if (commandChord && pressed.sym > ' ' && pressed.sym < 127)
            inputs.push_back({.key = {KeyType::Character, pressed.sym}, .modifiers = modifiers});
    }

    void addText(const char* text) {
        if (commandChord) return;
        // Text that fromUtf8 gives no value for adds no input.
        for (const char c : fromUtf8(text).value_or(""))
            inputs.push_back({.key = key::character(c)});
    }

    void translate(const SDL_Event& event) {
        using Kind = Input::Kind;
        switch (event.type) {
        case SDL_QUIT: requestQuit(); break;
        case SDL_KEYDOWN: addKey(event.key.keysym); break;
        case SDL_TEXTINPUT: addText(event.text.text); break;
        case SDL_MOUSEMOTION: addPointer(Kind::Move, event.motion.x, event.motion.y, 0); break;
        case SDL_MOUSEWHEEL:
            // SDL counts a turn away from the user as positive; the program's notches run the
            // other way.
            inputs.push_back({.kind = Kind::Wheel, .notches = -event.wheel.y});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // The time is SDL's own millisecond count, so it compares with other button events but
            // not with monotonicMs.
            if (event.button.button == SDL_BUTTON_LEFT)
                addPointer(event.type == SDL_MOUSEBUTTONDOWN ? Kind::Press : Kind::Release,
                           event.button.x, event.button.y, event.button.timestamp);
            break;
        case SDL_WINDOWEVENT:
            // Or-ed in, so a later window event in the same pump can't cancel a redraw; only
            // present clears it.
            exposed |= event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                       event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED;
            break;
        default: break;
        }
    }

    Size size;
    SDL_Window* window = nullptr;
    int zoom = 1;
    Point margin;
    // Starts set, so the first frame is drawn whole and the zoom fitted.
    bool exposed = true;
    bool commandChord = false; ///< the last key came with Ctrl or Alt, so its text is not typing
    std::vector<Input> inputs;
    int64_t lastPump = 0;
    int64_t lastInput = 0;
};

} // namespace

std::unique_ptr<Display> openWindow(const std::string& title, Size size) {
    return std::make_unique<DesktopWindow>(title, size);
}

} // namespace vantry::host
