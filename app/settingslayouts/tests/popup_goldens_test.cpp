// Each option popup as a person sees it, rendered headless with the pinned
// fonts and compared with its reviewed picture.
#include "settingslayouts/AutoCornerSettingsDlg.h"
#include "settingslayouts/CContourPopup.h"
#include "settingslayouts/CFurZigZagEffectPopup.h"
#include "settingslayouts/CLatticePopup.h"
#include "settingslayouts/CParallelPopup.h"
#include "settingslayouts/CPerpendicularPopup.h"
#include "settingslayouts/CZigZagPopup.h"
#include "settingslayouts/ShortStitchSettingsDlg.h"
#include "tamsic/tamsic.h"
#include "testing/platform/Golden.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace automation = platform::automation;
using automation::ModalDialog;

namespace {

// Settings that live as long as the test.
struct Owned {
    // Only `all` owns: the destructor frees that list alone, and `mixed` just points at settings
    // that are also in `all`. A setting put only in `mixed` would leak, and freeing both lists
    // would delete a shared setting twice.
    PList<PSetting*> all, mixed;
    ~Owned() { freeSettingList(all); }
    PSetting* add(PSetting* s) {
        all.add(s);
        return s;
    }
    PSetting* number(const PLabel& label, double v) { return add(new PSetting(&label, v)); }
    // Each length gets the range 0 to 100, so a value passed here has to lie within it.
    PSetting* length(const PLabel& label, double mm) { return add(new PMeasureData(&label, mm, 0, 100)); }
    PSetting* list(const PLabel& label, const PSettingChoices& choices, int index) {
        return add(new PListData(&label, &choices, index));
    }
    // The context keeps a pointer to this object's `mixed` list, so the Owned must outlive the
    // popup that gets it. The units are fixed at 2 so that lengths are drawn with the same text on
    // each run.
    PopupPageContext page() {
        PopupPageContext p;
        p.mixed = &mixed;
        p.measureUnits = 2;
        return p;
    }
};

// Opens the popup, renders it as it first shows (and, where given, after a
// step), cancels, and compares each picture with its golden.
void expectLooks(const char* templateName, const std::vector<std::string>& goldens,
                 const std::function<void(ModalDialog&)>& step, const std::function<void()>& open) {
    // The directory has to last to the end of the function: the pictures are written while the
    // popup is open and read again after it has closed.
    TempDir dir;
    // The script is set up before `open()` because a modal popup does not return until it is
    // closed; the lambda runs while `open()` is still waiting.
    automation::expectDialog(templateName, [&](ModalDialog& d) {
        ASSERT_TRUE(automation::renderWindowToPng(d.hwnd(), dir.file(goldens[0] + ".png")));
        // The step runs only when a second name is given, so callers with one name can pass
        // `noStep`. At most two pictures are rendered, so a third name would have no file to
        // compare.
        if (goldens.size() > 1) {
            step(d);
            ASSERT_TRUE(automation::renderWindowToPng(d.hwnd(), dir.file(goldens[1] + ".png")));
        }
        d.end(IDCANCEL);
    });
    open();
    // EXPECT lets the loop go on after a mismatch, so a change in the first picture does not hide
    // one in the second.
    for (const std::string& name : goldens) EXPECT_GOLDEN(dir.file(name + ".png"), name);
}

void noStep(ModalDialog&) {}

}  // namespace

