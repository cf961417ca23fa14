// The five underlay popups as the underlay page opens them: which fields a
// person can use for each kind of segment and in a style, how the drop-run
// stitch and the pattern override switch fields on and off, and what OK
// writes.
#include "settingslayouts/CContourPopup.h"
#include "settingslayouts/CLatticePopup.h"
#include "settingslayouts/CParallelPopup.h"
#include "settingslayouts/CPerpendicularPopup.h"
#include "settingslayouts/CZigZagPopup.h"
#include "tamsic/tamsic.h"
#include "win32/automation.h"
#include "win32/controls.h"
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace automation = platform::automation;
using automation::ModalDialog;

namespace {

// Every setting the underlay page hands its popups, as working copies.
struct UnderlaySettings {
    // This list must stay the first member: the initialisers below run in declaration order and
    // each adds its setting to it through make.
    PList<PSetting*> owned;
    // The mixed list borrows settings that the owned list already holds, so the destructor leaves
    // it alone. The output list receives what a popup writes.
    PList<PSetting*> mixed, output;
    PSetting* make(PSetting* s) {
        owned.add(s);
        return s;
    }
    PSetting* list(const PLabel& label, const PSettingChoices& choices, int index) {
        return make(new PListData(&label, &choices, index));
    }
    PSetting* length(const PLabel& label, double mm) { return make(new PMeasureData(&label, mm, 0, 100)); }
    PSetting* repeats = make(new PSetting(&gContourRepeats, 2));
    // Choice 2 is the one that makes the contour lengths editable, so the contour cases start with
    // them enabled.
    PSetting* contourDropRun = list(gContourDropRunStcType, gDropRunStcTypeData, 2);
    PSetting* insetB = length(gContourInsetB, 0.5);
    PSetting* contourMin = length(gContourMinStcLength, 1.5);
    PSetting* contourGap = length(gUnderlayContourChordGap, 0.8);
    PSetting* parallelAngle = make(new PSetting(&gParallelAngle, 90));
    PSetting* parallelPattern = list(gParallelPatternType, gUnderlayPatternTypeData, 0);
    PSetting* parallelConnEnd = list(gFillParallelConnEnd, gUnderlayConnEndData, 1);
    PSetting* parallelOverride = list(gOverrideParallelPattern, gNoYesData, 0);
    PSetting* nrLines = make(new PSetting(&gPerpendicularNrLines, 3));
    // Unlike the contour's, this drop-run starts at choice 1, which leaves the perpendicular
    // lengths disabled until a case selects 2.
    PSetting* perpDropRun = list(gPerpendicularDropRunStcType, gDropRunStcTypeData, 1);
    PSetting* perpConnEnd = list(gPerpendicularConnEnd, gUnderlayConnEndData, 0);
    PSetting* perpMin = length(gPerpendicularMinStcLength, 2.0);
    PSetting* perpGap = length(gPerpendicularChordGap, 1.0);
    PSetting* zigzagAngle = make(new PSetting(&gZigZagAngle, 45));
    PSetting* zigzagPattern = list(gZigZagPatternType, gUnderlayPatternTypeData, 1);
    PSetting* zigzagOverride = list(gOverrideZigZagPattern, gNoYesData, 0);
    PSetting* latticeAngles = make(new PSetting(&gLatticeAngles, PString("45,135")));
    PSetting* bothLattice = list(gLatticeBothLattice, gNoYesData, 1);
    PSetting* latticeConnEnd = list(gLatticeConnEnd, gUnderlayConnEndData, 2);
    // Both lists are freed here, so a setting must not stand in both of them.
    ~UnderlaySettings() {
        freeSettingList(owned);
        freeSettingList(output);
    }
    // Style mode is 0 for segments and 1 for a style. The context points at this object's own
    // lists, so the settings must outlive the popup that is run with it.
    PopupPageContext page(int styleMode) {
        PopupPageContext p;
        p.styleMode = styleMode;
        p.mixed = &mixed;
        p.output = &output;
        p.measureUnits = 2;
        return p;
    }
    // A set drops order and repeats, so the tests compare which labels were written and not how
    // often or in what order.
    std::set<std::string> recorded() const {
        std::set<std::string> r;
        for (PSetting* s : output) r.insert(s->getLabel()->getLabel().str());
        return r;
    }
};

// How a control stands: "on" enabled and visible, "off" disabled, "hidden".
std::string standOf(HWND h) {
    // Visibility is asked first, so a hidden control counts as "hidden" whether or not it is
    // enabled. IsWindowVisible also fails when a parent window is hidden, so the popup must be on
    // screen when this is called.
    if (!IsWindowVisible(h)) return "hidden";
    return IsWindowEnabled(h) ? "on" : "off";
}

// One row of the table: open runs the popup, and while it is up the queued script calls act and
// then compares the controls with the expected list.
struct EnablingCase {
    const char* what;
    const char* templateName;
    // Opens the popup on the settings (a null-out step first, where the case drops one).
    std::function<void(UnderlaySettings&)> open;
    // Done to the popup before the controls are looked at.
    std::function<void(ModalDialog&)> act;
    // Pairs of control id and expected stand. Controls left out are not checked.
    std::vector<std::pair<int, const char*>> expected;
};

void doNothing(ModalDialog&) {}

}  // namespace

