/*
 * Lists the main window's existing tool bars with a check on each visible one, and on OK shows or
 * hides them to match. The constructor registers the dialog template, OnInitDialog fills the list
 * and the name-to-bar map, the two check buttons alter only the checks, and OnOK is where the bars
 * change. Because the list sorts its rows, the map keyed by the shown name is the link from a row
 * back to its bar, so the names have to be distinct.
 */
#include "mainwin/ToolbarDlg.h"
#include "corvane/PDockableToolBar.h"
#include "kestrow/PDockFrame.h"
#include "kestrow/PDockable.h"
#include "kestrow/PStringResManager.h"
#include "mainwin/MainWindow.h"
#include "mfc/CDataExchange.h"
#include "win32/controls.h"
#include "win32/dialog.h"
#include "win32/listbox.h"

namespace {
constexpr DialogItem kToolbarItems[] = {
    {WC_LISTBOX, ToolbarDlg::kBarList, "",
     WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_SORT | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS |
         LBS_EXTENDEDSEL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
     7, 7, 187, 104},
    {WC_BUTTON, IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 222, 7, 70, 14},
    {WC_BUTTON, IDCANCEL, "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 222, 27, 70, 14},
    {WC_BUTTON, ToolbarDlg::kCheckAll, "Check All", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 222, 77, 70, 14},
    {WC_BUTTON, ToolbarDlg::kUncheckAll, "Uncheck All", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 222, 97, 70, 14},
};
constexpr DialogTemplate kToolbarTemplate{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                          "Toolbars",
                                          "MS Sans Serif",
                                          8,
                                          0,
                                          0,
                                          299,
                                          118,
                                          kToolbarItems,
                                          static_cast<int>(sizeof kToolbarItems / sizeof kToolbarItems[0])};

// The bars in the order they are listed: the main window's slot and the
// string of the name shown.
struct ListedBar {
    int slot;
    int name;
};
constexpr ListedBar kBars[] = {
    {0, 2},    {4, 1175}, {7, 3589}, {8, 3757},  {2, 3789},  {6, 2723},  {3, 3},
    {5, 1196}, {1, 2246}, {9, 6},    {10, 3790}, {11, 1827}, {12, 3792}, {13, 3802},
};
// The Chenille bar's check is its own window's visibility.
constexpr int kChenilleSlot = 4;
}  // namespace

ToolbarDlg::ToolbarDlg(MainWindow* main)
    : CDialog(static_cast<UINT>(IDD), main ? CWnd::FromHandle(main->getHWND()) : nullptr), main_(main) {
    platform::resources::ensureDialogTemplate(MAKEINTRESOURCE(IDD), kToolbarTemplate);
}

void ToolbarDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kBarList, list_);
}

BOOL ToolbarDlg::OnInitDialog() {
    // The base call runs DoDataExchange, which attaches list_ to its control; the list cannot be
    // used before it.
    CDialog::OnInitDialog();
    list_.ResetContent();
    names_.clear();
    for (const ListedBar& b : kBars) {
        PDockable* bar = main_ ? main_->getToolBarAt(b.slot) : nullptr;
        if (!bar) continue;
        const PString name = getStringResManager()->get(b.name);
        const int index = list_.AddString(name.c_str());
        names_[name.str()] = bar;
        // A negative index means the string was not added, so there is no row to check.
        if (index < 0) continue;
        const bool shown =
            b.slot == kChenilleSlot ? (GetWindowLong(bar->getHWND(), GWL_STYLE) & WS_VISIBLE) != 0 : isBarShown(bar);
        // The index is the row's sorted position and holds only until the next insertion, so the
        // check is set at once.
        list_.SetCheck(index, shown ? 1 : 0);
    }
    return TRUE;
}

BOOL ToolbarDlg::OnCommand(WPARAM wp, LPARAM lp) {
    const int id = LOWORD(wp);
    if (id == kCheckAll || id == kUncheckAll) {
        for (int i = 0; i < list_.GetCount(); ++i) list_.SetCheck(i, id == kCheckAll ? 1 : 0);
        return TRUE;
    }
    return CDialog::OnCommand(wp, lp);
}

void ToolbarDlg::OnOK() {
    // Rows are matched by their text, since a sorted row number says nothing about the slot. A bar
    // already in the wanted state is set to it again.
    for (int i = 0; i < list_.GetCount(); ++i) {
        CString text;
        list_.GetText(i, text);
        auto it = names_.find(text.GetString());
        if (it != names_.end()) showBar(it->second, list_.GetCheck(i) != 0);
    }
    CDialog::OnOK();
}

bool ToolbarDlg::isBarShown(PDockable* bar) {
    // A bar whose window does not exist counts as hidden, and showBar likewise leaves it alone.
    if (!bar || !bar->getHWND()) return false;
    if (!bar->isDocked()) {
        PDFloatingFrame* frame = bar->getFloatingFrame();
        return frame && frame->isVisible();
    }
    return ::GetParent(bar->getHWND()) != nullptr && !bar->isDockableHidden();
}

void ToolbarDlg::showBar(PDockable* bar, bool show) {
    if (!bar || !bar->getHWND()) return;
    if (!bar->isDocked()) {
        // A floating bar takes no room in a port, so only its frame window changes and no layout
        // follows.
        PDFloatingFrame* frame = bar->getFloatingFrame();
        if (frame && frame->getHWND()) ::ShowWindow(frame->getHWND(), show ? SW_SHOW : SW_HIDE);
        return;
    }
    auto* dockFrame = dynamic_cast<PDockFrame*>(bar->getParent());
    if (!dockFrame) return;
    // Laid out again, the port's room in the frame follows the bars it
    // shows.
    PDockPort& port = dockFrame->getDockPort(bar->getDockState().side);
    if (show)
        bar->showDockable();
    else
        bar->hideDockable();
    // This comes after the bar's state has changed, so that the layout works from the new set of
    // shown bars.
    port.resize();
}
