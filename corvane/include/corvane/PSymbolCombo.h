// The symbol combo: each entry shows the symbol's picture file
// (<symbol folder>\<name>.pcx), loaded on a worker thread; a symbol without
// a readable file keeps the default picture. It never writes files.
#pragma once
#include "corvane/PPictureCombo.h"

class CORVANE_API PSymbolCombo : public PPictureCombo {
public:
    PSymbolCombo(PWindowObject* parent, int id, int x, int y, int w, int h, uint16_t style, int kind, int keepStrings,
                 PAppInterface* app = nullptr);
    // The symbol combo of the parent's dialog template, set up at once.
    PSymbolCombo(PWindowObject* parent, int id, uint16_t style, PAppInterface* app = nullptr);
    // Stops a worker that still runs.
    ~PSymbolCombo() override;
    const char* getClassName() const override { return "PSymbolCombo"; }

    // Starts loading the pictures (one worker at a time).
    void LoadSymbolterns() { startLoading(); }
    // The symbol's picture file: the workstation context's symbol folder.
    PString GetSymbolFileName(const PString& name) const;
    // The picture of the file, a new bitmap, or null.
    HBITMAP GetSymbolBitmap(const PString& name);
    // Every row: the larger of 28 and the font's cell height.
    int CalcItemHeight(int index) override;

protected:
    HBITMAP loadPicture(const PString& name) override { return GetSymbolBitmap(name); }
};
