// "Command" at a stitch node: the current command and radio the stitch
// shows, the enabling by action and command, the looper text normalised
// as typed, the needle spin capped at 49, and the codes OK answers.
#include "dialogs/CCommandDlg.h"
#include "dialogs/SequinCommandDlg.h"
#include "tamsic/Sequins.h"
#include "tamsic/tamsic.h"
#include "testing/app/StartedApp.h"
#include "win32/automation.h"
#include "yarrick/PStcDesign.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace automation = platform::automation;

namespace {
using Cmd = CCommandDlg;

PStcNode* nodeOf(PStcDesign& design, int flags, int color = 0, int data = 0, int variant = 0) {
    PStitch s(0, 0, static_cast<uint8_t>(flags), static_cast<uint8_t>(color));
    // Data of 0 leaves the stitch as its constructor made it. Flags, colour and variant are cut to
    // one byte, so they must stay below 256.
    if (data) s.setData(data);
    s.variant = static_cast<uint8_t>(variant);
    // The node comes from the design, so the callers keep the design alive for as long as the
    // dialog uses the node.
    return design.add(s);
}

bool cmdEnabled(automation::ModalDialog& d, int id) { return ::IsWindowEnabled(d.item(id)) != FALSE; }

TEST(CommandDialog, TheStitchShowsItsCommandAndChecksItsRadio) {
    struct Case {
        int flags, color, data, variant;
        const char* current;
        // Besides the radio this decides about OK: with no radio checked the dialog has nothing to
        // answer and OK must be disabled.
        int checked;  // 0: none
    } cases[] = {
        {49, 0, 0, 0, "", 0},
        {17, 0, 0, 0, "", 0},
        {2, 4, 0, 0, "Needle  5", Cmd::IDC_COLOR_CHANGE},
        {20, 0, 0, 1, "Drop Sequin 2", Cmd::IDC_DROP_SEQUIN_2},
        {20, 0, 0, 2, "Drop Sequin", 0},
        {15, 8, 10, 0, "Chenille Chain [ Needle Height : 10; Looper Number : c(3) ]", Cmd::IDC_CHAIN},
        {44, 0, 3, 0, "Lock Stitch Chenille Zigzag 5 [ Nipple Stroke : 3 ]", 1041},
    };
    // The stitch counts needles from 0 and the dialog from 1, so colour 4 reads "Needle  5". A
    // sequin of variant 2 still has a text but no radio of its own.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        apptest::StartedApp app;
        PStcDesign design;
        PStcNode* node = nodeOf(design, c.flags, c.color, c.data, c.variant);
        automation::expectDialog("#7033", [&](automation::ModalDialog& d) {
            EXPECT_EQ(d.caption(), "Command");
            EXPECT_EQ(d.text(Cmd::IDC_CURRENT), c.current);
            // Goes through the whole range of command ids and passes over numbers without a
            // control, so a second checked radio would be noticed wherever it is.
            for (int id = Cmd::IDC_FIRST_COMMAND; id <= Cmd::IDC_LAST_COMMAND; ++id)
                if (id != c.checked && ::GetDlgItem(d.hwnd(), id)) {
                    EXPECT_NE(d.check(id), BST_CHECKED) << id;
                }
            if (c.checked) {
                EXPECT_EQ(d.check(c.checked), BST_CHECKED);
            }
            EXPECT_EQ(cmdEnabled(d, IDOK), c.checked != 0);
            if (c.flags == 2) {
                EXPECT_EQ(d.text(Cmd::IDC_NEEDLE), "5");
            }
            if (c.flags == 15) {
                EXPECT_EQ(d.text(Cmd::IDC_NEEDLE_HEIGHT), "H");
                EXPECT_EQ(d.text(Cmd::IDC_LOOPER), "c(3)");
            }
            d.click(IDCANCEL);
        });
        Cmd dialog(node);
        // Has to be set before the dialog opens; needle 5 of the colour change case lies within
        // these 10.
        dialog.setNeedleCount(10);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
}

TEST(CommandDialog, TheLooperTextIsNormalisedAsTyped) {
    struct Case {
        const char* typed;
        int looper;
        const char* shown;
    } cases[] = {
        {"e", 5, "e(5)"}, {"5", 5, "e(5)"}, {"e(5)", 5, "e(5)"}, {"19", 6, "f(6)"}, {"19999999999999999999", 6, "f(6)"},
        {"9", 3, "9"}};
    // A letter, a number or the full form all end as letter and number. 19 and a number too large
    // for 64 bits both end at 6, while a lone 9 leaves the text as typed and the looper at its
    // opening 3.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        apptest::StartedApp app;
        PStcDesign design;
        PStcNode* node = nodeOf(design, 15, 2);  // looper c(3)
        automation::expectDialog("#7033", [&](automation::ModalDialog& d) {
            // Setting the text acts like typing: the dialog rewrites the field at once, so the
            // next line already reads the normalised form.
            d.setText(Cmd::IDC_LOOPER, c.typed);
            EXPECT_EQ(d.text(Cmd::IDC_LOOPER), c.shown);
            d.click(IDCANCEL);
        });
        Cmd dialog(node);
        dialog.DoModal();
        // Read after a cancel: the member follows the typing and does not wait for OK, so it is
        // the dialog's result that tells whether it counts.
        EXPECT_EQ(dialog.m_looper, c.looper);
    }
}

