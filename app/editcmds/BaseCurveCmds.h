// Changing the kind of base curve selected lettering lies on: each selected
// text whose base-curve type setting asks for another kind is replaced by new
// lettering of that kind (a circle text by two texts, several lines by one
// text per line or per pair of lines), carrying the text, its character edit
// data, settings, needle and box form. Built after the setting change that
// asked for the new kind, in one composite with it.
#pragma once
#include "corvane/PBaseCmd.h"
#include "fosmere/UnifiedSegmentCommand.h"
#include <list>
#include <map>
#include <memory>

class GenericSegment;
class PGTextBase;
class PMetaCmd;
class PSelection;
class UnifiedDesign;
class UnifiedWindow;

class PChangeBaseCurveTypeCmd : public PBaseCmd {
public:
    // The selection's lettering, in selection order; the window's insert
    // index as it is now. The selection is only read here.
    PChangeBaseCurveTypeCmd(IDesignWin* window, PSelection* selection);
    ~PChangeBaseCurveTypeCmd() override;
    PChangeBaseCurveTypeCmd(const PChangeBaseCurveTypeCmd&) = delete;
    PChangeBaseCurveTypeCmd& operator=(const PChangeBaseCurveTypeCmd&) = delete;

    // Replaces each text that asks for another kind, highest design index
    // first, and selects the new texts: 1; 0 without a unified window or
    // without lettering. A text that cannot be converted stays as it is
    // and is forgotten.
    int execute() override;
    // Takes the new texts out and puts the old ones back at their places,
    // selected, with the insert index saved at construction: 1; 0 without
    // a unified window.
    int undo() override;
    int canUndo() override { return 1; }
    // 0 when the old texts' stitches or connections were edited by hand.
    int canPreserveStcEdits() override;
    int canLog() override { return 1; }

    // The lettering still to convert, in selection order.
    const std::list<GenericSegment*>& getSources() const { return sources_; }
    // The texts the last execute made, in the order they were made.
    const std::list<GenericSegment*>& getCreated() const { return created_; }

    // The conversions from each kind of text to the kind it asks for: each
    // appends the texts it makes to out and to the command's created list
    // and answers 1, or 0 having made nothing (a kind it does not handle).
    int convertFreeCurveText(UnifiedWindow* window, UnifiedDesign* design, PGTextBase* source, int vertical,
                             int fontType, const PString& fontSpec, std::list<GenericSegment*>& out);
    int convertArcText(UnifiedWindow* window, UnifiedDesign* design, PGTextBase* source, int vertical, int fontType,
                       const PString& fontSpec, std::list<GenericSegment*>& out);
    int convertCircleText(UnifiedWindow* window, UnifiedDesign* design, PGTextBase* source, int vertical, int fontType,
                          const PString& fontSpec, std::list<GenericSegment*>& out);
    int convertMultiLineText(UnifiedWindow* window, UnifiedDesign* design, PGTextBase* source, int vertical,
                             int fontType, const PString& fontSpec, std::list<GenericSegment*>& out);

private:
    class Builder;
    // The source stays in the design and is no longer converted.
    void forgetSource(GenericSegment* source);

    IDesignWin* window_;
    std::list<GenericSegment*> sources_;
    std::list<GenericSegment*> created_;
    int savedInsertIndex_;
    std::unique_ptr<PMetaCmd> composite_;
    StitchGenState state_;
    UnifiedCommandMap data_;
};
