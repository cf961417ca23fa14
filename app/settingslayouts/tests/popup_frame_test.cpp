// The rules every option popup follows, worked through the zig-zag underlay
// popup as a person would: a value that differs across the segments opens
// blank and stays as it is unless given one; OK (or Enter) writes what
// shows a value, takes it off the mixed list and records it once per label
// in the sheet's output list; a read-only popup writes nothing; a text the
// setting refuses changes nothing.
#include "settingslayouts/CZigZagPopup.h"
#include "tamsic/tamsic.h"
#include "win32/automation.h"
#include "win32/controls.h"
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace automation = platform::automation;
using automation::ModalDialog;

namespace {

// These are the control ids of the popup. The apply box and the value box of the yes/no setting
// are two separate controls.
enum : int { kAngle = 1078, kOverride = 1194, kApply = 1193, kPattern = 1083, kOk = 1076 };

// The zig-zag popup's three settings as a page holds them, its lists and
// what came of one or more runs.
struct ZigZagPage {
    // Each page starts at angle 45 with the second entry of both lists, index 1, which reads
    // "Wave" for the pattern and "Yes" for the override.
    std::unique_ptr<PSetting> angle{new PSetting(&gZigZagAngle, 45)};
    std::unique_ptr<PSetting> pattern{new PListData(&gZigZagPatternType, &gUnderlayPatternTypeData, 1)};
    std::unique_ptr<PSetting> override_{new PListData(&gOverrideZigZagPattern, &gNoYesData, 1)};
    // The mixed list only points at the three settings above, which the page frees itself. The
    // output list's entries are separate and are freed in the destructor.
    PList<PSetting*> mixed;
    PList<PSetting*> output;
    ~ZigZagPage() { freeSettingList(output); }

    void run(int styleMode, int readOnly, bool withOutput, std::function<void(ModalDialog&)> script) {
        // The script must be waiting before the popup opens, as run() hands control to the popup.
        automation::expectDialog("#193", script);
        PopupPageContext page;
        page.readOnly = readOnly;
        page.styleMode = styleMode;
        page.mixed = &mixed;
        // A null output stands for a caller that keeps no record. Values must still be written
        // then.
        page.output = withOutput ? &output : nullptr;
        CZigZagPopup::run(page, angle.get(), pattern.get(), override_.get());
    }
    std::string nameOf(const PSetting* s) const {
        // Settings are told apart by the address of their label, so an entry of the output list is
        // named as well as the page's own setting. Anything that is neither angle nor pattern
        // counts as the override.
        return s->getLabel() == angle->getLabel()     ? "angle"
               : s->getLabel() == pattern->getLabel() ? "pattern"
                                                      : "override";
    }
    // The values, the mixed list and the output list as one line.
    std::string state() const {
        // The lists show up in the order of their entries, and each entry ends with a comma, so
        // the expected lines also fix the order: angle, pattern, override.
        std::string r = "angle=" + angle->getString().str() + " pattern=" + std::to_string(pattern->getSelectedInd()) +
                        " override=" + std::to_string(override_->getSelectedInd()) + " mixed=[";
        for (PSetting* s : mixed) r += nameOf(s) + ",";
        r += "] out=[";
        for (PSetting* s : output) r += nameOf(s) + ":" + s->getString().str() + ",";
        return r + "]";
    }
};

struct OkRuleCase {
    const char* what;
    int styleMode, readOnly;
    bool withOutput;
    std::vector<const char*> mixedAtStart;  // "angle", "pattern", "override"
    std::function<void(ModalDialog&)> script;
    int runs;
    const char* expected;
};

// Shared by the cases that change nothing before pressing OK.
void okClicked(ModalDialog& d) { d.click(kOk); }

}  // namespace