TEST(PopupGoldens, UnderlayPopups) {
    Owned s;
    // The settings are made inside the lambda, when the popup is about to open. C++ leaves the
    // order in which arguments are evaluated open, so their order in `all` may vary; that does no
    // harm, as the list is only used to free them.
    expectLooks("#139", {"popup-contour"}, noStep, [&] {
        CContourPopup::run(s.page(), 1, s.number(gContourRepeats, 2),
                           s.list(gContourDropRunStcType, gDropRunStcTypeData, 2), s.length(gContourInsetB, 0.5),
                           s.length(gContourMinStcLength, 1.5), s.length(gUnderlayContourChordGap, 0.8));
    });
    expectLooks("#191", {"popup-parallel"}, noStep, [&] {
        CParallelPopup::run(
            s.page(), s.number(gParallelAngle, 90), s.list(gParallelPatternType, gUnderlayPatternTypeData, 1),
            s.list(gFillParallelConnEnd, gUnderlayConnEndData, 0), s.list(gOverrideParallelPattern, gNoYesData, 1));
    });
    expectLooks("#192", {"popup-perpendicular"}, noStep, [&] {
        CPerpendicularPopup::run(s.page(), 1, 1, s.number(gPerpendicularNrLines, 3),
                                 s.list(gPerpendicularDropRunStcType, gDropRunStcTypeData, 2),
                                 s.list(gPerpendicularConnEnd, gUnderlayConnEndData, 1),
                                 s.length(gPerpendicularMinStcLength, 2), s.length(gPerpendicularChordGap, 1));
    });
    // This setting is made ahead of the call because the popup must get the very pointer that is
    // in the mixed list. An equal setting made in the lambda would not be the one listed.
    PSetting* mixedOverride = s.list(gOverrideZigZagPattern, gNoYesData, 0);
    s.mixed.add(mixedOverride);
    expectLooks("#193", {"popup-zigzag"}, noStep, [&] {
        CZigZagPopup::run(s.page(), s.number(gZigZagAngle, 45), s.list(gZigZagPatternType, gUnderlayPatternTypeData, 0),
                          mixedOverride);
    });
    expectLooks("#194", {"popup-lattice"}, noStep, [&] {
        // Style mode is set on a local copy of the context, so the other popups of this test keep
        // the default. The copy still points at the same mixed list.
        PopupPageContext style = s.page();
        style.styleMode = 1;
        // Both angles travel in one text value, "45,135", which the number, length and list
        // helpers cannot make; hence the direct `add`.
        CLatticePopup::run(style, s.add(new PSetting(&gLatticeAngles, PString("45,135"))),
                           s.list(gLatticeBothLattice, gNoYesData, 1),
                           s.list(gLatticeConnEnd, gUnderlayConnEndData, 2));
    });
}

TEST(PopupGoldens, CornerAndFurZigZag) {
    Owned s;
    // The mode is passed by address, so it has to live outside the lambda and for as long as the
    // dialog is open.
    int mode = 2;
    expectLooks("#7010", {"popup-corner-settings"}, noStep, [&] {
        AutoCornerSettingsDlg::run(
            s.page(), &mode, s.length(gSteilMiteredDistance, 0.4), s.length(gSteilCappedDistance, 0.3),
            s.length(gSteilShortenDistance, 0.2), s.number(gSteilCornerAngleTolerance, 10),
            s.number(gSteilCornerTrigger1, 150), s.list(gSteilCornerType1, gSteilCornerTypeData, 3),
            s.number(gSteilCornerTrigger2, 110), s.list(gSteilCornerType2, gSteilCornerTypeData, 3),
            s.list(gSteilCornerType3, gSteilCornerTypeData, 3), s.length(gSteilCornerDisTolerance, 5));
    });
    expectLooks("#3007", {"popup-fur-zigzag"}, noStep, [&] {
        CFurZigZagEffectPopup::run(s.page(), s.list(gDogstitchWaveJagStyle, gDogstitchWaveJagStyleData, 0),
                                   s.length(gDogstitchWaveJagRange, 2), s.length(gDogstitchWaveJagRandomRange, 0.5));
    });
}

TEST(PopupGoldens, ShortStitchBothViews) {
    Owned s;
    ShortStitchSettingsDlg::Settings set;
    set.minSpacing = s.number(gTatamiShortStcMinSpacing, 30);
    set.maxOffsets = s.number(gTatamiShortStcMaxOffsets, 3);
    set.random = s.list(gTatamiShortStcRandom, gNoYesData, 0);
    set.valueType = s.list(gTatamiShortStcValueType, gTatamiShortStcValueTypeData, 1);
    set.targetSpacing = s.number(gTatamiShortStcTargetSpacing, 31);
    set.minStcLength = s.number(gTatamiShortStcMinStcLength, 32);
    set.parallelThreshold = s.number(gTatamiShortStcParallelThreshold, 33);
    set.useStandard = s.list(gTatamiShortStcUseCSettings, gNoYesData, 0);
    // The table is a triangle of 1 + 2 + 3 + 4 + 5 = 15 cells. They can all carry the label of the
    // first cell here, because the dialog is cancelled and only its picture counts; a test that
    // looks at written labels needs a separate label for each.
    for (size_t i = 0; i < 15; ++i) {
        set.percent[i] = s.number(gTatamiShortStcP1S1, 50);
        set.absolute[i] = s.number(gTatamiShortStcAbsP1S1, 1);
    }
    // Style 1 opens in the view with the offsets table and shows that style's own values, not the
    // numbers set above. The click on 1042 then switches to the standard view for the second
    // picture.
    int style = 1;
    expectLooks(
        "#7025", {"popup-short-stitch-other", "popup-short-stitch-standard"}, [](ModalDialog& d) { d.click(1042); },
        [&] { ShortStitchSettingsDlg::run(s.page(), &style, set); });
}
