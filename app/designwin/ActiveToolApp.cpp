/*
 * Looks for the tool application in the application object first and the registered one second,
 * then follows its main frame to the active child.
 */
#include "designwin/ActiveToolApp.h"
#include "corvane/PToolWin.h"
#include "kestrow/PWindowObject.h"

IToolApp* getActiveToolApp() {
    if (auto* t = dynamic_cast<IToolApp*>(getApplication())) return t;
    return getToolApp();
}

PWindowObject* getActiveDesignChild() {
    IToolApp* app = getActiveToolApp();
    auto* frame = app ? dynamic_cast<PFrame*>(app->getMainWindow()) : nullptr;
    return frame ? frame->getActiveChild() : nullptr;
}
