// The fill-pattern combo: each entry shows a sample of the fill pattern,
// stitched by a fill generator on the worker thread and kept as a cached
// PCX file in the pattern folder of its type (the data folder when that
// folder is missing), so that later lists only read the file. A cached
// picture that is not a whole PCX of the list's image size is made again.
#pragma once
#include "corvane/PPictureCombo.h"
#include <memory>

class CFillGenerator;

class CORVANE_API PFillPatCombo : public PPictureCombo {
public:
    // patternType: 0 standard, 1 carve, 2 programmed patterns.
    PFillPatCombo(PWindowObject* parent, int id, int x, int y, int w, int h, uint16_t style, int kind, int keepStrings,
                  int patternType, PAppInterface* app = nullptr);
    // The combo of the parent's dialog template, set up at once.
    PFillPatCombo(PWindowObject* parent, int id, uint16_t style, int patternType, PAppInterface* app = nullptr);
    // Stops a worker that still runs, then frees the generator.
    ~PFillPatCombo() override;
    const char* getClassName() const override { return "PFillPatCombo"; }

    // Set before the list is filled: the worker uses the generator.
    void SetFillPatternType(int type);
    int GetFillPatternType() const { return patternType_; }
    // Starts loading the pictures (one worker at a time).
    void LoadFillPatterns() { startLoading(); }
    // The cached picture: <folder of the type>\<prefix><name>.PCX.
    PString GetFillPatternFileName(const PString& name) const;
    // The cached picture unless regenerate is set, else a new sample saved
    // over the cache; a new bitmap, or null (also once the owner stops the
    // worker).
    HBITMAP GetFillPatternBitmap(const PString& name, int regenerate);
    // A new default picture: 120 x 80 tenths of a millimetre of magenta.
    HBITMAP CreateDefaultBitmap() const;

protected:
    HBITMAP loadPicture(const PString& name) override { return GetFillPatternBitmap(name, 0); }
    int refusedPicture(const PString& name) override;
    int repaintsOpenList() const override { return 1; }

private:
    void init(int patternType);
    int patternType_ = 0;
    std::unique_ptr<CFillGenerator> generator_;
};
