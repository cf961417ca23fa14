/*
 * Spreads one list of settings over all pages of a tabbed dialog. The format clipboard and a
 * hot-style message are two sources that meet in bringIn(), which chooses between loadSettings()
 * and applySettings() by whether the page has been set up. create() makes the pages allow help
 * before the modal run, and init() moves and renames that help button so that showHelp() serves as
 * Paste.
 */
#include "stitchsettings/PStylePropertyDialog.h"
#include "corvane/PHotTable.h"
#include "stitchsettings/PSPage.h"
#include "stitchsettings/SettingsSheetSeams.h"
#include "tamsic/PFStyle.h"
#include "win32/propsheet.h"

PStylePropertyDialog::PStylePropertyDialog(PWindowObject* parent, const PString& caption)
    : PPropertyDlg(parent, caption) {}

int PStylePropertyDialog::create() {
    for (int i = 0; i < getNumPages(); ++i) getPage(i)->allowHelp();
    return PPropertyDlg::create();
}

void PStylePropertyDialog::init() {
    PPropertyDlg::init();
    HWND dlg = getHWND();
    HWND ok = GetDlgItem(dlg, IDOK), cancel = GetDlgItem(dlg, IDCANCEL), help = GetDlgItem(dlg, IDHELP);
    if (!ok || !cancel || !help) return;
    auto rectOf = [&](HWND h) {
        RECT r{};
        GetWindowRect(h, &r);
        POINT tl{r.left, r.top}, br{r.right, r.bottom};
        ScreenToClient(dlg, &tl);
        ScreenToClient(dlg, &br);
        return RECT{tl.x, tl.y, br.x, br.y};
    };
    RECT okR = rectOf(ok), cancelR = rectOf(cancel), helpR = rectOf(help), client{};
    GetClientRect(dlg, &client);
    if (okR.left >= helpR.left) return;
    constexpr UINT kMoveOnly = SWP_NOSIZE | SWP_NOZORDER;
    // The three rectangles were read before the first move, so OK can take Cancel's old place and
    // Cancel the help button's. The help button keeps its right margin on the left side: in a
    // client area 300 wide with its right edge at 290, it goes to x = 10.
    SetWindowPos(ok, nullptr, cancelR.left, cancelR.top, 0, 0, kMoveOnly);
    SetWindowPos(cancel, nullptr, helpR.left, helpR.top, 0, 0, kMoveOnly);
    SetWindowPos(help, nullptr, client.left + (client.right - helpR.right), okR.top, 0, 0, kMoveOnly);
    SetWindowText(help, "Paste");
}

void PStylePropertyDialog::bringIn(const PList<PSetting*>& settings) {
    for (int i = 0; i < getNumPages(); ++i) {
        auto* page = dynamic_cast<PSPage*>(getPage(i));
        if (!page) continue;
        if (page->isSetup())
            page->loadSettings(settings);
        else
            page->applySettings(settings);
    }
}

void PStylePropertyDialog::showHelp() {
    auto& source = settingsSheetSeams().formatClipboardBag;
    if (!source) return;
    PSetBag bag = source();
    if (bag.length() == 0) return;
    bringIn(bag.getSettings());
}

int PStylePropertyDialog::processEvent(PEvent& e) {
    // A message carrying a null style is not consumed here and goes on to the base class.
    if (e.getMessage() == PHotStyleEvent::kMessage)
        if (PFStyle* style = reinterpret_cast<PFStyle*>(e.getLParam())) {
            bringIn(style->getSettings());
            e.setResult(1);
            return 1;
        }
    return PPropertyDlg::processEvent(e);
}
