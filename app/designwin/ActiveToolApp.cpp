#include "designwin/ActiveToolApp.h"
#include "corvane/PToolWin.h"

IToolApp* getActiveToolApp() {
    if (auto* t = dynamic_cast<IToolApp*>(getApplication())) return t;
    return getToolApp();
}
