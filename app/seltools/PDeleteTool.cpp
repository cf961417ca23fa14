/*
 * Turns a left release over a deletable thing into a pending delete command, and shows by the
 * cursor whether there is one. Both processEvent overrides filter the message, resolve the window
 * from the event window's parent, hit-test at the pointer and, on a release, fill pendingCommand_
 * and set done to 1. The caller then collects the command through makeCommand. The stitch tool
 * also keeps an XOR marker whose position is shared by the whole process, not held per tool or
 * window.
 */
#include "seltools/PDeleteTool.h"
#include "core/platform.h"
#include "corvane/PCommandSessionFactory.h"
#include "corvane/Seg2CommandId.h"
#include "corvane/Seg2CommandSession.h"
#include "corvane/Seg2PickInput.h"
#include "designwin/ActiveToolApp.h"
#include "designwin/DesWinGC.h"
#include "designwin/POleWin.h"
#include "designwin/PchWin.h"
#include "designwin/WindowKind.h"
#include "editcmds/DeleteCmds.h"
#include "fosmere/PSelection.h"
#include "kestrow/PEvent.h"
#include "kestrow/PInputEvent.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/DozWinTool.h"
#include "outlinewin/UnifiedWindow.h"
#include "seltools/PDeleteOutlineTool.h"
#include "seltools/PDeleteStitchTool.h"
#include "yarrick/PStcDesign.h"
#include <cmath>
#include <memory>

namespace {
constexpr UINT kDeleteMoved = 0x601, kDeleteLeftUp = 0x603;
constexpr double kDeleteStitchTolerance = 5.0;
// Stands in both coordinates for "no marker", so a node at exactly (-32768, -32768) would get
// none.
constexpr short kNoMarker = -32768;

struct DeleteMarkerState {
    PCoord<short> at{kNoMarker, kNoMarker};
};
PCoord<short>& marker() { return platform::processState<DeleteMarkerState>().at; }

// Sizes are given in device pixels and scaled by pixel, the logical length of one of them, so the
// marker looks the same at every zoom. With pixel = 2 the circle has a radius of 10 logical units.
void drawDeleteMarkerAt(GDevice& d, const PCoord<short>& at, int style, double pixel) {
    const DPoint c(at.x, at.y);
    if (style == 0) {
        // A circle of radius 5 pixels as a closed polyline.
        const double r = 5 * pixel;
        d.moveTo(c.x + r, c.y);
        // Starts at angle 0 and advances 15 degrees a step; step 24 comes back to the start and
        // closes the circle.
        for (int k = 1; k <= 24; ++k) {
            const double a = k * 6.283185308 / 24;
            d.lineTo(c.x + r * std::cos(a), c.y + r * std::sin(a));
        }
    } else {
        const double s = 7 * pixel;
        d.polygon({DPoint(c.x, c.y - s), DPoint(c.x - s / 2, c.y + 0.866 * s), DPoint(c.x + s / 2, c.y + 0.866 * s)},
                  GColor(255, 255, 255));
    }
}
}  // namespace

PDeleteTool::PDeleteTool() : deleteCursor_("DELETECURSOR") {}
// Frees a command that was built but never collected.
PDeleteTool::~PDeleteTool() { delete pendingCommand_; }

// Clears the member as it hands the command over, so neither the destructor nor the next event
// deletes what the caller now owns. A second call answers null.
PCommand* PDeleteTool::makeCommand(PEvent&) {
    PCommand* c = pendingCommand_;
    pendingCommand_ = nullptr;
    return c;
}

int PDeleteTool::processEvent(PEvent&, int& done) {
    done = 0;
    return 0;
}

int PDeleteTool::beforeActivation() {
    PWindowObject* child = getActiveDesignChild();
    if (!child) return 0;
    auto* design = dynamic_cast<IDesignWin*>(child);
    if (!design || !isOutlineWindow(design)) return 1;
    auto* outline = dynamic_cast<DozWin*>(child);
    // An outline window that is not a DozWin answers 0 as well.
    if (!outline) return 0;
    outline->redrawSelectionBox(1);
    return 1;
}

