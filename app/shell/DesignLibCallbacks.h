// The callbacks through which the design library asks the program for a
// missing picture, a design to merge, or the conversion of a condensed file.
// Each registers itself with the design library when it is made; the
// application object holds one of each.
#pragma once
#include "fosmere/DesignCallbacks.h"

class MissingImgFileHandler : public IMissingImgFileHandler {
public:
    MissingImgFileHandler();
    // 0 when the user chose a replacement (path names it), 3 when the user
    // cancelled the file dialog, 7 when the user declined or there is no
    // application.
    int findImageFile(PString& path) override;
    ~MissingImgFileHandler() override;
};

class MergeSegLoader : public IMergeSegLoader {
public:
    MergeSegLoader();
    // 31, whatever it is asked.
    int mergeQuery(const PString& path, int a, int b, int c, int d, void* data) override;
    // 87 without a loader; 31 without an application, a main window or an
    // active design window; else the loader's answer for the file the user
    // chose (the given one after a cancel).
    int loadMergeFile(const PString& givenPath, PString& pathOut, PString& format, StitchOptions& options,
                      IMergeFileLoader* loader) override;
    ~MergeSegLoader() override;
};

class LoadCndCallback : public ILoadCndCallback {
public:
    LoadCndCallback();
    // 22 for an empty path or a failed conversion; else the design's load
    // answer.
    int loadCnd(const PString& path, UnifiedDesign& design, const PString& format,
                const StitchOptions& options) override;
    ~LoadCndCallback() override;
};
