/*
 * Holds one process-wide slot for each of three callback kinds: a setter overwrites its slot, and
 * the matching getter returns that same raw pointer, which is null until one is set.
 */
#include "fosmere/DesignCallbacks.h"
#include "core/platform.h"

// Defined out of line, the destructor is each interface's first virtual function that is not pure,
// so ABIs with key functions emit its vtable here once.
IMissingImgFileHandler::~IMissingImgFileHandler() = default;
IMergeFileLoader::~IMergeFileLoader() = default;
IMergeSegLoader::~IMergeSegLoader() = default;
ILoadCndCallback::~ILoadCndCallback() = default;

namespace {
// Made at first use, so that registration works during static initialisation.
struct Callbacks {
    IMissingImgFileHandler* imgFileHandler = nullptr;
    IMergeSegLoader* mergeSegLoader = nullptr;
    ILoadCndCallback* loadCndCallback = nullptr;
};
Callbacks& callbacks() { return platform::processState<Callbacks>(); }
}  // namespace

void setImgFileHandler(IMissingImgFileHandler* handler) { callbacks().imgFileHandler = handler; }
IMissingImgFileHandler* getImgFileHandler() { return callbacks().imgFileHandler; }
void setMergeSegLoader(IMergeSegLoader* loader) { callbacks().mergeSegLoader = loader; }
IMergeSegLoader* getMergeSegLoader() { return callbacks().mergeSegLoader; }
void setLoadCndCallback(ILoadCndCallback* callback) { callbacks().loadCndCallback = callback; }
ILoadCndCallback* getLoadCndCallback() { return callbacks().loadCndCallback; }