TEST(CommandDialog, AddAndChangeEnableTheirCommandsAndOkAnswersTheirCodes) {
    struct Case {
        int action;  // control
        int radio;
        int code;
    } cases[] = {{Cmd::IDC_CHANGE, Cmd::IDC_DROP_SEQUIN_2, 716},
                 {Cmd::IDC_ADD, Cmd::IDC_DROP_SEQUIN_2, 814},
                 {Cmd::IDC_ADD, Cmd::IDC_CHANGEOVER, 810},
                 {Cmd::IDC_CHANGE, Cmd::IDC_FIRST_COMMAND, 701}};
    // The code depends on both choices: the same radio answers 716 when changing and 814 when
    // adding.
    for (const Case& c : cases) {
        apptest::StartedApp app;
        PStcDesign design;
        PStcNode* node = nodeOf(design, 1);  // a jump
        automation::expectDialog("#7033", [&](automation::ModalDialog& d) {
            // The jump opens with its own radio checked and with change as the action, which the
            // disabled changeover below shows.
            EXPECT_EQ(d.check(1004), BST_CHECKED);
            EXPECT_FALSE(cmdEnabled(d, Cmd::IDC_CHANGEOVER)) << "a jump changes into no changeover";
            d.click(Cmd::IDC_ADD);
            EXPECT_FALSE(cmdEnabled(d, Cmd::IDC_FIRST_COMMAND));
            EXPECT_TRUE(cmdEnabled(d, Cmd::IDC_CHANGEOVER));
            // The action is clicked before the radio because it decides which radios are enabled.
            // The first command is closed while adding, so the last case works only after going
            // back to change.
            d.click(c.action);
            d.click(c.radio);
            d.click(IDOK);
        });
        Cmd dialog(node);
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.m_resultCode, c.code);
    }
}

TEST(CommandDialog, EightyNeedlesCapTheColourChangeAt49) {
    apptest::StartedApp app;
    PStcDesign design;
    PStcNode* node = nodeOf(design, 2, 3);
    automation::expectDialog("#7033", [&](automation::ModalDialog& d) {
        int lo = 0, hi = 0;
        ::SendMessage(d.item(Cmd::IDC_NEEDLE_SPIN), UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lo),
                      reinterpret_cast<LPARAM>(&hi));
        EXPECT_EQ(hi, 49);
        d.setText(Cmd::IDC_NEEDLE, "50");
        // The refusal opens a message box inside the click on OK, so its answer must be registered
        // before that click.
        automation::expectMessageBox("", IDOK);
        d.click(IDOK);  // refused: beyond 49
        // The dialog must survive the refusal, so that the needle can be corrected and OK tried
        // again.
        EXPECT_FALSE(d.ended());
        d.setText(Cmd::IDC_NEEDLE, "49");
        d.click(IDOK);
    });
    Cmd dialog(node);
    dialog.setNeedleCount(80);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_needle, 49);
    EXPECT_EQ(dialog.m_resultCode, 788);
}

