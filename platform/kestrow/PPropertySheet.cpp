/*
 * Runs a set of dialog pages inside the system's property sheet. create() describes each added
 * page to the system with the page's pointer in lParam, and pageProc picks that pointer up when
 * the page's window is made. The sheet is made modeless, bound to its PPropertyDlg by
 * sheetCallback through a thread-local pointer, and then run modally by the platform layer. From
 * then on its messages pass through the library first and fall back to the sheet's own procedure
 * in defProc.
 */
#include "kestrow/PPropertySheet.h"
#include "win32/propsheet.h"
#include <string>
#include <vector>

// ---- pages ----
PPropertySheet::PPropertySheet(PWindowObject* parent, const PString& templateName, PAppInterface* app)
    : PDialog(parent, templateName, app) {
    setStyle(WS_CHILD);
}

INT_PTR PPropertySheet::pageProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    // A property page gets its PROPSHEETPAGE in lParam here, not the value a plain dialog gets, so
    // the page pointer stored by create() is unpacked and passed on as the PDialog pointer. The
    // static_cast comes first so that the address is that of the PDialog part.
    if (msg == WM_INITDIALOG) {
        auto* psp = reinterpret_cast<PROPSHEETPAGE*>(lp);
        auto* page = psp ? reinterpret_cast<PPropertySheet*>(psp->lParam) : nullptr;
        if (!page) return TRUE;
        page->everSetUp_ = true;
        return PDialog::dialogProc(hwnd, msg, wp, reinterpret_cast<LPARAM>(static_cast<PDialog*>(page)));
    }
    return PDialog::dialogProc(hwnd, msg, wp, lp);
}

int PPropertySheet::scrollEvent(PEvent& e) {
    // A window's own scroll bar sends no handle in lParam, so such messages stay with PDialog.
    HWND from = reinterpret_cast<HWND>(e.getLParam());
    // The end of a drag repeats the last position: one transfer per move.
    if (!from || LOWORD(e.getWParam()) == TB_ENDTRACK) return PDialog::scrollEvent(e);
    transferSliders(from);
    return 1;
}

int PPropertySheet::notifyEvent(PEvent& e) {
    auto* hdr = reinterpret_cast<const NMHDR*>(e.getLParam());
    if (hdr && static_cast<int>(hdr->code) == PSN_APPLY) {
        transfer(1);
        e.setResult(PSNRET_NOERROR);
        return 1;
    }
    return PDialog::notifyEvent(e);
}

// ---- the dialog ----
namespace {
// The dialog whose window is being made on this thread: the sheet's
// initialisation callback attaches it.
thread_local PPropertyDlg* tlsMaking = nullptr;
}  // namespace

PPropertyDlg::PPropertyDlg(PWindowObject* parent, const PString& caption, PAppInterface* app)
    : PDialog(parent, PString(), app) {
    setCaption(caption);
}

PPropertyDlg::~PPropertyDlg() { closeWindow(); }

void PPropertyDlg::addPage(PPropertySheet* page) {
    // A page listed twice would be deleted twice by closeWindow, hence the duplicate check.
    if (!page || pages_.contains(page)) return;
    if (page->getParent() != this) page->setParent(this);
    pages_.add(page);
}

void PPropertyDlg::removePage(PPropertySheet* page) {
    while (pages_.removeValue(page)) {
    }
}

PPropertySheet* PPropertyDlg::getPage(int index) const {
    return index >= 0 && index < pages_.length() ? pages_[index] : nullptr;
}

int PPropertyDlg::sheetCallback(HWND hwnd, UINT msg, LPARAM) {
    if (msg != PSCB_INITIALIZED || !tlsMaking) return 0;
    PPropertyDlg* dlg = tlsMaking;
    // Cleared before init() runs, so the pointer serves one sheet and later callbacks return at
    // once.
    tlsMaking = nullptr;
    dlg->attach(hwnd);
    // The sheet's own procedure is kept because defProc must still call it for tabs and buttons to
    // work.
    dlg->original_ =
        reinterpret_cast<WNDPROC>(SetWindowLongPtr(hwnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&PGeneralWindowProc)));
    dlg->init();
    return 0;
}

int PPropertyDlg::create() {
    if (hwnd_) return -1;
    original_ = nullptr;
    std::vector<HPROPSHEETPAGE> handles;
    std::vector<std::string> titles;
    // pszTitle points into these strings; without the reserve, a growing vector could move them
    // and leave earlier pointers dangling.
    titles.reserve(static_cast<size_t>(pages_.length()));
    bool help = false;
    for (PPropertySheet* p : pages_) {
        help = help || p->isHelpAllowed();
        PROPSHEETPAGE psp;
        psp.pszTemplate = p->getTemplateName().c_str();
        psp.pfnDlgProc = &PPropertySheet::pageProc;
        psp.lParam = reinterpret_cast<LPARAM>(p);
        titles.push_back(p->getPageTitle().str());
        if (!titles.back().empty()) {
            psp.dwFlags |= PSP_USETITLE;
            psp.pszTitle = titles.back().c_str();
        }
        handles.push_back(CreatePropertySheetPage(&psp));
    }
    PROPSHEETHEADER h;
    // PSH_MODELESS makes PropertySheet return the window instead of running its own message loop;
    // runModal below does the waiting.
    h.dwFlags = PSH_USECALLBACK | PSH_MODELESS | PSH_NOAPPLYNOW | (help ? PSH_HASHELP : 0);
    PWindowObject* parent = getParent();
    HWND owner = parent ? parent->getHWND() : nullptr;
    h.hwndParent = owner;
    h.hInstance = getApp() ? getApp()->getInstance() : nullptr;
    h.pszCaption = getTitle().c_str();
    h.nPages = static_cast<UINT>(handles.size());
    h.phpage = handles.data();
    h.pfnCallback = &PPropertyDlg::sheetCallback;
    // The callback receives no pointer to this object, so it travels in the thread-local for the
    // length of the call.
    tlsMaking = this;
    auto sheet = reinterpret_cast<HWND>(PropertySheet(&h));
    tlsMaking = nullptr;
    if (!sheet) return -1;
    ShowWindow(sheet, SW_SHOW);
    std::vector<std::string> names{getClassName(), "PropertySheet"};
    if (!getTitle().isEmpty()) names.push_back(getTitle().str());
    INT_PTR r = platform::dialogs::runModal(sheet, owner, names);
    return r == IDOK ? IDOK : IDCANCEL;
}

void PPropertyDlg::closeWindow() {
    // Newest first, as children go.
    while (pages_.length() > 0) {
        PPropertySheet* p = pages_.last();
        // The page leaves the list before it is deleted, so the list holds no dead pointer during
        // its destructor.
        pages_.remove(pages_.length() - 1);
        delete p;
    }
    destroy();
}

int PPropertyDlg::processCommandEvent(PEvent& e) {
    if (e.getMessage() == WM_COMMAND && e.getNotifyCode() == BN_CLICKED && e.getCommandId() == IDHELP) {
        showHelp();
        return 1;
    }
    return 0;
}

LRESULT PPropertyDlg::defProc(PEvent& e) {
    // Until sheetCallback has swapped the procedure there is nothing to forward to.
    if (!original_) return PDialog::defProc(e);
    return CallWindowProc(original_, hwnd_, e.getMessage(), e.getWParam(), e.getLParam());
}
