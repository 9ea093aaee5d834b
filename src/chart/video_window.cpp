#include "chart/video_window.h"

#include "chart/plan/sites.h"
#include "chart/view/chart_window.h"
#include "core/navigation/steering.h"
#include "core/records/configuration.h"
#include "dialogs/file_dialog.h"
#include "dialogs/form_helpers.h"
#include "platform/host/files/drives.h"
#include "platform/host/files/save.h"
#include "platform/video/video_kit.h"

#include <array>

namespace vantry {
namespace {

enum Item { Okay, FirstGauge, CloseWindow = 6, Input1, Input2, Input3, Mode, Capture, ItemCount };
constexpr int inputGroup = 3;
constexpr int firstMode = 2;

/// A gauge of the control form: the setting that keeps it and the board's levels or registers that
/// take it.
struct Gauge {
    int16_t VideoSettings::*setting;
    void (*send)(int value);
};

/// In the order of the form's gauges, which is also the order in which the board takes them.
constexpr std::array gauges{
    Gauge{&VideoSettings::gauge1,
          [](int value) {
              for (const int level : {1, 2}) videoSetLevel(level, value);
          }},
    Gauge{&VideoSettings::gauge2, [](int value) { videoSetRegister(1, value); }},
    Gauge{&VideoSettings::gauge4, [](int value) { videoSetRegister(3, value); }},
    Gauge{&VideoSettings::gauge3,
          [](int value) {
              for (const int gain : {6, 7, 8}) videoSetRegister(gain, value);
          }},
    Gauge{&VideoSettings::gauge5, [](int value) { videoSetRegister(4, value); }}};

constexpr Color keyColor = color::green;

VideoSettings settings{};
DataFile settingsFile;
bool settingsRead = false;

std::unique_ptr<Window> videoWindow;
Size videoSize{100, 100};
int gripSize = 0;

bool videoEnabled() {
    if (!getConfig().videoEnabled) messageBox(shortName, "Live Windows Not Enabled");
    return getConfig().videoEnabled != 0;
}

void loadVideoSettings(const char* path) {
    const Status result = settingsFile.load(path, settings);
    if (result == status::CannotOpen) reportCannotOpen(path, settingsFile.failure());
    if (result != status::Ok) messageBox(path, "Error reading video file");
}

void applyVideoSettings() {
    for (const Gauge& gauge : gauges) gauge.send(settings.*gauge.setting);
    videoSelectInput(settings.videoInput);
    videoSetControl(settings.videoMode);
}

/// Starts the board afresh, with its picture where the window now is.
bool openVideoBoard() {
    videoReset();
    if (const int error = videoInit(); error < 0) {
        messageBox(shortName, format("LiveWindows init error %d\n", error));
        return false;
    }
    applyVideoSettings();
    videoSetKeyColor(keyColor);
    const Rect picture = videoWindow->rect().inset(Window::frameWidth);
    if (videoPlaceWindow(settings.videoInput, picture) >= 0) return true;
    messageBox(shortName, "Failed to open Live Windows Board");
    return false;
}

void loadSettingsOnce() {
    if (!std::exchange(settingsRead, true)) loadVideoSettings("nav.vid");
}

/// Puts the window at an area, making it when there is none.
void putVideoWindow(const Rect& area) {
    loadSettingsOnce();
    if (videoWindow)
        videoWindow->setRect(area);
    else
        videoWindow = std::make_unique<Window>(
            area,
            Window::Style{.level = Level::Floating, .resizeGrip = true, .background = keyColor});
    videoSize = videoWindow->rect().size();
}

/// Starts the board with its picture in the window. Failing, it shows the complaint and closes
/// both.
bool placeVideo(std::string_view complaint) {
    if (openVideoBoard()) return true;
    closeVideo();
    messageBox(shortName, complaint);
    return false;
}

/// Where the window is, or else the chart's lower left corner.
Rect videoRect() {
    if (videoWindow) return videoWindow->rect();
    return makeRect({graphWnRect().x1, graphWnRect().y2 - videoSize.height}, videoSize);
}

/// The square at the window's lower right corner that resizes it.
Rect resizeCorner() {
    const Rect area = videoRect();
    return {area.x2 - gripSize, area.y2 - gripSize, area.x2, area.y2};
}

int createVideoWindow() {
    if (videoWindow) return 0;
    putVideoWindow(videoRect());
    gripSize = 8;
    return placeVideo("Can't Open Live Windows") ? 0 : -1;
}

/// The board and the settings follow a gauge as it moves. The board takes 0 as neutral, so a gauge
/// taken to 0 gives 1, and shows it. Only the gauge's own levels go to the board: choosing the
/// input again would set a still running.
int videoGaugeChanged(FormItem& item, const Gauge& gauge) {
    item.percent = std::max(item.percent, 1);
    settings.*gauge.setting = static_cast<int16_t>(item.percent);
    gauge.send(item.percent);
    return item.percent;
}

int showVideoFile(const std::string& path, const Rect& area) {
    putVideoWindow(area);
    if (!relocateVideoWindow()) return status::VideoNotStarted;
    const int result = videoLoadImage(path);
    videoFreeze(result == 0);
    return result;
}

void attachStillToSite(const std::string& name) {
    const Rect area = videoRect();
    VideoStill still{.x1 = static_cast<int16_t>(area.x1),
                     .y1 = static_cast<int16_t>(area.y1),
                     .x2 = static_cast<int16_t>(area.x2),
                     .y2 = static_cast<int16_t>(area.y2)};
    still.fileName.assign(name);
    SiteRec* listed = findCurrentSite(getSiteState().site);
    if (!listed) return messageBox(shortName, "Unable to match current Site\n");
    listed->still = getSiteState().site.still = getConfig().currentSite.still = still;
    saveSites();
}

void captureVideoStill() {
    const auto name = host::temporaryName("vdXXXXXX");
    if (!name) return messageBox("vant", "Unable to get video filename");
    videoFreeze(true);
    if (videoSaveImage(*name) == 0)
        attachStillToSite(*name);
    else
        messageBox(*name, "Can't save the picture");
    videoFreeze(false);
}

int videoControlForm(const FormItem& menuItem) {
    auto form = loadFormFile("vid_ctrl.frf", ItemCount);
    if (!form) return 0;

    for (int i = 0; i < countOf(gauges); ++i) {
        FormItem& item = form->edit(FirstGauge + i);
        item.percent = std::clamp<int>(settings.*gauges[i].setting, 0, 100);
        item.callback = [&gauge = gauges[i]](FormItem& moved) {
            return videoGaugeChanged(moved, gauge);
        };
    }
    setRadio(*form, inputGroup, settings.videoInput - 1);
    form->select(Mode, settings.videoMode - firstMode);

    const OpenForm shown(*form, over(menuItem) - Point{40, 0});
    for (int ended = runForm(*form); ended != Okay; ended = runForm(*form)) {
        if (ended == CloseWindow) closeVideo();
        if (ended == Capture) captureVideoStill();
        // Each choice sends only itself: sending the input again would set a still running.
        if (ended >= Input1 && ended <= Input3) {
            settings.videoInput = static_cast<int16_t>(ended - Input1 + 1);
            videoSelectInput(settings.videoInput);
        }
        if (ended == Mode) {
            settings.videoMode = leadingInt16(form->selectedText(Mode));
            videoSetControl(settings.videoMode);
        }
    }
    settings.videoInput = static_cast<int16_t>(getRadio(*form, inputGroup) + 1);
    applyVideoSettings();
    return Okay;
}

} // namespace

int videoWindowMenu(const FormItem& menuItem) {
    if (!videoEnabled() || createVideoWindow() != 0) return -1;
    return videoControlForm(menuItem);
}

int selectVideoFile(const FormItem& /*menuItem*/) {
    if (!videoEnabled()) return -1;
    const auto path = selectFile(currentDir() + "vd*.*", "Select Video Filename", FileMode::Open);
    const int result = path ? showVideoFile(*path, videoRect()) : 0;
    if (result == StillNotRead) messageBox(*path, "Not a video still");
    return result;
}

int displayVideoFile(const VideoStill& still) {
    if (still.fileName.str().empty()) return status::NoFileName;
    if (still.imageType != 0) return status::UnknownImageType;
    // Without the video menu there would be no way to close the window again.
    if (!videoEnabled()) return status::VideoNotStarted;
    return showVideoFile(still.fileName.str(),
                         orderRect({still.x1, still.y1}, {still.x2, still.y2}));
}

Window* videoWindowAt(Point at) {
    return videoWindow && videoWindow->showsAt(at) ? videoWindow.get() : nullptr;
}

bool inVideoResizeCorner(Point at) {
    return pointInRect(at, resizeCorner());
}

bool relocateVideoWindow() {
    videoSize = videoWindow->rect().size();
    gripSize = 5;
    return placeVideo("Can't relocate live windows");
}

void openVideoWindow() {
    // The window lies on a level of the screen above the chart's, and the chart draws only on its
    // own surface: a full redraw leaves the window on top and its picture showing, with nothing to
    // bring back or paint again.
}

bool videoOpen() {
    return videoWindow != nullptr;
}

void unfreezeVideo() {
    videoFreeze(false);
}

void closeVideo() {
    videoReset();
    videoWindow.reset();
}

bool saveVideoSettings(std::string_view path) {
    return settingsFile.save(path, bytesOf(settings));
}

} // namespace vantry
