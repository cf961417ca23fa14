/*
 * Serves path tools with what they need from the design window an event came from: tolerances,
 * points, devices, cursors, repaints and a status line readout. Most methods first resolve the
 * event to its window through getPathEventWindow and fall back to a neutral result when there is
 * none. The cursor methods use the workspace's own window instead. Readout lengths are divided by
 * the window's unit factor and then formatted in the user's units.
 */
#include "designwin/DesignWinPathWorkspace.h"
#include "besko/PQuantity.h"
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "designwin/DesWinGC.h"
#include "designwin/DesignWin.h"
#include "kestrow/PCursor.h"
#include "kestrow/PInputEvent.h"
#include "kestrow/PStringResManager.h"
#include "ostrane/ostrane.h"
#include <cmath>
#include <cstdio>

namespace {
constexpr int kPositionText = 1624;  // "X: %1  Y: %2  "
constexpr int kOffsetText = 941;     // "Distance: %1 Angle: %2 "
constexpr int kReadoutLine = 0;
constexpr double kTolerancePixels = 5;
constexpr double kDegree = 3.141592654 / 180;

// A length in embroidery points as the user reads lengths: "" when the user
// context or its unit preferences are missing.
PString workspaceLength(double points) {
    IConsoleApp* console = getConsoleApp();
    PProfileUserContext* user = console ? console->getUserContext() : nullptr;
    PUnitPreferences* units = user ? user->getUnitPreferences() : nullptr;
    if (!units) return PString();
    // A NaN or infinite length is shown as zero.
    if (!std::isfinite(points)) points = 0;
    // Tenths of a millimetre; one decimal in millimetres, two in inches.
    points += 0.0;  // no "-0.0"
    // Ten points make a millimetre and 254 an inch, so 508 points come out as 50.8 millimetres or
    // 2 inches.
    if (units->isMetric()) return PMillimeter(points / 10).getString(0, 1);
    return PInch(points / 254).getString(0, 2);
}

// Callers divide by this, so a missing window or a zero, negative or non-finite factor gives 1.
double workspaceFactor(DesignWin* window) {
    double f = window ? window->getUnitFactor() : 1.0;
    return f > 0 && std::isfinite(f) ? f : 1.0;
}

double workspaceTolerance(const PEvent& event) {
    DesignWin* window = getPathEventWindow(event);
    if (!window) return kTolerancePixels;
    DesWinGC gc(window);
    // The conversion follows the window's current mapping, so the tolerance must be asked for anew
    // after a zoom.
    double t = gc.lengthDeviceToLogical(kTolerancePixels);
    return t > 0 && std::isfinite(t) ? t : kTolerancePixels;
}
}  // namespace

// The event arrives at the canvas, so the design window is its parent; a parent of another type
// gives null through the cast.
DesignWin* getPathEventWindow(const PEvent& event) {
    PWindowObject* w = event.getWindow();
    if (!w || !w->isValidWindow()) return nullptr;
    return dynamic_cast<DesignWin*>(w->getParent());
}

void DesignWinPathViewSet::refreshAllViews() {
    for (const PHashablePointer<DesignWin>& w : windows_)
        if (w.get()) w->repaint(0);
}

double DesignWinPathWorkspace::getPickTolerance(const PEvent& event) { return workspaceTolerance(event); }
double DesignWinPathWorkspace::getHitTolerance(const PEvent& event) { return workspaceTolerance(event); }

void DesignWinPathWorkspace::showCursorNamed(const char* name) {
    if (!window_) return;
    window_->showCursor();
    PCursor(name).set(window_);
}

void DesignWinPathWorkspace::showCloseCursor() { showCursorNamed("CLOSE"); }
void DesignWinPathWorkspace::showCrossCursor() { showCursorNamed(IDC_CROSS); }
void DesignWinPathWorkspace::showArrowCursor() { showCursorNamed(IDC_ARROW); }
void DesignWinPathWorkspace::showDefaultCursor() { showCursorNamed(IDC_ARROW); }

DPoint DesignWinPathWorkspace::getEventPoint(const PEvent& event) {
    if (auto* l = dynamic_cast<const PLocatorEvent*>(&event)) return l->getPoint();
    // Not converted: the integer location is taken over as it stands.
    GPoint p = event.getLocation();
    return DPoint(p.x, p.y);
}

GDevice* DesignWinPathWorkspace::createDrawingDevice(const PEvent& event) {
    DesignWin* window = getPathEventWindow(event);
    return window ? new DesWinGC(window) : nullptr;
}

GDevice* DesignWinPathWorkspace::createXorDevice(const PEvent& event) { return createDrawingDevice(event); }

void DesignWinPathWorkspace::refreshWindow(const PEvent& event) {
    if (DesignWin* window = getPathEventWindow(event)) window->repaint(0);
}

// The origin comes off before the division: x 300 with origin 100 and factor 2 is 100 points, or
// 10 millimetres.
PString DesignWinPathWorkspace::positionText(DesignWin* window, double x, double y) {
    GPoint origin = window ? window->getRulerOrigin() : GPoint(0, 0);
    double f = workspaceFactor(window);
    return getStringResManager()->getFormatMsg(kPositionText, workspaceLength((x - origin.x) / f),
                                               workspaceLength((y - origin.y) / f));
}

// With dx 3 and dy 4 the distance is 5 before the unit factor and the angle is -53.1, since a
// positive dy points down.
PString DesignWinPathWorkspace::offsetText(DesignWin* window, double dx, double dy) {
    double d = std::hypot(dx, dy);
    // Degrees in (-180, 180], counterclockwise on screen (design y grows
    // downward); a move straight right reads +0.0.
    double degrees = std::isfinite(d) ? std::atan2(-dy, dx) / kDegree + 0.0 : 0.0;
    char angle[32];
    std::snprintf(angle, sizeof angle, "%+.1f", degrees);
    return getStringResManager()->getFormatMsg(kOffsetText, workspaceLength(d / workspaceFactor(window)),
                                               PString(angle));
}

void DesignWinPathWorkspace::showPositionAndOffset(const PEvent& event, double x, double y, double dx, double dy) {
    DesignWin* window = getPathEventWindow(event);
    PString text = offsetText(window, dx, dy);
    // y goes in negated so that the readout grows upward, while offsetText turns dy round itself
    // and gets it unchanged.
    text += positionText(window, x, -y);
    statusln(text.c_str(), kReadoutLine);
}

void DesignWinPathWorkspace::showPosition(const PEvent& event, double x, double y) {
    DesignWin* window = getPathEventWindow(event);
    statusln(positionText(window, x, -y).c_str(), kReadoutLine);
}
