// Lettering that sews: a line of text laid along the start of its base curve
// (PGTextSeg) and a three-letter monogram with its decorations (PGText3Seg),
// both stitched with the library's own small stroke font. The font holds
// capitals, digits, the space, '-' and '.'; small letters sew as capitals.
// A letter the font lacks is left out, and the library says so in a message
// box unless that message is switched off.
#pragma once
#include "fosmere/GenericSegment.h"

class PSetting;

// Whether generation tells the user about letters the font lacks (on unless
// switched off; process state).
int isLettersMissingMsgBoxEnabled();
void enableLettersMissingMsgBox(int on);

// A line of text on a base curve. The letters stand on the line from the
// curve's first vertex towards its second, at the height setting; on arc
// or circle lettering the bottom text is sewn upside down under the line.
class PGTextSeg : public PGTextBase {
public:
    static constexpr double kDefaultHeight = 10.0;  // millimetres

    // design: the design the segment is meant for (it still has to be added
    // to it); index: where it goes there (-1 not placed yet); flags are kept
    // for the callers (pass 0).
    PGTextSeg(GenericSegDesign* design, const PString& text, const SimplePath& baseLine, int index, int flags);
    std::unique_ptr<GenericSegment> copy() const override { return std::make_unique<PGTextSeg>(*this); }

    int getTextType() const override { return 1; }
    void getSettingCopies(PList<PSetting*>& list) const override;
    void getTextSettings(PList<PSetting*>& list) const override;
    // Takes the text, bottom text and height (a height the font cannot sew
    // is refused); a change puts the stitches out of date.
    void setAllSettings(const PList<PSetting*>& settings) override;
    int generateTextStitches() override;
    int getMinMax(DPoint& min, DPoint& max) const override;

    const PString& getText() const { return text_; }
    const PString& getBottomText() const { return bottom_; }
    // Millimetres.
    double getTextHeight() const { return height_; }

protected:
    // The strokes of the letters in design units; the letters the font
    // lacks are added to missing.
    virtual std::vector<std::vector<DPoint>> layoutStrokes(PString& missing) const;
    // Takes a setting of a label it keeps: 1 when it did.
    int takeSetting(const PSetting& s);
    // Design units per millimetre of the segment's design.
    double unitsPerMillimetre() const;

    PString text_;
    PString bottom_;
    double height_ = kDefaultHeight;
};

// A three-letter monogram: the middle letter half again as tall as the two
// beside it, the decorations sewn at half height under the letters. The
// monogram stands on the line from a towards b.
class PGText3Seg : public PGTextSeg {
public:
    PGText3Seg(GenericSegDesign* design, const PString& text, const PString& decorations, const DPoint& a,
               const DPoint& b, int index);
    std::unique_ptr<GenericSegment> copy() const override { return std::make_unique<PGText3Seg>(*this); }

    int getTextType() const override { return 4; }
    void getSettingCopies(PList<PSetting*>& list) const override;
    // As a line of text's, with the decorations in place of a bottom text.
    void setAllSettings(const PList<PSetting*>& settings) override;
    const PString& getDecorations() const { return decorations_; }

protected:
    std::vector<std::vector<DPoint>> layoutStrokes(PString& missing) const override;

private:
    PString decorations_;
};