// "Settings..." shows the drop's sequin values (the stitch's shape number
// read through the shape table) and hands back what the sequin dialog
// accepted; a cancelled sequin dialog changes nothing.
TEST(CommandDialog, SettingsEditsTheDropsSequinValues) {
    apptest::StartedApp app;
    const PGUIDWrapper round = PGUIDWrapper::fromNumber(0x5101), star = PGUIDWrapper::fromNumber(0x5102);
    // The shape table is global. It is filled before the dialog reads shape number 3 from the
    // stitch, which resolves to the star, and emptied again at the end for later tests.
    gSequinShapeManager.add(PSequinShape("Round", round, {}));
    gSequinShapeManager.add(PSequinShape("Star", star, {}));
    // Differs from the stitch's needle 2, which is the one expected at the end.
    gSegmentColorData.setSegmentColor(6);
    PStcDesign design;
    PStcNode* node = nodeOf(design, 20, 0, 0, 1);
    node->getStitch().setSequin(3, 35, 35, 8);
    node->getStitch().setSequinNeedle(2);
    // The cancelled pass goes first, so the accepted one also shows that the next dialog opens on
    // the stitch's unchanged 7.0 and 1.6.
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept ? "accepted" : "cancelled");
        automation::expectDialog("#7033", [&](automation::ModalDialog& d) {
            ASSERT_TRUE(::IsWindowEnabled(d.item(Cmd::IDC_SETTINGS)));
            // Registered from inside the outer script because the sequin dialog opens within the
            // click on "Settings...", while the command dialog is still running.
            automation::expectDialog(SequinCommandDlg::kTemplate, [&](automation::ModalDialog& s) {
                // The stitch keeps fifths of a millimetre: 35 / 5 = 7.0 for the size and 8 / 5 =
                // 1.6 for the hole.
                EXPECT_DOUBLE_EQ(std::stod(s.text(SequinCommandDlg::kSize1)), 7.0);
                EXPECT_DOUBLE_EQ(std::stod(s.text(SequinCommandDlg::kHole2)), 1.6);
                s.setText(SequinCommandDlg::kSize1, "8");
                EXPECT_TRUE(s.select(SequinCommandDlg::kShape2, "Round"));
                s.click(accept ? IDOK : IDCANCEL);
            });
            d.click(Cmd::IDC_SETTINGS);
            d.click(IDOK);
        });
        Cmd dialog(node);
        ASSERT_EQ(dialog.DoModal(), IDOK);
        // The outer OK answers the same code in both passes; cancelling the inner dialog does not
        // cancel the command.
        EXPECT_EQ(dialog.m_resultCode, 716);
        // The 8 mm typed come back as 8 * 5 = 40. Only the first size and the second shape were
        // edited, so the other values must stay in both passes.
        EXPECT_DOUBLE_EQ(dialog.m_sequinSize[0], accept ? 40 : 35);
        EXPECT_DOUBLE_EQ(dialog.m_sequinSize[1], 35);
        EXPECT_DOUBLE_EQ(dialog.m_sequinHole[1], 8);
        EXPECT_TRUE(dialog.m_sequinShape[0] == star);
        EXPECT_TRUE(dialog.m_sequinShape[1] == (accept ? round : star));
        EXPECT_EQ(dialog.m_sequinNeedle[0], 2);
    }
    gSequinShapeManager.clear();
}

// The settings of the segment holding the stitch decide its sequins when
// it has any: shapes by name, sizes and holes in millimetres (the dialog
// keeps fifths), threads by needle; a list without sequin labels still
// decides, and an empty one leaves the stitch's values.
TEST(CommandDialog, TheSegmentsSequinSettingsDecideOverTheStitch) {
    apptest::StartedApp app;
    const PGUIDWrapper star = PGUIDWrapper::fromNumber(0x5102);
    gSequinShapeManager.add(PSequinShape("Star", star, {}));
    PStcDesign design;
    PStcNode* node = nodeOf(design, 20);
    node->getStitch().setSequin(1, 35, 35, 8);
    node->getStitch().setSequinNeedle(2);
    // The settings are locals that the cases hold by pointer, so they are declared before the
    // table and live through the loop.
    PChoiceStringData shape2(&gStitchSequin2Shape, "Star", &gSequinShapeManager);
    PSetting size1(&gSequinFillSize, 3.0), hole2(&gSequin2HoleSize, 0.4), other(&gStitchLength, 2.5);
    ThreadSetting needle1(&gStitchSequinColor, ThreadIdentifier{4});
    struct Case {
        const char* name;
        std::vector<PSetting*> settings;
        // The digit is the index into the dialog's arrays: 0 for the first sequin, 1 for the
        // second.
        double size0, hole1;
        int needle0;
        PGUIDWrapper shape1;
    };
    // 3.0 mm become 15 fifths and 0.4 mm become 2. With just a stitch length in the list the
    // values are 0 and a circle, not the stitch's 35, 8 and 2; those return when the list is
    // empty.
    const Case cases[] = {
        {"sequin settings", {&shape2, &size1, &hole2, &needle1, &other}, 15, 2, 4, star},
        {"no sequin label", {&other}, 0, 0, 0, PGUIDWrapper::circle()},
        {"none", {}, 35, 8, 2, PGUIDWrapper::circle()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        automation::expectDialog("#7033", [&](automation::ModalDialog& d) { d.click(IDCANCEL); });
        Cmd dialog(node);
        PList<PSetting*> list;
        for (PSetting* setting : c.settings) list.add(setting);
        // Given before the dialog opens. The values are checked after a cancel, so loading them
        // does not depend on OK.
        dialog.setSegmentSettings(list);
        dialog.DoModal();
        EXPECT_DOUBLE_EQ(dialog.m_sequinSize[0], c.size0);
        EXPECT_DOUBLE_EQ(dialog.m_sequinHole[1], c.hole1);
        EXPECT_EQ(dialog.m_sequinNeedle[0], c.needle0);
        EXPECT_TRUE(dialog.m_sequinShape[1] == c.shape1);
    }
    // The shapes are global and would otherwise still be in the table for the tests that follow.
    gSequinShapeManager.clear();
}

}  // namespace
