// Lettering samples as stitches, small and honest: each printable letter of
// the text becomes a zigzag column of stitches whose height follows the
// letter, and the stitches can be drawn into a bitmap. A font with no letter
// for a text generates nothing.
#pragma once
#include "besko/PString.h"
#include "win32/windows.h"
#include <vector>

class CStitchGenerator {
public:
    CStitchGenerator() = default;
    CStitchGenerator(const CStitchGenerator&) = delete;
    CStitchGenerator& operator=(const CStitchGenerator&) = delete;
    virtual ~CStitchGenerator() = default;

    // The stitches drawn as dark lines on the background colour with a margin
    // of a few pixels: a new bitmap the caller frees; null without stitches.
    // flags: 1 draws the stitches thicker.
    HBITMAP CreateBitmap(COLORREF background, int flags) const;
    // The stitches of the generator's area drawn to fill a picture of size
    // tenths of a millimetre at the screen's resolution, on the background
    // colour: a new bitmap the caller frees; null without stitches.
    HBITMAP CreateBitmap(SIZE size, COLORREF background, int flags) const;
    // The generated runs of stitch points (pixels).
    const std::vector<std::vector<POINT>>& getRuns() const { return runs_; }

protected:
    std::vector<std::vector<POINT>> runs_;
    // The area the stitches were made for (empty: their own box).
    RECT area_{};
    COLORREF lineColour_ = RGB(0, 0, 128);

private:
    // A w x h bitmap of the background with the runs drawn through map.
    HBITMAP drawRuns(int w, int h, COLORREF background, int flags, POINT (*map)(POINT, const double*),
                     const double* args) const;
};

class CTextGenerator : public CStitchGenerator {
public:
    // size: the letter height in tenths of a point of the sample's scale.
    CTextGenerator(const PString& text, const PString& fontName, int size);

    // Makes the stitches of the text, moving the progress bar (a window;
    // null for none) from 0 to 100. Nonzero on success; 0, with no stitches,
    // for an empty text, a letter outside the printable ones, or a text the
    // font refuses.
    int GenerateStitches(HWND progress);

    // Test set-up: the font of that name generates nothing for the text
    // (reset with the process state).
    static void refuseText(const PString& fontName, const PString& text);

private:
    PString text_;
    PString fontName_;
    int size_;
};
