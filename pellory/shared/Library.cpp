// The shared library around the viewer's code: everything it exports is
// marked in pellory/include and compiled into pellory_core.
#include "pellory/Pellory.h"
#include "pellory/PelloryDLLApp.h"

namespace {
// The library's application starts when the library is loaded and ends when
// it is unloaded, as a regular library's does.
__attribute__((constructor)) void libraryLoaded() { pellory::onLibraryLoad(); }
__attribute__((destructor)) void libraryUnloaded() {
    AFX_MANAGE_STATE(PelloryModuleState())
    thePelloryApp().ExitInstance();
}
}  // namespace
