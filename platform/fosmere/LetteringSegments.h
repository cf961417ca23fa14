// Lettering that sews: a line of text laid along the start of its base curve
// (PGTextSeg) and a three-letter monogram with its decorations (PGText3Seg),
// both stitched with the library's own small stroke font. The font holds
// capitals, digits, the space, '-' and '.'; small letters sew as capitals.
// A letter the font lacks is left out, and the library says so in a message
// box unless that message is switched off.
#pragma once
#include "fosmere/GenericSegment.h"
#include "tamsic/tamsic.h"
#include <vector>

// Takes out of a list of lettering settings what a lettering tool does not
// show: every setting of a label an earlier one has, and the segment colour
// (which the tools put last themselves). Nothing is freed.
void removeHiddenTextSettings(PList<PSetting*>& list);

// Whether generation tells the user about letters the font lacks (on unless
// switched off; process state).
int isLettersMissingMsgBoxEnabled();
void enableLettersMissingMsgBox(int on);

// A line of text on a base curve. The letters stand on the line from the
// curve's first vertex towards its second, at the height setting; the
// justification puts them at the line's start, middle or end, or spreads
// them over it, the position on, across or under it, and the envelope bends
// them into an arch, a wave or a circle. On arc or circle lettering the
// bottom text is sewn upside down under the line.
class PGTextSeg : public PGTextBase {
public:
    static constexpr double kDefaultHeight = 10.0;  // millimetres
    // The font new lettering sews in: the design library's own embroidery
    // font (EmbFonts.h).
    static constexpr const char* kDefaultFont = "Block";

    // design: the design the segment is meant for (it still has to be added
    // to it); index: where it goes there (-1 not placed yet); flags are kept
    // for the callers (pass 0).
    PGTextSeg(GenericSegDesign* design, const PString& text, const SimplePath& baseLine, int index, int flags);
    // Text on a free base curve (a copy of the path is taken; a null one
    // gives an empty curve), vertical or not.
    PGTextSeg(GenericSegDesign* design, const PString& text, PHashablePointer<SimplePath> baseCurve, int index,
              int vertical);
    std::unique_ptr<GenericSegment> copy() const override { return std::make_unique<PGTextSeg>(*this); }

    int getTextType() const override { return 0; }
    // The base-curve type setting (gGTextBaseCurveType): at first the
    // segment's own kind.
    int getChangeBaseCurveType() const override;
    // Replaces the (top) text.
    void setTextString(const PString& text);
    // Copies of the settings getAllSettingList hands out.
    void getSettingCopies(PList<PSetting*>& list) const override;
    void getTextSettings(PList<PSetting*>& list) const override;
    // Each setting the lettering holds takes the value of the list's setting
    // of its label; a value it cannot take (a height the font cannot sew, a
    // choice it does not have, a font the lettering font data do not list, a
    // number that is none) is refused. A change
    // puts the stitches out of date.
    // Answers 1 when the list asks for a height the lettering cannot sew
    // (the segment keeps its own), else 0.
    int setAllSettings(const PList<PSetting*>& settings) override;
    // The same for one line of an entry split into a segment per line.
    int setSeparateAllSettings(const PList<PSetting*>& settings) { return setAllSettings(settings); }
    // The settings the lettering holds itself, to be changed in place: its
    // text, font, bottom text, height, slant, letter spacing, width compression,
    // offset distance, position, base-curve type, the sewing orders of
    // two-colour and outline fonts, its envelope, justification, trim type
    // and locks.
    void getAllSettingList(PList<PSetting*>& list) override;
    // The same settings: the ribbon shows them for the selected lettering.
    void getSettingList(PList<PSetting*>& list) override { getAllSettingList(list); }
    int generateTextStitches() override;
    int getMinMax(DPoint& min, DPoint& max) const override;

    const PString& getText() const { return textOf(text_); }
    const PString& getBottomText() const { return textOf(bottom_); }
    // The name of the font the lettering is set in.
    PString getFontName() const { return font_.getString(); }
    // The choice of gFillTypeData: how letters of a font of outlines are
    // sewn (rows inside them for a fill, a run along them otherwise).
    int getFillType() const;
    // Millimetres.
    double getTextHeight() const override;

protected:
    // The strokes of the letters in design units; the letters the font
    // lacks are added to missing.
    virtual std::vector<std::vector<DPoint>> layoutStrokes(PString& missing) const;
    // The settings the segment holds, in the order they are handed out.
    virtual std::vector<PSetting*> heldSettings();
    std::vector<const PSetting*> heldSettings() const;
    // Takes a setting of a label it holds: 1 when it did.
    int takeSetting(const PSetting& s);
    // Design units per millimetre of the segment's design.
    double unitsPerMillimetre() const;
    // The text a text setting holds (empty for any other value).
    static const PString& textOf(const PSetting& s);

    PSetting text_;
    PChoiceStringData font_;  // a font of gGTextFontData, by name
    PSetting bottom_;
    PMeasureData height_;  // millimetres
    PSetting slant_;       // degrees
    PSetting spacing_;
    PSetting compress_;    // percent
    PMeasureData offset_;  // millimetres
    PListData position_;
    PListData curveType_;  // a choice of gGTextBaseCurveTypeData
    PListData sewOrder2Col_;
    PListData outlineSequence_;
    PListData letterSequence_;
    PListData envelope_;
    PListData justify_;
    PListData trimType_;
    PListData locks_;
    PListData fillType_;  // a choice of gFillTypeData
};

