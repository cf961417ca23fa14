/*
 * Captions each message box with a title looked up at the moment of showing, so none is cached
 * here.
 */
#include "dialogs/AppMessageBox.h"
#include "corrith/corrith.h"
#include "kestrow/PMessageBox.h"

PString appTitle() {
    IConsoleApp* console = getConsoleApp();
    return console ? console->getApplicationName() : PString("Error");
}

int showAppMessageBox(PWindowObject* window, const PString& text, int kind) {
    return PMessageBox(window, kind, 1).execute(appTitle(), text);
}
