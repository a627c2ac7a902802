/*
 * Keeps the main window's place and state between runs in the profile section "Window size", the
 * rectangle as one fixed-column text "Rechteck" and the two state flags as 0/1 integers. Reading
 * and writing the profile, capturing from the widget and applying to it are separate steps.
 * CaptureWindowPlacement feeds WriteWindowPlacement; ReadWindowPlacement feeds
 * ApplyWindowPlacement, which first checks the rectangle against the present screens through
 * PlacementOnScreens and falls back to FirstStartRectangle.
 */
#include "app/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cstdio>

#include "text/NumberRead.h"

namespace morvalen {
namespace {

const std::string kSection = "Window size";

// The least of a window, each way, that must lie on one screen for the user to see and grab it.
constexpr int kMinVisible = 40;

// Available areas leave out the parts of each screen that Qt reports as reserved, such as task
// bars.
QList<QRect> AvailableScreenAreas() {
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens()) {
        areas.append(screen->availableGeometry());
    }
    return areas;
}

int ReadAt(const std::string& text, std::size_t pos) {
    // A string too short for a field yields 0 for it, so "0010 0010" reads as right and bottom 0.
    return pos < text.size() ? text::ReadInteger(text, pos) : 0;
}

}  // namespace

std::string FormatRechteck(const QRect& rect) {
    char buffer[64];
    // Adding the width rather than using QRect::right() makes right and bottom exclusive:
    // QRect(10, 10, 490, 390) writes "0010 0010 0500 0400".
    std::snprintf(buffer, sizeof buffer, "%04d %04d %04d %04d", rect.left(), rect.top(),
                  rect.left() + rect.width(), rect.top() + rect.height());
    return buffer;
}

QRect ParseRechteck(const std::string& text) {
    const int left = ReadAt(text, 0);
    // The fixed positions match FormatRechteck's output while every number prints as four
    // characters.
    const int top = ReadAt(text, 5);
    const int right = ReadAt(text, 10);
    const int bottom = ReadAt(text, 15);
    return QRect(left, top, right - left, bottom - top);
}

WindowPlacement ReadWindowPlacement(const CProfileStore& profile) {
    WindowPlacement placement;
    const std::string rechteck = profile.GetString(kSection, "Rechteck", "");
    if (!rechteck.empty()) {
        placement.normal = ParseRechteck(rechteck);
    }
    placement.icon = profile.GetInt(kSection, "icon", 0) != 0;
    placement.maximized = profile.GetInt(kSection, "maximized", 0) != 0;
    return placement;
}

void WriteWindowPlacement(CProfileStore& profile, const WindowPlacement& placement) {
    profile.SetString(kSection, "Rechteck", FormatRechteck(placement.normal));
    profile.SetInt(kSection, "icon", placement.icon ? 1 : 0);
    profile.SetInt(kSection, "maximized", placement.maximized ? 1 : 0);
}

int ReadTreePaneWidth(const CProfileStore& profile) {
    // A negative stored width reads as 0, the same as never stored.
    return std::max(profile.GetInt(kSection, "TreeWidth", 0), 0);
}

void WriteTreePaneWidth(CProfileStore& profile, int width) {
    profile.SetInt(kSection, "TreeWidth", width);
}

WindowPlacement CaptureWindowPlacement(const QWidget& window) {
    const Qt::WindowStates state = window.windowState();
    WindowPlacement placement;
    // normalGeometry is the restore rectangle, so a maximised or minimised window still stores its
    // normal size.
    placement.normal = window.normalGeometry();
    placement.icon = state.testFlag(Qt::WindowMinimized);
    placement.maximized = state.testFlag(Qt::WindowMaximized);
    return placement;
}

WindowPlacement PlacementOnScreens(const WindowPlacement& placement, const QList<QRect>& screens) {
    const QRect& rect = placement.normal;
    // Both the rectangle and its overlap with a screen need at least 40 pixels each way; a window
    // at x 1900, 490 wide, on a screen ending at 1920 shows only 20 and is refused unless another
    // screen holds enough of it.
    if (rect.width() < kMinVisible || rect.height() < kMinVisible) {
        return WindowPlacement{};
    }
    for (const QRect& screen : screens) {
        const QRect seen = screen.intersected(rect);
        if (seen.width() >= kMinVisible && seen.height() >= kMinVisible) {
            return placement;
        }
    }
    return WindowPlacement{};
}

QRect FirstStartRectangle(const QRect& screenArea) {
    const QSize size(screenArea.width() * 2 / 3, screenArea.height() * 2 / 3);
    QRect rect(QPoint(0, 0), size);
    rect.moveCenter(screenArea.center());
    return rect;
}

void ApplyWindowPlacement(QWidget& window, const WindowPlacement& stored) {
    WindowPlacement placement = PlacementOnScreens(stored, AvailableScreenAreas());
    // The profile's default is a small window in the corner: a first start opens readable instead.
    if (placement.normal == WindowPlacement{}.normal) {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            placement.normal = FirstStartRectangle(screen->availableGeometry());
    }
    // The rectangle must be set in the normal state, or it would not become the restore rectangle.
    window.setWindowState(Qt::WindowNoState);
    window.setGeometry(placement.normal);
    Qt::WindowStates state = Qt::WindowNoState;
    if (placement.icon) {
        state |= Qt::WindowMinimized;
    }
    if (placement.maximized) {
        // Both flags together mean minimised from the maximised state, so a restore brings it back
        // maximised.
        state |= Qt::WindowMaximized;
    }
    window.setWindowState(state);
    window.show();
    window.raise();
}

}  // namespace morvalen
