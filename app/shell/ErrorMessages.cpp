#include "shell/ErrorMessages.h"
#include "corrith/corrith.h"
#include "dialogs/AppMessageBox.h"
#include "kestrow/PStringResManager.h"
#include "kestrow/PWindowObject.h"
#include "win32/windows.h"

namespace shellerr {

unsigned iconForMessageType(int type) {
    switch (type) {
    case 0: return MB_ICONERROR;        // the stop sign, 0x10
    case 1: return MB_ICONEXCLAMATION;  // 0x30
    case 2: return MB_ICONINFORMATION;  // 0x40
    }
    return 0;
}

void fatalStringError(PError* app, int stringId) {
    if (app) app->fatalError(getStringResManager()->get(stringId));
}

void warningStringError(PError* app, int stringId) {
    if (app) app->warningError(getStringResManager()->get(stringId));
}

}  // namespace shellerr

ErrorMessageManager::ErrorMessageManager() { setErrorMessageManager(this); }

// The registration is withdrawn only when it is still this object's, so a
// report can never reach a destroyed manager.
ErrorMessageManager::~ErrorMessageManager() {
    if (getErrorMessageManager() == this) setErrorMessageManager(nullptr);
}

void ErrorMessageManager::showErrorMessage(const IErrorMessage* message) {
    if (!message) return;
    PString caption = appTitle();
    PString text = message->getErrorMessage();
    MessageBox(nullptr, text.c_str(), caption.c_str(),
               MB_OK | shellerr::iconForMessageType(message->getErrorMessageType()));
}