TEST(PopupFrame, OneOkRuleTableOverMixedModeApplyBoxEmptyEditOutputListAndReadOnly) {
    // The fields run: description, style mode, read-only, output list, settings mixed at the
    // start, script, number of runs, expected state. Most cases differ from the first one in a
    // single point, which shows what that point changes.
    const std::vector<OkRuleCase> cases = {
        {"segments, uniform values: each one written and recorded",
         0,
         0,
         true,
         {},
         okClicked,
         1,
         "angle=45 pattern=1 override=1 mixed=[] out=[angle:45,pattern:Wave,override:Yes,]"},
        {"a mixed edit left empty stays mixed and unrecorded",
         0,
         0,
         true,
         {"angle"},
         okClicked,
         1,
         "angle=45 pattern=1 override=1 mixed=[angle,] out=[pattern:Wave,override:Yes,]"},
        {"a value typed into a mixed edit is written, off the mixed list, recorded once",
         0,
         0,
         true,
         {"angle"},
         [](ModalDialog& d) {
             d.type(kAngle, "30");
             d.click(kOk);
         },
         1,
         "angle=30 pattern=1 override=1 mixed=[] out=[angle:30,pattern:Wave,override:Yes,]"},
        {"a mixed combo left without selection stays mixed",
         0,
         0,
         true,
         {"pattern"},
         okClicked,
         1,
         "angle=45 pattern=1 override=1 mixed=[pattern,] out=[angle:45,override:Yes,]"},
        {"segments: a mixed yes/no with its apply box clear keeps every segment's value",
         0,
         0,
         true,
         {"override"},
         okClicked,
         1,
         "angle=45 pattern=1 override=1 mixed=[override,] out=[angle:45,pattern:Wave,]"},
        {"segments: ticking the apply box of a mixed yes/no writes the value box",
         0,
         0,
         true,
         {"override"},
         [](ModalDialog& d) {
             // A mixed yes/no opens with its value box clear, so ticking only the apply box writes
             // that clear box: the override goes from 1 to 0 and is recorded as "No".
             d.click(kApply);
             d.click(kOk);
         },
         1,
         "angle=45 pattern=1 override=0 mixed=[] out=[angle:45,pattern:Wave,override:No,]"},
        {"style: a yes/no whose apply box is cleared goes on the mixed list",
         1,
         0,
         true,
         {},
         [](ModalDialog& d) {
             // In style mode the apply box of a uniform yes/no starts ticked, so one click clears
             // it. The setting keeps its value 1 and only joins the mixed list.
             d.click(kApply);
             d.click(kOk);
         },
         1,
         "angle=45 pattern=1 override=1 mixed=[override,] out=[angle:45,pattern:Wave,]"},
        {"read-only: nothing is written or recorded",
         0,
         1,
         true,
         {"angle"},
         okClicked,
         1,
         "angle=45 pattern=1 override=1 mixed=[angle,] out=[]"},
        {"Enter applies as OK does",
         0,
         0,
         true,
         {},
         [](ModalDialog& d) { SendMessage(d.hwnd(), WM_COMMAND, IDOK, 0); },
         1,
         "angle=45 pattern=1 override=1 mixed=[] out=[angle:45,pattern:Wave,override:Yes,]"},
        {"without an output list values are still written and taken off the mixed list",
         0,
         0,
         false,
         {"angle"},
         [](ModalDialog& d) {
             d.type(kAngle, "12");
             d.click(kOk);
         },
         1,
         "angle=12 pattern=1 override=1 mixed=[] out=[]"},
        {"two OKs leave one entry per label, with the later value",
         0,
         0,
         true,
         {},
         [](ModalDialog& d) {
             // The counter is static so that it lasts from one run of the popup to the next: the
             // first run types 20, the second 25. Taking it modulo 2 keeps that order when the
             // whole test is repeated in one process.
             static int run = 0;
             d.type(kAngle, ++run % 2 ? "20" : "25");
             d.click(kOk);
         },
         2,
         "angle=25 pattern=1 override=1 mixed=[] out=[angle:25,pattern:Wave,override:Yes,]"},
        {"a text the setting refuses leaves it and both lists as they were",
         0,
         0,
         true,
         {"angle"},
         [](ModalDialog& d) {
             // Only the angle is refused. The pattern and the override in the same popup are still
             // written and recorded.
             d.type(kAngle, "steep");
             d.click(kOk);
         },
         1,
         "angle=45 pattern=1 override=1 mixed=[angle,] out=[pattern:Wave,override:Yes,]"},
        {"Cancel writes nothing",
         0,
         0,
         true,
         {},
         [](ModalDialog& d) {
             // A valid new angle is typed first, so the unchanged 45 shows that Cancel dropped it.
             d.type(kAngle, "10");
             d.click(1077);
         },
         1,
         "angle=45 pattern=1 override=1 mixed=[] out=[]"},
    };
    for (const OkRuleCase& c : cases) {
        SCOPED_TRACE(c.what);
        ZigZagPage page;
        for (const char* name : c.mixedAtStart)
            page.mixed.add(std::string(name) == "angle"     ? page.angle.get()
                           : std::string(name) == "pattern" ? page.pattern.get()
                                                            : page.override_.get());
        // All runs of a case work on the same page, so a second run finds the values and lists the
        // first one left behind.
        for (int i = 0; i < c.runs; ++i) page.run(c.styleMode, c.readOnly, c.withOutput, c.script);
        EXPECT_EQ(page.state(), c.expected);
    }
}

TEST(PopupFrame, MixedValuesOpenBlankAndReadOnlyControlsAreDisabled) {
    ZigZagPage page;
    page.mixed.add(page.angle.get());
    page.mixed.add(page.pattern.get());
    page.mixed.add(page.override_.get());
    page.run(0, 0, true, [](ModalDialog& d) {
        EXPECT_EQ(d.text(kAngle), "");
        EXPECT_EQ(d.selection(kPattern), -1);
        // A value box has no blank state of its own here, so a mixed yes/no shows clear and
        // disabled, and the visible apply box tells that it has no common value.
        EXPECT_EQ(d.check(kOverride), BST_UNCHECKED);
        EXPECT_FALSE(IsWindowEnabled(d.item(kOverride)));
        EXPECT_TRUE(IsWindowVisible(d.item(kApply)));
        d.click(kApply);
        EXPECT_TRUE(IsWindowEnabled(d.item(kOverride))) << "the apply box enables its value box";
        d.end(IDCANCEL);
    });
    // A second page without mixed settings shows that read-only disables the controls but still
    // displays the values.
    ZigZagPage readOnly;
    readOnly.run(0, 1, true, [](ModalDialog& d) {
        EXPECT_EQ(d.text(kAngle), "45");
        for (int id : {kAngle, kPattern, kOverride}) EXPECT_FALSE(IsWindowEnabled(d.item(id))) << id;
        EXPECT_FALSE(IsWindowVisible(d.item(kApply))) << "a uniform yes/no in segment mode has no apply box";
        d.end(IDCANCEL);
    });
}