int PDeleteOutlineTool::processEvent(PEvent& e, int& done) {
    done = 0;
    const UINT msg = e.getMessage();
    if (msg != kDeleteMoved && msg != kDeleteLeftUp) return 0;
    PWindowObject* w = e.getWindow();
    auto* window = w ? dynamic_cast<DesignWin*>(w->getParent()) : nullptr;
    if (!window) return 0;
    const DPoint at = eventPoint(e);
    if (window->getWindowType() != 1) {
        PCursor(MAKEINTRESOURCE(32648)).set(window);
        return 0;
    }
    auto* outline = dynamic_cast<DozWin*>(window);
    if (!outline) return 0;
    DesWinGC gc(window);
    // The selection decides the branch: while there is one, embedded objects are not tested, even
    // when the pointer misses every pickable part.
    if (PSelection* selection = outline->getSelection(0)) {
        PKeyboardEvent keys(e);
        Seg2PickInput input(0, 1, 0, at, gc.lengthDeviceToLogical(1.0), keys.isShiftKeyDown(), keys.isControlKeyDown(),
                            outline->getBeadDisplay());
        PCommandSessionFactory factory;
        std::unique_ptr<Seg2CommandSession> session(factory.createCommandSession(input, selection));
        if (session) {
            // An older command is dropped on moves as well as releases, so the check of
            // pendingCommand_ below sees only what this event produced.
            delete pendingCommand_;
            pendingCommand_ = nullptr;
            deleteCursor_.set(outline);
            if (msg == kDeleteLeftUp) {
                void* second = nullptr;
                session->createCommand(*outline, Seg2CommandId::Delete, pendingCommand_, second);
                // createCommand can return a second command, which this tool has no use for; it is
                // deleted here because nobody else gets the pointer.
                delete static_cast<PCommand*>(second);
            }
            // A release whose session yields no command leaves done at 0, and the tool goes on as
            // after a move.
            if (pendingCommand_) {
                done = 1;
                return 1;
            }
            return 0;
        }
    } else if (auto* canvas = dynamic_cast<POleWin*>(outline->getCanvas())) {
        if (canvas->siteAtPoint(at, 1, 1)) {
            deleteCursor_.set(outline);
            if (msg == kDeleteLeftUp) {
                delete pendingCommand_;
                pendingCommand_ = new PDeleteOleObjectCmd(outline);
                done = 1;
                return 1;
            }
            return 0;
        }
    }
    if (msg == kDeleteMoved) PCursor(IDC_ARROW).set(outline);
    return 0;
}

int PDeleteStitchTool::processEvent(PEvent& e, int& done) {
    done = 0;
    const UINT msg = e.getMessage();
    if (msg != kDeleteMoved && msg != kDeleteLeftUp) return 0;
    PWindowObject* w = e.getWindow();
    auto* window = w ? dynamic_cast<PchWin*>(w->getParent()) : nullptr;
    if (!window) return 0;
    const DPoint at = eventPoint(e);
    auto* outlineLayer = dynamic_cast<DozWin*>(window);
    // The busy check applies only when the window is also a DozWin; a plain stitch window skips
    // it.
    if (outlineLayer && outlineLayer->isCommandBusy()) {
        PCursor(MAKEINTRESOURCE(32648)).set(window);
        return 0;
    }
    DesWinGC gc(window);
    PStcNode* node = window->hitStitch(at, kDeleteStitchTolerance);
    if (node) {
        deleteCursor_.set(window);
        drawNodeMarker(gc, node, 0);
        if (msg == kDeleteLeftUp) {
            auto* unified = dynamic_cast<UnifiedWindow*>(window);
            if (!unified) return 0;
            delete pendingCommand_;
            pendingCommand_ = new PDeleteStcPointCmd(unified, node);
            // Clears only the remembered position and draws nothing, so the next marker is drawn
            // without first XORing the old place.
            forgetMarker();
            done = 1;
            return 1;
        }
    } else if (msg == kDeleteMoved) {
        PCursor(IDC_ARROW).set(window);
    }
    return 0;
}

int PDeleteStitchTool::drawNodeMarker(GDevice& device, const PStcNode* node, int style) {
    if (!node) return 0;
    const PCoord<short> next = node->getStitch().getPoint();
    PCoord<short>& at = marker();
    if (next == at) return 1;
    const double pixel = device.lengthDeviceToLogical(1);
    device.setXOR(1);
    device.setPen(GPen(GColor(255, 255, 255), 0, 0));
    // Drawing the same shape twice in XOR mode restores the pixels, so this erases the old marker.
    // It uses the style of the current call, so successive calls must pass the same style.
    if (!(at == PCoord<short>(kNoMarker, kNoMarker))) drawDeleteMarkerAt(device, at, style, pixel);
    at = next;
    if (!(at == PCoord<short>(kNoMarker, kNoMarker))) drawDeleteMarkerAt(device, at, style, pixel);
    device.setXOR(0);
    return 0;
}

PCoord<short> PDeleteStitchTool::getMarkerPosition() { return marker(); }
void PDeleteStitchTool::forgetMarker() { marker() = PCoord<short>(kNoMarker, kNoMarker); }
