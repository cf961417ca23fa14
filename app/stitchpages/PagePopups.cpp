/*
 * Turns a page's popup request into a call on the matching dialog class. pageContext translates
 * the shared context, the fixed-size setting arrays are unpacked by position, and answerOf reduces
 * the dialog's result to 1 or 0. The array order is therefore a contract with the calling page:
 * swapping two entries still compiles but gives the dialog the wrong settings.
 */
#include "stitchpages/PagePopups.h"
#include "kestrow/PWindowObject.h"
#include "mfc/CWnd.h"
#include "settingslayouts/AutoCornerSettingsDlg.h"
#include "settingslayouts/CContourPopup.h"
#include "settingslayouts/CFurZigZagEffectPopup.h"
#include "settingslayouts/CLatticePopup.h"
#include "settingslayouts/CParallelPopup.h"
#include "settingslayouts/CPerpendicularPopup.h"
#include "settingslayouts/CZigZagPopup.h"
#include "settingslayouts/ShortStitchSettingsDlg.h"

namespace {
// The popup's view of the page: its window as the MFC parent.
PopupPageContext pageContext(const PopupContext& c) {
    PopupPageContext p;
    // A missing page, or one whose window does not exist yet, gives a null parent. FromHandle may
    // return a temporary CWnd, so the pointer is good for this call and must not be kept.
    p.parent = c.parent && c.parent->getHWND() ? CWnd::FromHandle(c.parent->getHWND()) : nullptr;
    p.readOnly = c.readOnly;
    p.styleMode = c.styleMode;
    p.mixed = c.mixed;
    p.output = c.changed;
    p.measureUnits = c.measureUnits;
    p.embroideryUnits = c.embroideryUnits;
    return p;
}
// Anything but IDOK, such as IDCANCEL, gives 0.
int answerOf(INT_PTR r) { return r == IDOK ? 1 : 0; }
}  // namespace

int runShortStitchPopup(const PopupContext& c, int& styleIndex, const std::array<PSetting*, 15>& percentages,
                        const std::array<PSetting*, 15>& absolutes, const std::array<PSetting*, 8>& style) {
    ShortStitchSettingsDlg::Settings s;
    // Entry 0 of style is the minimum spacing and entry 7 the use-standard setting; callers must
    // fill the array in this order.
    s.minSpacing = style[0];
    s.maxOffsets = style[1];
    s.random = style[2];
    s.valueType = style[3];
    s.targetSpacing = style[4];
    s.minStcLength = style[5];
    s.parallelThreshold = style[6];
    s.useStandard = style[7];
    // The index is held within both the 15 entries handed in and the size of s.percent; s.absolute
    // shares it, so it must be at least as long.
    for (size_t i = 0; i < percentages.size() && i < s.percent.size(); ++i) {
        s.percent[i] = percentages[i];
        s.absolute[i] = absolutes[i];
    }
    return answerOf(ShortStitchSettingsDlg::run(pageContext(c), &styleIndex, s));
}

int runFurZigZagPopup(const PopupContext& c, PSetting* style, PSetting* range, PSetting* randomRange) {
    return answerOf(CFurZigZagEffectPopup::run(pageContext(c), style, range, randomRange));
}

int runCornerPopup(const PopupContext& c, int& cornerIndex, const std::array<PSetting*, 10>& s) {
    return answerOf(AutoCornerSettingsDlg::run(pageContext(c), &cornerIndex, s[0], s[1], s[2], s[3], s[4], s[5], s[6],
                                               s[7], s[8], s[9]));
}

int runContourPopup(const PopupContext& c, int insetBAllowed, const std::array<PSetting*, 5>& s) {
    return answerOf(CContourPopup::run(pageContext(c), insetBAllowed, s[0], s[1], s[2], s[3], s[4]));
}

int runParallelPopup(const PopupContext& c, const std::array<PSetting*, 4>& s) {
    return answerOf(CParallelPopup::run(pageContext(c), s[0], s[1], s[2], s[3]));
}

int runZigZagPopup(const PopupContext& c, const std::array<PSetting*, 3>& s) {
    return answerOf(CZigZagPopup::run(pageContext(c), s[0], s[1], s[2]));
}

int runPerpendicularPopup(const PopupContext& c, int zigZag, int lattice, const std::array<PSetting*, 5>& s) {
    return answerOf(CPerpendicularPopup::run(pageContext(c), zigZag, lattice, s[0], s[1], s[2], s[3], s[4]));
}

int runLatticePopup(const PopupContext& c, const std::array<PSetting*, 3>& s) {
    return answerOf(CLatticePopup::run(pageContext(c), s[0], s[1], s[2]));
}
