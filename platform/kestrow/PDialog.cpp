/*
 * Runs a window-system dialog as a window object, modal through execute or modeless through
 * create. makeHandle passes the object to dialogProc, which attaches it, builds its children and
 * calls setupWindow, where transfer(0) fills the controls. Later messages go to PGeneralProc. OK
 * and Cancel commands reach closeWindow through processCommandEvent, and closeWindow needs modal_
 * to choose how to close.
 */
#include "kestrow/PDialog.h"
#include "win32/dialog.h"

PDialog::PDialog(PWindowObject* parent, const PString& templateName, PAppInterface* app)
    : PWindow(parent, PString(), app), template_(templateName) {
    // A dialog is a window of its own, owned by the parent's.
    setStyle(WS_POPUP);
}

INT_PTR PDialog::dialogProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_INITDIALOG) {
        auto* d = reinterpret_cast<PDialog*>(lp);
        if (!d) return TRUE;
        d->attach(hwnd);
        // A caption given before the dialog was made replaces the template's.
        if (!d->getTitle().isEmpty()) SetWindowText(hwnd, d->getTitle().c_str());
        // The children must exist before setupWindow runs, because its transfer(0) may write to
        // them.
        d->createChildren();
        d->setSetupRan();
        if (!d->setupWindow()) {
            d->setError(d->isError() ? d->getError() : 0);
            EndDialog(hwnd, -1);
        }
        return TRUE;
    }
    PWindowObject* obj = PWindowObject::getWinPtr(hwnd);
    if (!obj) return FALSE;
    if (msg == WM_NCDESTROY) {
        static_cast<PDialog*>(obj)->detach();
        return FALSE;
    }
    PEvent e(obj, msg, wp, lp);
    // A dialog's owner-drawn controls draw themselves, as a window's do, and
    // the control asking learns whether one did.
    if (!PGeneralProc(e)) {
        if (!obj->passOwnerDraw(e)) return FALSE;
        // Returning TRUE just says the message was handled; the sender's answer travels in
        // DWLP_MSGRESULT.
        SetWindowLongPtr(hwnd, DWLP_MSGRESULT, TRUE);
        return TRUE;
    }
    SetWindowLongPtr(hwnd, DWLP_MSGRESULT, e.getResult());
    return TRUE;
}

HWND PDialog::makeHandle(HWND parent) {
    PAppInterface* app = getApp();
    return CreateDialogParam(app ? app->getInstance() : nullptr, template_.c_str(), parent, &PDialog::dialogProc,
                             reinterpret_cast<LPARAM>(this));
}

int PDialog::execute() {
    PWindowObject* parent = getParent();
    HWND owner = parent ? parent->getHWND() : nullptr;
    // Set before create, so that a closeWindow during set-up already ends the dialog with
    // EndDialog instead of destroying it.
    modal_ = true;
    if (!create()) {
        modal_ = false;
        // A failed create can leave a window behind; it is destroyed here and the caller gets -1.
        if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
        return -1;
    }
    if (hwnd_ && IsWindow(hwnd_)) show();
    INT_PTR r = hwnd_ ? platform::dialogs::runModal(hwnd_, owner, {template_.str(), getClassName()}) : -1;
    modal_ = false;
    return static_cast<int>(r);
}

int PDialog::setupWindow() {
    transfer(0);
    return 1;
}

void PDialog::okEvent() {
    // The data is taken first, while the controls still exist; closing may destroy them.
    transfer(1);
    closeWindow(IDOK);
}

void PDialog::cancelEvent() { closeWindow(IDCANCEL); }

void PDialog::closeWindow(int result) {
    if (!hwnd_) return;
    if (modal_)
        EndDialog(hwnd_, result);
    else
        destroy();
}

int PDialog::processCommandEvent(PEvent& e) {
    // A menu or accelerator command, or a button's click; not its other news.
    if (e.getMessage() != WM_COMMAND || e.getNotifyCode() != BN_CLICKED) return 0;
    switch (e.getCommandId()) {
    case IDOK: okEvent(); return 1;
    case IDCANCEL: cancelEvent(); return 1;
    }
    return 0;
}

const PDialog::Units& PDialog::units() const {
    // Own units win, then those of the nearest enclosing dialog that has set some; with none, the
    // defaults 1, 2, 0, 0 answer.
    if (ownUnits_) return units_;
    for (PWindowObject* p = getParent(); p; p = p->getParent())
        if (auto* d = dynamic_cast<PDialog*>(p); d && d->ownUnits_) return d->units_;
    return units_;
}

int PDialog::getDensityUnits() const { return units().density; }
int PDialog::getMeasureUnits() const { return units().measure; }
int PDialog::getEmbroideryUnits() const { return units().embroidery; }
int PDialog::isAbsoluteDensity() const { return units().absoluteDensity; }

void PDialog::setUnits(int densityUnits, int measureUnits, int embroideryUnits, int absoluteDensity) {
    units_ = Units{densityUnits, measureUnits, embroideryUnits, absoluteDensity ? 1 : 0};
    ownUnits_ = true;
}