TEST(UnderlayPopups, EnablingOfTheFivePopupsByModeFlagsAndChoices) {
    const std::vector<EnablingCase> cases = {
        {"contour on satin columns, drop-run choice 2: lengths and inset B editable",
         "#139",
         [](UnderlaySettings& s) {
             // The 1 after the page stands for satin columns, where inset B (control 113) can be
             // edited; the fill case below passes 0.
             CContourPopup::run(s.page(0), 1, s.repeats, s.contourDropRun, s.insetB, s.contourMin, s.contourGap);
         },
         doNothing,
         {{115, "on"}, {118, "on"}, {1172, "on"}, {114, "on"}, {1171, "on"}, {119, "on"}, {113, "on"}}},
        {"contour: another drop-run choice disables the lengths and their labels at once",
         "#139",
         [](UnderlaySettings& s) {
             // It opens on choice 2 with the lengths enabled, and the script then selects choice
             // 0. Inset B stays on because it follows the kind of segment, not the drop-run
             // choice.
             CContourPopup::run(s.page(0), 1, s.repeats, s.contourDropRun, s.insetB, s.contourMin, s.contourGap);
         },
         [](ModalDialog& d) { d.select(118, 0); },
         {{1172, "off"}, {114, "off"}, {1171, "off"}, {119, "off"}, {113, "on"}}},
        {"contour on fills: inset B and its label disabled",
         "#139",
         [](UnderlaySettings& s) {
             // Only the kind of segment differs from the first case. The drop-run is still choice
             // 2, so length field 1172 stays on.
             CContourPopup::run(s.page(0), 0, s.repeats, s.contourDropRun, s.insetB, s.contourMin, s.contourGap);
         },
         doNothing,
         {{113, "off"}, {122, "off"}, {1172, "on"}}},
        {"contour in a style: absent settings stay editable, no dependent enabling",
         "#139",
         [](UnderlaySettings& s) {
             // Choice 0 and kind 0 would disable the lengths and inset B in segments. In a style
             // both stay on, and so does the repeats field, though its setting is passed as null.
             s.contourDropRun->setSelectedInd(0);
             CContourPopup::run(s.page(1), 0, nullptr, s.contourDropRun, s.insetB, s.contourMin, s.contourGap);
         },
         doNothing,
         {{115, "on"}, {113, "on"}, {1172, "on"}}},
        {"perpendicular without zig-zag underlay: only the connection end",
         "#192",
         [](UnderlaySettings& s) {
             // The first flag tells of a zig-zag underlay and the second of a connection end. With
             // 0 and 1 the line count, drop-run and length fields are all off.
             CPerpendicularPopup::run(s.page(0), 0, 1, s.nrLines, s.perpDropRun, s.perpConnEnd, s.perpMin, s.perpGap);
         },
         doNothing,
         {{1065, "on"}, {1036, "off"}, {1063, "off"}, {1067, "off"}, {1071, "off"}, {1169, "off"}, {1039, "off"}}},
        {"perpendicular with both underlays: both combos filled and enabled",
         "#192",
         [](UnderlaySettings& s) {
             // The default choice 1 would leave 1169 and 1039 off, so this case moves to choice 2
             // before opening.
             s.perpDropRun->setSelectedInd(2);
             CPerpendicularPopup::run(s.page(0), 1, 1, s.nrLines, s.perpDropRun, s.perpConnEnd, s.perpMin, s.perpGap);
         },
         doNothing,
         {{1065, "on"}, {1067, "on"}, {1169, "on"}, {1039, "on"}, {1036, "on"}}},
        {"perpendicular, zig-zag only: no connection end; drop-run choice 2 enables the lengths",
         "#192",
         [](UnderlaySettings& s) {
             CPerpendicularPopup::run(s.page(0), 1, 0, s.nrLines, s.perpDropRun, s.perpConnEnd, s.perpMin, s.perpGap);
         },
         [](ModalDialog& d) {
             // Checked before the selection, so that the "on" expected afterwards can only come
             // from choosing 2.
             EXPECT_EQ(standOf(d.item(1169)), "off");
             d.select(1067, 2);
         },
         {{1065, "off"}, {1073, "off"}, {1169, "on"}, {1039, "on"}, {1173, "on"}, {1069, "on"}}},
        {"parallel, mixed override in segments: apply box shown, value box and pattern type disabled",
         "#191",
         [](UnderlaySettings& s) {
             // The mixed list gets the very setting that is passed to the popup. Its value is
             // still choice 0, so the disabled value box and the shown apply box come from its
             // being mixed.
             s.mixed.add(s.parallelOverride);
             CParallelPopup::run(s.page(0), s.parallelAngle, s.parallelPattern, s.parallelConnEnd, s.parallelOverride);
         },
         doNothing,
         {{1196, "on"}, {1195, "off"}, {1054, "off"}, {1053, "off"}, {1047, "on"}, {1057, "on"}}},
        {"parallel: ticking the override enables the pattern type",
         "#191",
         [](UnderlaySettings& s) {
             // The override starts at "No" and is not mixed, so the apply box 1196 stays hidden
             // and the value box 1195 can be clicked directly.
             CParallelPopup::run(s.page(0), s.parallelAngle, s.parallelPattern, s.parallelConnEnd, s.parallelOverride);
         },
         [](ModalDialog& d) {
             // With the override clear the pattern combo is off; the click below must turn it on
             // at once, without closing the popup.
             EXPECT_EQ(standOf(d.item(1054)), "off");
             d.click(1195);
         },
         {{1054, "on"}, {1053, "on"}, {1196, "hidden"}}},
        {"parallel in a style without pattern type, override clear: the combo stays enabled",
         "#191",
         [](UnderlaySettings& s) {
             // The null stands for a pattern type the style does not have. The parallel popup
             // keeps its combo enabled here, while the zig-zag popup in the next case disables its
             // own; the two rules differ and are pinned separately.
             CParallelPopup::run(s.page(1), s.parallelAngle, nullptr, s.parallelConnEnd, s.parallelOverride);
         },
         doNothing,
         {{1054, "on"}, {1196, "on"}, {1195, "on"}}},
        {"zig-zag in a style without pattern type, override clear: the combo is disabled",
         "#193",
         [](UnderlaySettings& s) { CZigZagPopup::run(s.page(1), s.zigzagAngle, nullptr, s.zigzagOverride); },
         doNothing,
         {{1083, "off"}, {1193, "on"}, {1194, "on"}}},
        {"zig-zag without an override setting: both boxes hidden",
         "#193",
         [](UnderlaySettings& s) { CZigZagPopup::run(s.page(1), s.zigzagAngle, s.zigzagPattern, nullptr); },
         doNothing,
         {{1193, "hidden"}, {1194, "hidden"}, {1078, "on"}}},
        {"lattice in a style without full lattice: both boxes stay visible and enabled",
         "#194",
         [](UnderlaySettings& s) { CLatticePopup::run(s.page(1), s.latticeAngles, nullptr, s.latticeConnEnd); },
         doNothing,
         {{1157, "on"}, {1183, "on"}, {1158, "on"}, {1159, "on"}}},
        {"lattice in segments without full lattice: both boxes hidden",
         "#194",
         [](UnderlaySettings& s) { CLatticePopup::run(s.page(0), s.latticeAngles, nullptr, s.latticeConnEnd); },
         doNothing,
         {{1157, "hidden"}, {1183, "hidden"}}},
    };
    for (const EnablingCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets fresh settings, because open may change a choice or add to the mixed
        // list.
        UnderlaySettings s;
        // The expectation must be queued before open, which runs the popup modally. The lambda
        // captures by reference, which works because it is run while open is still on the stack.
        automation::expectDialog(c.templateName, [&](ModalDialog& d) {
            c.act(d);
            for (auto [id, stand] : c.expected) EXPECT_EQ(standOf(d.item(id)), stand) << "control " << id;
            // Leaving by Cancel ends the modal loop, so that open returns and the next case can
            // start.
            d.end(IDCANCEL);
        });
        c.open(s);
    }
}

