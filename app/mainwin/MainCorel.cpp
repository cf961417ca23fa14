// The main window's part in the drawing exchange: Tools > Ostravel, the
// hosted drawing's own menu, a save in the drawing program coming back, and
// the hosted drawing closing with the design windows.
#include "artwork/CComDoc.h"
#include "besko/PString.h"
#include "corel/inkscape.h"
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "mainwin/MainWindow.h"
#include "mainwin/UserSettingsSheet.h"
#include "mfc/CWnd.h"
#include "outlinewin/DozWin.h"
#include "win32/windows.h"
#include <string>

namespace {
// Tools > Ostravel.
// WM_ACTIVATE's "active" state.
constexpr WPARAM kCorelActivateActive = 1;

PProfileWorkstationContext* corelWorkstation(PAppInterface* app) {
    auto* console = dynamic_cast<IConsoleApp*>(app);
    return console ? console->getWorkstationContext() : nullptr;
}
}  // namespace

int MainWindow::prepareDrawingProgram() {
    auto* console = dynamic_cast<IConsoleApp*>(getApp());
    if (!console) return 0;
    PProfileWorkstationContext* workstation = console->getWorkstationContext();
    const std::string configured = workstation ? workstation->getDrawingProgram().str() : std::string();
    // The drawings lie in the program's private data folder; without one
    // (or with a relative one) no drawing program is offered.
    const PString data = console->getDataFolder();
    const std::string folder = data.isEmpty() ? std::string() : hostPath(data) + "/Drawing";
    return platform::corel::installDesktopDrawingProgram(configured, folder) ? 1 : 0;
}

int MainWindow::showExchangeSettings(int, PProfileWorkstationContext*) {
    return showExchangeSettingsSheet(CWnd::FromHandle(getHWND())) == IDOK ? 1 : 0;
}

void MainWindow::closeIfLinked(PWindowObject* designWindow) {
    MainWinCorel::closeIfLinked(dynamic_cast<DozWin*>(designWindow));
}

void MainWindow::ostravelCommand() {
    const PList<PChildFrame*> children = getMDIChildren();
    if (children.length() != 1) return;
    if (!getHostedDocument() && !openCorelDocument()) return;
    CComDoc* doc = getHostedDocument();
    // The design window activated last, while it is still open.
    DozWin* last = nullptr;
    for (int i = 0; i < children.length(); ++i)
        if (auto* outline = dynamic_cast<DozWin*>(children[i]); outline && outline == getLastOutlineWindow())
            last = outline;
    if (!doc || !linkDesignWindow(last) || exchanging_) return;
    exchanging_ = true;
    doc->sendDesignToCorel([this] { return showExchangeSettings(1, corelWorkstation(getApp())); });
    exchanging_ = false;
    // The sheet's modal loop may have closed the drawing meanwhile.
    doc = getHostedDocument();
    if (!doc) return;
    if (IsWindow(doc->getWindow())) SendMessage(doc->getWindow(), WM_ACTIVATE, kCorelActivateActive, 0);
    doc->resetCorelView();
}

void MainWindow::closeAllDesigns() {
    const PList<PChildFrame*> children = getMDIChildren();
    for (int i = 0; i < children.length(); ++i) {
        PChildFrame* child = children[i];
        // One that is kept (its design unsaved) keeps the rest open too.
        if (!child || !child->closeWindow()) return;
        delete child;
    }
    closeCorelDocument();
    RedrawWindow(getHWND(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

int MainWindow::corelCommand(int id) {
    // A save in the drawing program comes back as this registered command.
    if (static_cast<UINT>(id) == (RegisterWindowMessage("FROMCOREL") & 0xFFFF)) {
        if (CComDoc* doc = getHostedDocument(); doc && doc->getLinkedWindow()) switchToDesign(doc->getLinkedWindow());
        return 1;
    }
    if (routeObjectCommand(static_cast<unsigned>(id))) return 1;
    // Ostravel, Close All and the drawing's own menu are rows of the Tools,
    // Window and Help families.
    return 0;
}
