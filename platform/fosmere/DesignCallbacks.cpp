#include "fosmere/DesignCallbacks.h"
#include "core/platform.h"

IMissingImgFileHandler::~IMissingImgFileHandler() = default;
IMergeFileLoader::~IMergeFileLoader() = default;
IMergeSegLoader::~IMergeSegLoader() = default;
ILoadCndCallback::~ILoadCndCallback() = default;

namespace {
// Plain pointers, so that registration works during static initialisation.
IMissingImgFileHandler* imgFileHandler = nullptr;
IMergeSegLoader* mergeSegLoader = nullptr;
ILoadCndCallback* loadCndCallback = nullptr;
struct Init {
    Init() {
        platform::onReset([] {
            imgFileHandler = nullptr;
            mergeSegLoader = nullptr;
            loadCndCallback = nullptr;
        });
    }
};
Init initOnce;
}  // namespace

void setImgFileHandler(IMissingImgFileHandler* handler) { imgFileHandler = handler; }
IMissingImgFileHandler* getImgFileHandler() { return imgFileHandler; }
void setMergeSegLoader(IMergeSegLoader* loader) { mergeSegLoader = loader; }
IMergeSegLoader* getMergeSegLoader() { return mergeSegLoader; }
void setLoadCndCallback(ILoadCndCallback* callback) { loadCndCallback = callback; }
ILoadCndCallback* getLoadCndCallback() { return loadCndCallback; }
