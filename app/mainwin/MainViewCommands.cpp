// The rows of the main window's view command family and their commands: the
// display toggles (most set the design window's ribbon toggle, whose
// handler changes the flag and repaints), zoom tools, view by colour, the
// grid, guidelines and the hoop.
#include "corrith/corrith.h"
#include "designwin/DesignWin.h"
#include "designwin/DesignWinRibbon.h"
#include "designwin/DrawRibbon.h"
#include "dialogs/AppMessageBox.h"
#include "files/CCustomFileDialog.h"
#include "fosmere/PBackdrop.h"
#include "fosmere/PDesign.h"
#include "kestrow/PCButton.h"
#include "kestrow/PEvent.h"
#include "kestrow/PStringResManager.h"
#include "mainwin/MainCommandTable.h"
#include "mainwin/MainWindow.h"
#include "ostrane/ostrane.h"
#include "outlinewin/DozRibbon.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/UnifiedWindow.h"

namespace {

// Both ids are also command numbers in kViewRows, for viewSnap and viewHideHoop. The handlers use
// them to tick or untick the matching menu items, so an id changed here must change in the table
// too.
constexpr int kViewSnapItem = 200, kViewHideHoopItem = 205;
constexpr int kViewSnapText = 2217, kViewRemoveGuidesQuestion = 3994;
constexpr int kViewHoopFilterText = 518, kViewAllFilesText = 716;
constexpr int kViewSequinBarSlot = 7, kViewViewsBarSlot = 3;

// The active design window as an outline window that is not read-only.
DozWin* viewWritableOutline(MainWindow& m) {
    // A null active window passes through the cast as null, so with no design window open the
    // result is null and isReadOnly is not called.
    DesignWin* window = m.getActiveDesignWin();
    auto* outline = dynamic_cast<DozWin*>(window);
    return outline && !window->isReadOnly() ? outline : nullptr;
}

// Accepts null and a window whose handle does not exist yet, and then does nothing.
// RDW_ALLCHILDREN carries the repaint to nested child windows; the painting itself comes later,
// with the next WM_PAINT, because no immediate update is asked for.
void viewRepaint(DesignWin* window) {
    if (window && window->getHWND())
        RedrawWindow(window->getHWND(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// The table holds plain function pointers taking a window and an event, so each member function
// needs a small adapter like this one. Most ignore the event; the two tool bar button handlers
// read the command number from it.
int viewTrims(MainWindow& m, PEvent&) { return m.toggleShowTrims(); }
int viewDots(MainWindow& m, PEvent&) { return m.toggleShowDots(); }
int viewBeads(MainWindow& m, PEvent&) { return m.toggleShowBeads(); }
int viewOutlines(MainWindow& m, PEvent&) { return m.toggleShowOutlines(); }
int viewActiveGroup(MainWindow& m, PEvent&) { return m.toggleShowActiveGroup(); }
int viewRepeats(MainWindow& m, PEvent&) { return m.toggleShowRepeats(); }
int viewStitches(MainWindow& m, PEvent&) { return m.toggleShowStitches(); }
int view3DStitches(MainWindow& m, PEvent&) { return m.toggleShow3DStitches(); }
int viewExceptions(MainWindow& m, PEvent&) { return m.toggleStitchExceptions(); }
int viewLaserBoxes(MainWindow& m, PEvent&) { return m.toggleShowLaserBoxes(); }
// The low word of wParam is the command number of the pressed button, and it tells
// selectToolBarButton which button of the bar in this slot to select.
int viewSequinButton(MainWindow& m, PEvent& e) {
    MainWindow::selectToolBarButton(LOWORD(e.getWParam()), m.getToolBarAt(kViewSequinBarSlot));
    return 1;
}
// One handler serves commands 190 to 195, so the number must come from the event: command 192, for
// example, arrives here as LOWORD(wParam) == 192.
int viewZoomButton(MainWindow& m, PEvent& e) {
    MainWindow::selectToolBarButton(LOWORD(e.getWParam()), m.getToolBarAt(kViewViewsBarSlot));
    return 1;
}
int viewByColor(MainWindow& m, PEvent&) { return m.viewByColor(); }
int viewDrawRibbon(MainWindow& m, PEvent&) { return m.toggleDrawRibbon(); }
int viewFilter(MainWindow& m, PEvent&) { return m.showSegmentFilter(); }
int viewGrid(MainWindow& m, PEvent&) { return m.toggleShowGrid(); }
int viewSnap(MainWindow& m, PEvent&) { return m.toggleSnapToGrid(); }
int viewGridSettings(MainWindow& m, PEvent&) { return m.showGridSettings(); }
int viewGuides(MainWindow& m, PEvent&) { return m.removeAllGuidelines(); }
int viewLoadHoop(MainWindow& m, PEvent&) { return m.loadHoop(); }
int viewRemoveHoop(MainWindow& m, PEvent&) { return m.removeHoop(); }
int viewHideHoop(MainWindow& m, PEvent&) { return m.toggleHoopHidden(); }
int viewRotateHoop(MainWindow& m, PEvent&) { return m.rotateHoop(); }
int viewAutoHoop(MainWindow& m, PEvent&) { return m.autoHoop(); }
int viewAutoHoopLarger(MainWindow& m, PEvent&) { return m.autoHoopStep(1); }
int viewAutoHoopSmaller(MainWindow& m, PEvent&) { return m.autoHoopStep(0); }

// Each row gives the first and last command number it covers, what the command needs, its handler
// and how it exits. Several handlers use the active window without testing it for null, so the
// need in their row must not be loosened to Nothing unless the handler gains its own test.
constexpr MainCommandRow kViewRows[] = {
    {180, 180, CommandNeed::Window, viewTrims, CommandExit::Cleared},
    {181, 181, CommandNeed::Outline, viewDots, CommandExit::Cleared},
    {182, 182, CommandNeed::WritableOutline, viewBeads, CommandExit::Cleared},
    {183, 183, CommandNeed::WritableOutline, viewOutlines, CommandExit::Section0},
    {184, 184, CommandNeed::Nothing, viewActiveGroup, CommandExit::Direct},
    {185, 185, CommandNeed::Nothing, viewStitches, CommandExit::Direct},
    {186, 186, CommandNeed::Window, view3DStitches, CommandExit::Cleared},
    {187, 187, CommandNeed::Window, viewExceptions, CommandExit::Section0},
    {188, 188, CommandNeed::WritableOutline, viewLaserBoxes, CommandExit::Cleared},
    {189, 189, CommandNeed::Nothing, viewSequinButton, CommandExit::Cleared},
    {190, 195, CommandNeed::Nothing, viewZoomButton, CommandExit::Cleared},
    {196, 196, CommandNeed::Nothing, viewByColor, CommandExit::Direct},
    {197, 197, CommandNeed::Window, viewDrawRibbon, CommandExit::Cleared},
    {198, 198, CommandNeed::Outline, viewFilter, CommandExit::Cleared},
    {199, 199, CommandNeed::Window, viewGrid, CommandExit::Cleared},
    {200, 200, CommandNeed::Window, viewSnap, CommandExit::Cleared},
    {201, 201, CommandNeed::Window, viewGridSettings, CommandExit::Cleared},
    {202, 202, CommandNeed::Window, viewGuides, CommandExit::Section0},
    {203, 203, CommandNeed::Window, viewLoadHoop, CommandExit::Cleared},
    {204, 204, CommandNeed::Window, viewRemoveHoop, CommandExit::Cleared},
    {205, 205, CommandNeed::Window, viewHideHoop, CommandExit::Cleared},
    {206, 206, CommandNeed::Window, viewRotateHoop, CommandExit::Cleared},
    {207, 207, CommandNeed::Unified, viewAutoHoop, CommandExit::Cleared},
    {208, 208, CommandNeed::Unified, viewAutoHoopLarger, CommandExit::Cleared},
    {209, 209, CommandNeed::Unified, viewAutoHoopSmaller, CommandExit::Cleared},
    {449, 449, CommandNeed::WritableOutline, viewRepeats, CommandExit::Section0},
};

}  // namespace

// The span refers to a constant array with static lifetime, so callers may keep it for as long as
// the program runs.
std::span<const MainCommandRow> viewCommandRows() { return kViewRows; }

// Needs an active design window, since the pointer is used untested. The new state is the opposite
// of the window's flag: with trims on, the check is set to 0. Without a ribbon nothing changes,
// yet the command still returns 1.
int MainWindow::toggleShowTrims() {
    DesignWin* window = getActiveDesignWin();
    if (DesignWinRibbon* ribbon = window->getRibbon())
        window->setRibbonCheck(ribbon->getShowTrimsCheck(), !window->isTrimOn());
    return 1;
}

// Only the window's type is tested here, not whether it is read-only, so dots can be switched in a
// read-only outline too. This agrees with the row's need, Outline rather than WritableOutline.
int MainWindow::toggleShowDots() {
    auto* outline = dynamic_cast<DozWin*>(getActiveDesignWin());
    if (DozRibbon* ribbon = outline ? outline->getDozRibbon() : nullptr)
        outline->setRibbonCheck(ribbon->getShowDotsCheck(), !outline->isDotsOn());
    return 1;
}

// The window is tested again here whatever the row asks for, so a call with no outline, or with a
// read-only one, changes nothing and returns 1.
int MainWindow::toggleShowBeads() {
    DozWin* outline = viewWritableOutline(*this);
    if (DozRibbon* ribbon = outline ? outline->getDozRibbon() : nullptr)
        outline->setRibbonCheck(ribbon->getShowBeadsCheck(), !outline->isShowBeadsOn());
    return 1;
}

int MainWindow::toggleShowOutlines() {
    DozWin* outline = viewWritableOutline(*this);
    if (DozRibbon* ribbon = outline ? outline->getDozRibbon() : nullptr)
        outline->setRibbonCheck(ribbon->getShowOutlinesCheck(), !outline->isShowOutlinesOn());
    return 1;
}

int MainWindow::toggleShowRepeats() {
    DozWin* outline = viewWritableOutline(*this);
    if (DozRibbon* ribbon = outline ? outline->getDozRibbon() : nullptr)
        outline->setRibbonCheck(ribbon->getShowRepeatsCheck(), !outline->isShowDesignRepeatsOn());
    return 1;
}

// The row needs Nothing, so this can run with any window or none, and the return value matters: 0
// when no writable outline is active, 1 otherwise, even if the ribbon is absent and nothing was
// switched.
int MainWindow::toggleShowStitches() {
    DozWin* outline = viewWritableOutline(*this);
    if (!outline) {
        // The design window is offered the command.
        clearStatusLine(0);
        return 0;
    }
    if (DozRibbon* ribbon = outline->getDozRibbon())
        outline->setRibbonCheck(ribbon->getShowStitchCheck(), !outline->isShowStitchesOn());
    return 1;
}

int MainWindow::toggleShowActiveGroup() {
    DozWin* outline = viewWritableOutline(*this);
    if (!outline) return 0;
    PDesign* design = outline->getDesign();
    // The group display changes only while handles are shown and the design has at least one
    // segment. Otherwise the flag keeps its value, but the command still returns 1.
    if (outline->areHandlesShown() && design && design->numSegs() > 0) {
        outline->setShowActiveGroup(!outline->isShowActiveGroupOn());
        viewRepaint(outline);
    }
    return 1;
}

int MainWindow::toggleShow3DStitches() {
    DesignWin* window = getActiveDesignWin();
    if (DesignWinRibbon* ribbon = window->getRibbon())
        window->setRibbonCheck(ribbon->getShow3DStitchesCheck(), !window->is3DViewOn());
    return 1;
}

int MainWindow::toggleStitchExceptions() {
    DesignWin* window = getActiveDesignWin();
    // No ribbon check is involved here: the flag is set directly on the window, so the repaint has
    // to be asked for explicitly on the next line.
    window->setStitchExceptionsOn(!window->isStitchExceptionsOn());
    viewRepaint(window);
    return 1;
}

int MainWindow::toggleShowLaserBoxes() {
    DozWin* outline = viewWritableOutline(*this);
    if (DozRibbon* ribbon = outline ? outline->getDozRibbon() : nullptr)
        outline->setRibbonCheck(ribbon->getShowSEITLaserBoxesCheck(), !outline->isShowSEITLaserBoxesOn());
    return 1;
}

// Every link from the window to the strip's check and the next-colour button may be null. They are
// all resolved before anything is changed, so the strip is never opened when the button to play it
// is missing.
int MainWindow::viewByColor() {
    DesignWin* window = getActiveDesignWin();
    DesignWinRibbon* ribbon = window ? window->getRibbon() : nullptr;
    DrawRibbon* player = window ? window->getDrawRibbon() : nullptr;
    PCCheck* strip = ribbon ? ribbon->getShowDrawRibbonCheck() : nullptr;
    PCButton* next = player ? player->getNextColorButton() : nullptr;
    if (!strip || !next) return handled();
    // The player strip shows first; the design then plays forward by one
    // colour.
    if (!window->isDrawRibbonVisible()) window->setRibbonCheck(strip, 1);
    // Activating the button itself runs the player's own next-colour action, so this command holds
    // no stepping logic of its own.
    next->activation();
    return 1;
}

int MainWindow::toggleDrawRibbon() {
    DesignWin* window = getActiveDesignWin();
    if (DesignWinRibbon* ribbon = window->getRibbon())
        window->setRibbonCheck(ribbon->getShowDrawRibbonCheck(), !window->isDrawRibbonVisible());
    return 1;
}

// Works through the ribbon's filter button, and does nothing if the active window is no outline or
// the ribbon or button is absent. A read-only outline is accepted.
int MainWindow::showSegmentFilter() {
    auto* outline = dynamic_cast<DozWin*>(getActiveDesignWin());
    DozRibbon* ribbon = outline ? outline->getDozRibbon() : nullptr;
    if (PCButton* filter = ribbon ? ribbon->getDozFilterButton() : nullptr) filter->activation();
    return 1;
}

int MainWindow::toggleShowGrid() {
    DesignWin* window = getActiveDesignWin();
    if (DesignWinRibbon* ribbon = window->getRibbon())
        window->setRibbonCheck(ribbon->getShowGridCheck(), !window->isGridOn());
    return 1;
}

// Three things move together: the window's snap flag, the tick on the menu item and the text in
// status section 3. A change to one branch needs its counterpart in the other, or they will
// disagree after the next toggle.
int MainWindow::toggleSnapToGrid() {
    DesignWin* window = getActiveDesignWin();
    if (window->isSnapOn()) {
        window->setSnapOn(0, 1);
        menu_.unCheck(kViewSnapItem);
        clearStatusLine(3);
    } else {
        window->setSnapOn(1, 1);
        menu_.check(kViewSnapItem);
        PStringResManager* strings = getStringResManager();
        statusln(strings ? strings->get(kViewSnapText).c_str() : "", 3);
    }
    return 1;
}

int MainWindow::showGridSettings() {
    // The ruler's dialog; the snap item shows what it left.
    DesignWin* window = getActiveDesignWin();
    window->runGridSettingsDialog();
    // The dialog may have changed snapping, so the flag is read after it closes and the tick is
    // set either way, whatever it was before.
    if (window->isSnapOn())
        menu_.check(kViewSnapItem);
    else
        menu_.unCheck(kViewSnapItem);
    return 1;
}

int MainWindow::removeAllGuidelines() {
    DesignWin* window = getActiveDesignWin();
    PStringResManager* strings = getStringResManager();
    const PString question = strings ? strings->get(kViewRemoveGuidesQuestion) : PString();
    // Anything but Yes keeps the guidelines, including a message box that could not be shown,
    // which returns 0. The clearing below therefore runs only on a clear confirmation.
    if (::MessageBox(window->getHWND(), question.c_str(), appTitle().c_str(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return 1;
    window->clearGuides();
    viewRepaint(window);
    return 1;
}

int MainWindow::loadHoop() {
    DesignWin* window = getActiveDesignWin();
    PStringResManager* strings = getStringResManager();
    // The filter texts are read once for the run.
    static const PString dxfText = strings ? strings->get(kViewHoopFilterText) : PString("DXF Files (*.DXF)");
    static const PString allText = strings ? strings->get(kViewAllFilesText) : PString("All Files (*.*)");
    // Display text and file pattern alternate. The array only borrows the characters of the two
    // static strings, which outlive the call.
    const char* const pairs[] = {dxfText.c_str(), "*.dxf", allText.c_str(), "*.*", ""};
    // The dialog is made on first use and kept in the window. The stored folder is applied only at
    // that moment, so a later change to hoopFolder_ does not reach an existing dialog.
    if (!hoopDialog_) {
        hoopDialog_ = std::make_unique<CCustomFileDialog>(TRUE);
        if (!hoopFolder_.isEmpty()) hoopDialog_->setInitialDir(hoopFolder_.c_str());
    }
    hoopDialog_->m_ofn.hwndOwner = getHWND();
    PString path;
    if (hoopDialog_->chooseFileToOpenFromPairs(path, "Load Hoop File", pairs) != 1) return 1;
    // The hide item loses its tick only when the load succeeds; a cancelled dialog or a failed
    // load leaves the menu as it was.
    if (window->loadHoopFrame(path, 0)) menu_.unCheck(kViewHideHoopItem);
    return 1;
}

int MainWindow::removeHoop() {
    DesignWin* window = getActiveDesignWin();
    if (PBackdrop* backdrop = window->getBackdrop(); backdrop && backdrop->getHoop()) {
        // The hoop and its automatic mark are cleared together. A mark left set would let
        // autoHoopStep go on acting on a backdrop that has no hoop.
        backdrop->setHoop(nullptr);
        backdrop->setAutoHooped(0);
        window->markBackdropChanged();
    }
    viewRepaint(window);
    return 1;
}

// The hoop stays in the backdrop and only its shown flag changes. The menu item says "hidden", so
// its tick is the reverse of the flag: shown 0 means ticked.
int MainWindow::toggleHoopHidden() {
    DesignWin* window = getActiveDesignWin();
    PBackdrop* backdrop = window->getBackdrop();
    PHoop* hoop = backdrop ? backdrop->getHoop() : nullptr;
    if (!hoop) return 1;
    if (hoop->shown) {
        hoop->shown = 0;
        menu_.check(kViewHideHoopItem);
    } else {
        hoop->shown = 1;
        menu_.unCheck(kViewHideHoopItem);
    }
    viewRepaint(window);
    return 1;
}

int MainWindow::rotateHoop() {
    DesignWin* window = getActiveDesignWin();
    PBackdrop* backdrop = window->getBackdrop();
    PHoop* hoop = backdrop ? backdrop->getHoop() : nullptr;
    if (!hoop) return 1;
    // A quarter turn about the drawing's centre: its extent's width and
    // height change places.
    DPoint lo, hi;
    hoop->info.getExtents(lo, hi);
    const DPoint centre((lo.x + hi.x) / 2, (lo.y + hi.y) / 2);
    const double halfWidth = (hi.x - lo.x) / 2, halfHeight = (hi.y - lo.y) / 2;
    // Half the height is now applied along x and half the width along y. Extents (0,0) to (100,60)
    // have centre (50,30) and halves 50 and 30, giving (20,-20) to (80,80): 60 wide, 100 high,
    // same centre. A second turn restores the first extents. The circle flag and radius pass
    // through unchanged.
    hoop->info.set(hoop->info.getIsCircle(), hoop->info.getRadius(),
                   DPoint(centre.x - halfHeight, centre.y - halfWidth),
                   DPoint(centre.x + halfHeight, centre.y + halfWidth));
    window->markBackdropChanged();
    viewRepaint(window);
    return 1;
}

int MainWindow::autoHoop() {
    if (auto* unified = dynamic_cast<UnifiedWindow*>(getActiveDesignWin())) unified->autoHoop();
    return 1;
}

// Pass 1 for the next larger hoop and 0 for the next smaller, as the two table handlers do. A
// window that is not unified, or has no backdrop, is left alone.
int MainWindow::autoHoopStep(int larger) {
    auto* unified = dynamic_cast<UnifiedWindow*>(getActiveDesignWin());
    PBackdrop* backdrop = unified ? unified->getBackdrop() : nullptr;
    // Only a hoop chosen automatically has a next one.
    if (backdrop && backdrop->isAutoHooped()) unified->autoHoopStep(larger);
    return 1;
}
