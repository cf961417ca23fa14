// The callbacks through which the design library reaches the program while
// it loads a design: it has no user interface of its own. The program
// registers one object of each kind; the library refers to it without owning
// it. Emptied between tests.
#pragma once
#include "besko/PString.h"

class StitchOptions;
class UnifiedDesign;

// Asked when a design refers to an image file that does not exist.
class IMissingImgFileHandler {
public:
    // path: in, the missing file; out, the replacement when one was chosen.
    virtual int findImageFile(PString& path) = 0;
    virtual ~IMissingImgFileHandler();
};

// The library's loader of a design file to merge.
class IMergeFileLoader {
public:
    virtual ~IMergeFileLoader();
    virtual int load(const PString& path, int a, int b, int c, int d, StitchOptions& options) = 0;
};

// Asked when segments of another design file are to be merged.
class IMergeSegLoader {
public:
    virtual int mergeQuery(const PString& path, int a, int b, int c, int d, void* data) = 0;
    // givenPath: the file the library proposes; pathOut: the file loaded;
    // format and options: the machine format, in and out.
    virtual int loadMergeFile(const PString& givenPath, PString& pathOut, PString& format, StitchOptions& options,
                              IMergeFileLoader* loader) = 0;
    virtual ~IMergeSegLoader();
};

// Asked to load a condensed (.cnd) file into a design.
class ILoadCndCallback {
public:
    virtual int loadCnd(const PString& path, UnifiedDesign& design, const PString& format,
                        const StitchOptions& options) = 0;
    virtual ~ILoadCndCallback();
};

void setImgFileHandler(IMissingImgFileHandler* handler);
IMissingImgFileHandler* getImgFileHandler();
void setMergeSegLoader(IMergeSegLoader* loader);
IMergeSegLoader* getMergeSegLoader();
void setLoadCndCallback(ILoadCndCallback* callback);
ILoadCndCallback* getLoadCndCallback();