TEST(UnderlayPopups, OkWritesEachKindsFieldsInTheirUnits) {
    // Contour: lengths typed in the page's units (millimetres here) come back.
    UnderlaySettings s;
    automation::expectDialog("#139", [](ModalDialog& d) {
        // The stored 1.5 is shown with two decimals and its unit.
        EXPECT_EQ(d.text(1172), "1.50 mm");
        d.type(1172, "2.25 mm");
        d.type(115, "4");
        // Control 123 is this popup's OK button; the perpendicular popup has 1181 for the same
        // job.
        d.click(123);
    });
    CContourPopup::run(s.page(0), 1, s.repeats, s.contourDropRun, s.insetB, s.contourMin, s.contourGap);
    // The typed unit is stripped: the working copy holds the plain number. The popup writes into
    // the settings passed in as well as into the output list.
    EXPECT_EQ(s.contourMin->getString(), "2.25");
    EXPECT_EQ(s.repeats->getString(), "4");
    // All five labels are recorded, though only two fields were edited: OK writes untouched fields
    // too.
    EXPECT_EQ(s.recorded(), (std::set<std::string>{"Contour Repeats", "Contour Inset B", "Contour Min Stitch Length",
                                                   "Contour Chord Gap", "Contour Drop Run Stitch"}));
}

