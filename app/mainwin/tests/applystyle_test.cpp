// Apply Style: the dialog lists the stored styles that load and "Reset",
// answers the chosen style's id or the reset text, and Shift+L's command
// lays the chosen style onto the selected segment as one undoable step.
#include "corvane/PCommandLog.h"
#include "dialogs/StitchLossDlg.h"
#include "fosmere/PSelection.h"
#include "fosmere/PathSegGlobals.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/UnifiedWindow.h"
#include "progsettings/ApplyStyleDlg.h"
#include "shell/Registrations.h"
#include "tamsic/PFStyle.h"
#include "testing/app/StartedMainApp.h"
#include "win32/automation.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace automation = platform::automation;
using automation::ModalDialog;

namespace {

// Drives the style dialog both on its own and through the main window's command. Styles are first
// saved to the store that the dialog reads; a handler queued with expectDialog then plays the user
// while DoModal or the command runs, so it has to be queued beforehand. The stitch length is the
// one setting the styles carry, which lets the last test follow a style from the store to the
// segment and back through undo.
constexpr int kApplyStyleCommand = 32774, kRunClient = 8;

// The id is what the dialog answers, so two styles may share a name and still be told apart. The
// setting and the list live on this stack frame, and the style is saved before they go. A failed
// ASSERT leaves only this helper, not the test that called it.
void storeStyle(const char* name, const char* id, double stitchLength) {
    PFStyle style{PString(name), PString(id)};
    PSetting length(&gStitchLength, stitchLength);
    PList<PSetting*> settings;
    settings.add(&length);
    style.copySettings(settings);
    ASSERT_EQ(PFStyle::saveStyle(style), 0);
}

// Has to be called from inside a dialog handler, while the list box still exists.
std::vector<std::string> listed(ModalDialog& d) {
    std::vector<std::string> names;
    HWND list = d.item(ApplyStyleDlg::IDC_STYLE_LIST);
    const int n = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        char text[256] = "";
        SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        names.push_back(text);
    }
    return names;
}

// Plays one whole run of the dialog and returns what it left in the result; a negative index
// cancels instead of choosing.
std::string runChoosing(int index) {
    // Starts with text that is no valid answer, so a dialog that never writes its result is
    // noticed.
    PString result("left over");
    automation::expectDialog("#7030", [&](ModalDialog& d) {
        EXPECT_FALSE(IsWindowEnabled(d.item(IDOK))) << "OK waits for a choice";
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        if (index < 0) {
            d.click(IDCANCEL);
            return;
        }
        SendMessage(d.item(ApplyStyleDlg::IDC_STYLE_LIST), LB_SETCURSEL, static_cast<WPARAM>(index), 0);
        // LB_SETCURSEL moves the selection without notifying the parent window, so the
        // notification a real click would cause is sent by hand; the dialog enables OK in answer
        // to it.
        SendMessage(d.hwnd(), WM_COMMAND, MAKEWPARAM(ApplyStyleDlg::IDC_STYLE_LIST, LBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(d.item(ApplyStyleDlg::IDC_STYLE_LIST)));
        EXPECT_TRUE(IsWindowEnabled(d.item(IDOK)));
        d.click(IDOK);
    });
    ApplyStyleDlg dialog(&result);
    dialog.DoModal();
    return result.str();
}

TEST(ApplyStyle, TheListShowsTheStylesThenResetAndAnswersAnIdTheResetTextOrNothing) {
    apptest::StartedMainApp started;
    storeStyle("Dense", "dense-1", 2.0);
    storeStyle("Dense", "dense-2", 3.0);
    storeStyle("Light", "light", 4.0);
    std::vector<std::string> names;
    automation::expectDialog("#7030", [&](ModalDialog& d) {
        names = listed(d);
        d.click(IDCANCEL);
    });
    PString result("left over");
    ApplyStyleDlg shown(&result);
    EXPECT_EQ(shown.DoModal(), IDCANCEL);
    EXPECT_EQ(result.str(), "") << "Cancel leaves the result empty";
    EXPECT_EQ(names, (std::vector<std::string>{"Dense", "Dense", "Light", "Reset"}));
    // Row 1 is the second of the two equal names, and the expected id is that of the style stored
    // first.
    EXPECT_EQ(runChoosing(1), "dense-1") << "the first style of the name";
    EXPECT_EQ(runChoosing(2), "light");
    EXPECT_EQ(runChoosing(3), "Reset");
}

TEST(ApplyStyle, ShiftLLaysTheChosenStyleOnTheSelectionAsOneUndoableStep) {
    apptest::StartedMainApp started;
    registerStitchTypes();
    storeStyle("Long", "long", 4.5);
    MainWindow* frame = started.app.getMainFrame();
    frame->newUntitledDesignWindow();
    auto* w = dynamic_cast<UnifiedWindow*>(frame->getActiveDesignWin());
    ASSERT_NE(w, nullptr);
    UnifiedDesign& design = *w->getUnifiedDesign();
    std::vector<SimplePathVertexTriple> corners;
    for (DPoint p : {DPoint(0, 0), DPoint(200, 0), DPoint(200, 200)}) corners.emplace_back(p);
    auto seg = std::make_unique<PathSeg>();
    seg->addSimplePath(design.adoptSimplePath(std::make_unique<SimplePath>(corners, 0)));
    seg->addStitchClient(design.adoptStitchClient(std::unique_ptr<StitchClientBase>(
        PathSegGlobals::createStitchClient(StitchClientType(kRunClient), *seg->getStitchClientPath()))));
    // The design takes the segment over in the next line and leaves seg empty, so the plain
    // pointer is kept for the selection and for reading the settings.
    PathSeg* path = seg.get();
    design.addSegment(std::move(seg));
    design.updateStitchDesign();
    w->setSelection(new PSelection(path), 1);
    // Reads the segment's present stitch length anew on each call; -1 means that the segment has
    // no such setting.
    auto length = [&] {
        PList<PSetting*> settings;
        path->getAllSettingList(settings);
        for (int i = 0; i < settings.length(); ++i)
            if (settings[i]->getLabel() == &gStitchLength) return std::get<double>(settings[i]->getValue());
        return -1.0;
    };
    const double before = length();
    // If the segment already had 4.5, the later comparison would pass without any style being
    // applied.
    ASSERT_NE(before, 4.5);
    automation::expectDialog("#7030", [&](ModalDialog& d) {
        // Row 0 is "Long", the only style stored here; "Reset" comes after the styles.
        SendMessage(d.item(ApplyStyleDlg::IDC_STYLE_LIST), LB_SETCURSEL, 0, 0);
        SendMessage(d.hwnd(), WM_COMMAND, MAKEWPARAM(ApplyStyleDlg::IDC_STYLE_LIST, LBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(d.item(ApplyStyleDlg::IDC_STYLE_LIST)));
        d.click(IDOK);
        // The new settings make the segment's stitches anew.
        automation::expectDialog(StitchLossDlg::kTemplate, [](ModalDialog& q) { q.click(IDYES); });
    });
    PEvent command(frame, WM_COMMAND, static_cast<WPARAM>(kApplyStyleCommand), 0);
    EXPECT_EQ(frame->processEvent(command), 1);
    automation::pumpMessages();
    EXPECT_DOUBLE_EQ(length(), 4.5);
    ASSERT_TRUE(w->getCommandLog()->moreUndos());
    w->getCommandLog()->undo();
    EXPECT_DOUBLE_EQ(length(), before);
    EXPECT_FALSE(w->getCommandLog()->moreUndos()) << "one step";
}

}  // namespace
