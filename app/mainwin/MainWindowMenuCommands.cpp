// The rows of the main window's image, window and help command families and
// their commands: the backdrop picture of the active design window, the
// arrangement of the design windows and their views, the help documents and
// the hosted drawing's own menu.
#include "corrith/corrith.h"
#include "designwin/DesignWin.h"
#include "fosmere/PBackdrop.h"
#include "kestrow/PEvent.h"
#include "mainwin/IMainApp.h"
#include "mainwin/MainCommandTable.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/UnifiedWindow.h"

namespace {

// These ids must equal the ids of the matching rows in kImageRows, because the toggles set the
// check mark on the item whose command they carry out.
constexpr int kImageShowItem = 243, kImageLightenItem = 244, kImageReduceItem = 438;
// Stitch Select and Select, which the list commands make current first.
constexpr int kWindowStitchSelect = 160, kWindowSelect = 156;
constexpr int kHelpDiagnostics = 285;

// Does nothing for a null window or one without an HWND, so callers can pass getActiveDesignWin()
// untested. RDW_ALLCHILDREN carries the repaint into the child windows, which an invalidation of
// the parent alone need not reach.
void imageRepaint(DesignWin* window) {
    if (window && window->getHWND())
        RedrawWindow(window->getHWND(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// The backdrop of the active window while it holds a picture; else null.
PBackdrop* loadedBackdrop(MainWindow& m) {
    // Folds three cases into one null result: no active window, a window without a backdrop, and a
    // backdrop with no picture loaded. The toggles below therefore test a single pointer.
    DesignWin* window = m.getActiveDesignWin();
    PBackdrop* backdrop = window ? window->getBackdrop() : nullptr;
    return backdrop && backdrop->isLoaded() ? backdrop : nullptr;
}

int imageLoad(MainWindow& m, PEvent&) {
    m.loadImage();
    return 1;
}
int imageAcquire(MainWindow& m, PEvent&) { return m.acquireImage(); }
int imageNoEffect(MainWindow&, PEvent&) { return 1; }
int imageShow(MainWindow& m, PEvent&) { return m.toggleImageShown(); }
int imageLighten(MainWindow& m, PEvent&) { return m.toggleImageLight(); }
int imageReduce(MainWindow& m, PEvent&) { return m.toggleColorReduction(); }

// A row gives the first and last command id it serves, what must be there for it to run, its
// handler and how the command leaves. A single command repeats its id, as in {240, 240}.
constexpr MainCommandRow kImageRows[] = {
    {240, 240, CommandNeed::Outline, imageLoad, CommandExit::Cleared},
    {241, 241, CommandNeed::WritableOutline, imageAcquire, CommandExit::Cleared},
    {242, 242, CommandNeed::Nothing, imageNoEffect, CommandExit::Cleared},
    {243, 243, CommandNeed::Window, imageShow, CommandExit::Cleared},
    {244, 244, CommandNeed::Window, imageLighten, CommandExit::Cleared},
    {245, 245, CommandNeed::Nothing, imageNoEffect, CommandExit::Cleared},
    {438, 438, CommandNeed::Window, imageReduce, CommandExit::Cleared},
};

int windowCascade(MainWindow& m, PEvent&) { return m.cascadeDesigns(); }
int windowTile(MainWindow& m, PEvent&) { return m.tileDesigns(); }
int windowArrange(MainWindow& m, PEvent&) { return m.arrangeDesignIcons(); }
int windowRefresh(MainWindow& m, PEvent&) { return m.refreshActiveDesign(); }
int windowCloseAll(MainWindow& m, PEvent&) {
    m.closeAllDesigns();
    return 1;
}
int window3DView(MainWindow& m, PEvent&) {
    m.show3DViewWithOptions();
    return 1;
}
int windowGlobalView(MainWindow& m, PEvent&) { return m.showGlobalView(); }
int windowStitchList(MainWindow& m, PEvent& e) { return m.showStitchList(e); }
// The segment and element lists share showSequenceList and differ only in the tab number, 0 here
// and 1 for elements.
int windowSegmentList(MainWindow& m, PEvent& e) { return m.showSequenceList(e, 0); }
int windowElementList(MainWindow& m, PEvent& e) { return m.showSequenceList(e, 1); }

constexpr MainCommandRow kWindowRows[] = {
    {267, 267, CommandNeed::Nothing, windowCascade, CommandExit::Cleared},
    {268, 268, CommandNeed::Nothing, windowTile, CommandExit::Cleared},
    {269, 269, CommandNeed::Nothing, windowArrange, CommandExit::Cleared},
    {270, 270, CommandNeed::Window, windowRefresh, CommandExit::Cleared},
    {271, 271, CommandNeed::Nothing, windowCloseAll, CommandExit::Cleared},
    {272, 272, CommandNeed::Window, window3DView, CommandExit::Cleared},
    {273, 273, CommandNeed::Window, windowGlobalView, CommandExit::Cleared},
    {274, 274, CommandNeed::Stitch, windowStitchList, CommandExit::Section0},
    {275, 275, CommandNeed::Outline, windowSegmentList, CommandExit::Section0},
    {276, 276, CommandNeed::Outline, windowElementList, CommandExit::Section0},
};

int helpNoEffect(MainWindow&, PEvent&) { return 1; }
// Serves several rows, so it takes the id from the low word of wParam; in a WM_COMMAND message the
// high word holds the notification code and has to be cut off.
int helpMenuRow(MainWindow& m, PEvent& e) { return m.helpMenuCommand(LOWORD(e.getWParam())); }
int corelMenu(MainWindow& m, PEvent& e) {
    m.onCorelMenuCommand(LOWORD(e.getWParam()));
    return 1;
}
// When canOpenDesignWindow refuses, no design is made, yet the command still counts as handled and
// returns 1.
int corelPlainNew(MainWindow& m, PEvent&) {
    if (m.canOpenDesignWindow(1)) m.newDesign(0);
    return 1;
}

// Ranges are inclusive: {278, 280} sends 278, 279 and 280 to helpMenuRow, which tells them apart
// by the event's id. Ids between the rows, such as 281, are not served here.
constexpr MainCommandRow kHelpRows[] = {
    {277, 277, CommandNeed::Nothing, helpNoEffect, CommandExit::Cleared},
    {278, 280, CommandNeed::Nothing, helpMenuRow, CommandExit::Cleared},
    {282, 285, CommandNeed::Nothing, helpMenuRow, CommandExit::Cleared},
    {288, 288, CommandNeed::Nothing, helpMenuRow, CommandExit::Cleared},
    {458, 458, CommandNeed::Nothing, helpMenuRow, CommandExit::Cleared},
    // The hosted drawing's own menu, and the tool bar's plain New.
    {289, 292, CommandNeed::Nothing, corelMenu, CommandExit::Cleared},
    {294, 294, CommandNeed::Nothing, corelPlainNew, CommandExit::Cleared},
};

}  // namespace

// The spans point into constexpr arrays with static storage, so they stay valid for the whole run
// and the caller has nothing to free.
std::span<const MainCommandRow> imageCommandRows() { return kImageRows; }
std::span<const MainCommandRow> windowCommandRows() { return kWindowRows; }
std::span<const MainCommandRow> helpCommandRows() { return kHelpRows; }

// Uses the active window without a null test and so relies on a design window being open; its row,
// 241, asks for CommandNeed::WritableOutline.
int MainWindow::acquireImage() {
    DesignWin* window = getActiveDesignWin();
    window->acquireBackdropImage();
    // A new picture shows whole, not lightened and in all its colours.
    for (int item : {kImageShowItem, kImageLightenItem, kImageReduceItem}) menu_.unCheck(item);
    return 1;
}

int MainWindow::toggleImageShown() {
    PBackdrop* backdrop = loadedBackdrop(*this);
    if (!backdrop) return 1;
    // The check means hidden.
    if (backdrop->isVisible()) {
        backdrop->setVisible(0);
        menu_.check(kImageShowItem);
    } else {
        backdrop->setVisible(1);
        menu_.unCheck(kImageShowItem);
    }
    imageRepaint(getActiveDesignWin());
    return 1;
}

// Here the check follows the state directly, lightened means checked, whereas the check of item
// 243 is the reverse of visible. Without a loaded picture neither the state nor the check changes.
int MainWindow::toggleImageLight() {
    PBackdrop* backdrop = loadedBackdrop(*this);
    if (!backdrop) return 1;
    if (backdrop->isLight()) {
        backdrop->setLight(0);
        menu_.unCheck(kImageLightenItem);
    } else {
        backdrop->setLight(1);
        menu_.check(kImageLightenItem);
    }
    imageRepaint(getActiveDesignWin());
    return 1;
}

int MainWindow::toggleColorReduction() {
    PBackdrop* backdrop = loadedBackdrop(*this);
    if (!backdrop) return 1;
    // Built after the null test and alive until the method returns, so it spans both the colour
    // change and the repaint request.
    PWaitCursor wait(this);
    if (backdrop->isOptimized()) {
        backdrop->setOptimized(0);
        menu_.unCheck(kImageReduceItem);
    } else {
        backdrop->setOptimized(1);
        menu_.check(kImageReduceItem);
    }
    imageRepaint(getActiveDesignWin());
    return 1;
}

int MainWindow::cascadeDesigns() {
    cascadeChildren();
    return 1;
}

int MainWindow::tileDesigns() {
    tileChildren();
    return 1;
}

int MainWindow::arrangeDesignIcons() {
    // The design windows are never shown as icons inside the frame: a
    // minimised one leaves the workspace, so there is nothing to line up.
    return 1;
}

int MainWindow::refreshActiveDesign() {
    // Changes no state of the backdrop; it borrows the image repaint because that redraws the
    // whole window with its children.
    imageRepaint(getActiveDesignWin());
    return 1;
}

int MainWindow::showGlobalView() {
    // dynamic_cast gives null both for no active window and for a window of another kind, so
    // either case is a quiet no-op that returns 1.
    if (auto* unified = dynamic_cast<UnifiedWindow*>(getActiveDesignWin())) unified->showGlobalView();
    return 1;
}

int MainWindow::showStitchList(PEvent& e) {
    // The command goes to the window the event names, and to the main window itself when it names
    // none.
    PWindowObject* target = e.getWindow();
    (target ? target : this)->sendCommandEvent(kWindowStitchSelect);
    return 1;
}

int MainWindow::showSequenceList(PEvent& e, int tab) {
    auto* outline = dynamic_cast<DozWin*>(getActiveDesignWin());
    // This test comes before the Select command, so without an outline window the current tool
    // stays as it was.
    if (!outline) return handled();
    PWindowObject* target = e.getWindow();
    (target ? target : this)->sendCommandEvent(kWindowSelect);
    // Docked only after Select has been sent; the tab passes through unchanged, 0 from the segment
    // row and 1 from the element row.
    outline->dockSequenceView(tab);
    return 1;
}

int MainWindow::helpMenuCommand(int id) {
    auto* main = dynamic_cast<IMainApp*>(getApp());
    if (!main) return 1;
    // Only 285 goes to showDiagnostics. Any other id is handed on as it is, so 278 becomes
    // helpCommand(278, this).
    if (id == kHelpDiagnostics)
        main->showDiagnostics(this);
    else
        main->helpCommand(id, this);
    return 1;
}