// Text on an arc: the base curve runs from the first point over the middle
// point to the last, on the circle about the centre.
class PGTextASeg : public PGTextSeg {
public:
    PGTextASeg(GenericSegDesign* design, const PString& text, const DPoint& centre, const DPoint& first,
               const DPoint& last, const DPoint& middle, int index);
    std::unique_ptr<GenericSegment> copy() const override { return std::make_unique<PGTextASeg>(*this); }
    int getTextType() const override { return 1; }
    // The first, last and middle point of the base line, in that order.
    void getBaselinePoints(DPoint& first, DPoint& last, DPoint& middle) const;
    const DPoint& getCentre() const { return centre_; }

private:
    DPoint centre_;
};

// Text on a circle: the top text over the reference point, the bottom text
// under the centre, upside down.
class PGTextCSeg : public PGTextSeg {
public:
    PGTextCSeg(GenericSegDesign* design, const PString& top, const PString& bottom, const DPoint& centre,
               const DPoint& reference, int index);
    std::unique_ptr<GenericSegment> copy() const override { return std::make_unique<PGTextCSeg>(*this); }
    int getTextType() const override { return 2; }
    using PGTextBase::setCharacterEditData;
    // The top text's centre and reference point, then the bottom text's.
    void getCentreAndRefPoints(DPoint& topCentre, DPoint& topReference, DPoint& bottomCentre,
                               DPoint& bottomReference) const;
    // The bottom text's edit data and tangents, and the box of its part of
    // the base curve (the lower half circle; 0 without a curve).
    void getBottomCharacterEditData(CharacterEditData& data) const { data = bottomData_; }
    void getBottomTangentVectors(std::vector<DVector>& tangents) const { tangents = bottomTangents_; }
    int getBottomBCMinMax(DPoint& min, DPoint& max) const;
    // The top text's edit data followed by the bottom text's.
    void setCharacterEditData(const CharacterEditData& top, const CharacterEditData& bottom, int vertical, int flag,
                              int fontType, const PString& fontSpec);
    void updateBottomBoxRefVectors(const PList<DVector>& refVectors, const std::vector<DVector>& tangents);

private:
    DPoint centre_;
    DPoint reference_;
    CharacterEditData bottomData_;
    std::vector<DVector> bottomTangents_;
};

// Several lines of text, each on its own base curve.
class PGTextMSeg : public PGTextSeg {
public:
    struct Line {
        PString text;
        SimplePath curve;
        CharacterEditData data;
        std::vector<DVector> tangents;
    };
    PGTextMSeg(GenericSegDesign* design, const std::vector<Line>& lines, int index);
    std::unique_ptr<GenericSegment> copy() const override { return std::make_unique<PGTextMSeg>(*this); }
    int getTextType() const override { return 3; }
    // The lines' texts, one setting each, in line order.
    void getTextSettings(PList<PSetting*>& list) const override;
    // The lettering's own settings, then the texts of the lines after the
    // first (the first line's text is the lettering's text), in line order:
    // each line's text is changed in place as any setting is.
    void getAllSettingList(PList<PSetting*>& list) override;
    void getSettingList(PList<PSetting*>& list) override { getAllSettingList(list); }
    int numLines() const { return static_cast<int>(lines_.size()); }
    // Line i as it stands, with the text it has now.
    Line getLine(int i) const;
    // The box of line i's base curve; 0 for no such line or an empty curve.
    int getBCMinMax(int line, DPoint& min, DPoint& max) const;
    using PGTextBase::getBCMinMax;

protected:
    std::vector<std::vector<DPoint>> layoutStrokes(PString& missing) const override;

private:
    // The text line i has now.
    const PString& lineText(size_t i) const;

    std::vector<Line> lines_;          // their texts are those of text_ and lineTexts_
    std::vector<PSetting> lineTexts_;  // of the lines after the first
};

// A three-letter monogram: the middle letter half again as tall as the two
// beside it, the decorations sewn at half height under the letters. The
// monogram stands on the line from a towards b, justified on it and bent
// into its envelope as a line of text is.
class PGText3Seg : public PGTextSeg {
public:
    PGText3Seg(GenericSegDesign* design, const PString& text, const PString& decorations, const DPoint& a,
               const DPoint& b, int index);
    std::unique_ptr<GenericSegment> copy() const override { return std::make_unique<PGText3Seg>(*this); }

    int getTextType() const override { return 4; }
    // A monogram stands on its line: it has no position and no base-curve
    // type of its own.
    int getChangeBaseCurveType() const override { return getTextType(); }
    // As a line of text's, with the decorations in place of a bottom text
    // and without position and base-curve type.
    const PString& getDecorations() const { return textOf(decorations_); }

protected:
    std::vector<PSetting*> heldSettings() override;
    std::vector<std::vector<DPoint>> layoutStrokes(PString& missing) const override;

private:
    PSetting decorations_;
    PSetting middleHeight_;  // the middle letter's height, percent of the others'
};
