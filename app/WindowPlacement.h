#pragma once

#include <QList>
#include <QRect>
#include <string>

#include "document/ProfileStore.h"

class QWidget;

namespace morvalen {

// Where and how the main window is shown between runs (profile section "Window size").
struct WindowPlacement {
    QRect normal{10, 10, 490, 390};  // the restored rectangle; right and bottom lie just outside
    bool icon = false;               // minimised when closed
    bool maximized = false;          // maximised, or minimised from the maximised state

    bool operator==(const WindowPlacement&) const = default;
};

// "%04d %04d %04d %04d" of left, top, right, bottom, right and bottom exclusive.
std::string FormatRechteck(const QRect& rect);

// Integer reads at positions 0, 5, 10 and 15; a missing number reads as 0.
QRect ParseRechteck(const std::string& text);

// "Rechteck" (the default rectangle when missing or empty), "icon" and "maximized".
WindowPlacement ReadWindowPlacement(const CProfileStore& profile);
void WriteWindowPlacement(CProfileStore& profile, const WindowPlacement& placement);

// The width of the tree pane, "TreeWidth" in section "Window size"; 0 when it was never stored.
int ReadTreePaneWidth(const CProfileStore& profile);
void WriteTreePaneWidth(CProfileStore& profile, int width);

// The window's normal rectangle and state; minimised keeps whether it restores to maximised.
WindowPlacement CaptureWindowPlacement(const QWidget& window);

// The placement itself when its rectangle can be seen and grabbed on one of the screens (their
// available areas); the default placement when the rectangle is degenerate or lies off every
// screen, as after a monitor was unplugged or the profile was edited by hand.
WindowPlacement PlacementOnScreens(const WindowPlacement& placement, const QList<QRect>& screens);

// Where a window without a placement of its own opens: two thirds of the screen's available area
// each way, centred on it.
QRect FirstStartRectangle(const QRect& screenArea);

// Sets the normal rectangle (checked against the present screens), then shows the window minimised, maximised
// or normal, and raises it. The default rectangle (nothing stored, or a rectangle off every screen)
// opens as the first start's rectangle on the primary screen.
void ApplyWindowPlacement(QWidget& window, const WindowPlacement& placement);

}  // namespace morvalen