TEST(UnderlayPopups, PerpendicularWritesItsOwnLengthsAndNeverADropRunItDoesNotHold) {
    // Segments without a zig-zag underlay: the number of lines and both
    // lengths are written, the drop-run stitch never.
    UnderlaySettings s;
    // OK is clicked with nothing edited, so what is recorded depends on the flags and the mode
    // alone.
    automation::expectDialog("#192", [](ModalDialog& d) { d.click(1181); });
    CPerpendicularPopup::run(s.page(0), 0, 1, s.nrLines, s.perpDropRun, s.perpConnEnd, s.perpMin, s.perpGap);
    // The line count and both lengths are written although their fields are disabled for these
    // flags; only the drop-run label is absent.
    EXPECT_EQ(s.recorded(), (std::set<std::string>{"Perpendicular Lines", "Perpendicular Min Stitch Length",
                                                   "Perpendicular Chord Gap", "Perpendicular Connection End"}));

    // A style writes the drop-run stitch as it writes the connection end.
    UnderlaySettings style;
    automation::expectDialog("#192", [](ModalDialog& d) {
        d.select(1067, 0);
        d.click(1181);
    });
    // Both flags are 0, which in segments would rule out the drop-run, yet style mode writes it
    // and the connection end regardless.
    CPerpendicularPopup::run(style.page(1), 0, 0, style.nrLines, style.perpDropRun, style.perpConnEnd, style.perpMin,
                             style.perpGap);
    // The setting started at choice 1, so 0 shows that the selection reached the working copy.
    EXPECT_EQ(style.perpDropRun->getSelectedInd(), 0);
    EXPECT_TRUE(style.recorded().count("Perpendicular Drop Run Stitch"));
    EXPECT_TRUE(style.recorded().count("Perpendicular Connection End"));
}
