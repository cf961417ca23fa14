// A person at the test X server gives an outline of the bundled "edits.tvx"
// a second stitch type in the real program: the fur stitch selected, the
// group menu's "Properties..." opens "Edit Stitch Types"; "Add stitch
// type..." asks "Choose Stitch Type", where "Run" and OK append it; a click
// on "Done" closes the list with what was added. (A right click opens the
// menu: the person has unticked "Generate stitches on right click".) The
// person opens the list again by the menu key Ctrl+E and leaves it by Esc,
// which changes nothing and logs nothing. The design files written by File
// > Save As then hold the fur stitch with two types; one Ctrl+Z gives the
// sample back, the canvas as it showed the fur stitch selected. Skipped
// without the test server.
#include "SelectionWalk.h"
#include "pathtools/PathSegStitchClientFactoryDialog.h"
#include "pathtools/StitchClientListDialogDialog.h"
#include "testing/platform/Keysyms.h"
#include "win32/dialog.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kTypesFurStitch = 3, kTypesProperties = 1007;

// The list laid out here only to find its buttons.
INT_PTR typesQuietProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// The stitch types of the segment, in sewing order.
std::vector<int> typesOf(UnifiedWindow* w, int segment) {
    std::vector<int> out;
    auto* path = w ? dynamic_cast<PathSeg*>(w->getDesign()->segment(segment)) : nullptr;
    for (int i = 0; path && i < path->getNumClients(); ++i)
        out.push_back(path->getClient(i) ? path->getClient(i)->getClientType() : -1);
    return out;
}

// The row at which the chooser offers the type: the registered types in
// order, those it never offers passed over; -1 when not offered.
int offeredRow(StitchClientType wanted) {
    PList<StitchClientType> types;
    PathSegGlobals::theSCTFactoryRegistry.getRegisteredFormats(types);
    int row = 0;
    for (StitchClientType type : types) {
        if (!PathSegStitchClientFactoryDialog::isOffered(type)) continue;
        if (type == wanted) return row;
        ++row;
    }
    return -1;
}

// The person has unticked "Generate stitches on right click", so that a
// right click on the selection opens the menu.
class StitchTypesOnDisplay : public apptest::SelectionWalk {
protected:
    void SetUp() override {
        apptest::SelectionWalk::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        std::ofstream(program->folder().data() / "qrdcfg.ini", std::ios::binary)
            << "[Design Context]\r\nGenStitch=0\r\n";
    }
    std::vector<int> typesIn(const fs::path& file) {
        return typesOf(here->app.getMainFrame()->openFileWithOwnFormat(file.c_str(), 0, 1), kTypesFurStitch);
    }
};

TEST_F(StitchTypesOnDisplay, PropertiesAddsARunToTheFurStitchAndUndoGivesTheSampleBack) {
    ASSERT_TRUE(layOut("edits.tvx"));
    ASSERT_EQ(typesOf(laidOut, kTypesFurStitch), std::vector<int>{SCT_Dogstitch}) << "the sample's fur stitch";
    const int runRow = offeredRow(SCT_Run);
    ASSERT_GE(runRow, 0) << "Run is offered";
    // The group menu a lone fur stitch gets, as prepared here.
    GenericSegment* fur = laidOut->getDesign()->segment(kTypesFurStitch);
    laidOut->setSelection(new PSelection(fur), 1);
    laidOut->showGroupMenu(fur);
    HMENU group = GetSubMenu(laidOut->getPopupMenu().getHMENU(), 0);
    ASSERT_NE(group, nullptr);
    const int propertiesRow = apptest::keyboardRow(group, "", kTypesProperties);
    ASSERT_GE(propertiesRow, 0) << "the group menu offers Properties...";
    laidOut->setSelection(nullptr, 1);
    // Where the list laid out here has "Done".
    POINT doneAt{};
    {
        HWND laid =
            CreateDialogParam(nullptr, StitchClientListDialogDialog::kTemplate, laidOut->getHWND(), typesQuietProc, 0);
        ASSERT_NE(laid, nullptr);
        doneAt = centreInDialog(laid, GetDlgItem(laid, IDOK));
        DestroyWindow(laid);
    }

    ASSERT_TRUE(startOn(work / "edits.tvx")) << program->standardError();
    const std::vector<uint32_t> selected = selectAt(DPoint(150, 100));
    ASSERT_FALSE(selected.empty()) << "the fur stitch is selected";

    // A right click inside it, or the menu key Ctrl+E, opens the group
    // menu; the pointer leaves the menu's rows, then Down to Properties...
    // and Return.
    const XClient::Rect frameRect = person->geometry(main);
    auto openTypes = [&](bool byMenuKey) {
        uint32_t shown = 0;
        for (int attempt = 0; attempt < 3 && !shown; ++attempt) {
            if (byMenuKey)
                person->type(keysym::kE, {keysym::kControl});
            else
                clickOn(onScreen(DPoint(150, 25)), 3);
            if (!shownWindow("", 5000)) continue;
            person->moveTo(frameRect.x + 2, frameRect.y + 2);
            for (int i = 0; i <= propertiesRow; ++i) person->type(keysym::kDown);
            person->type(keysym::kReturn);
            shown = shownWindow("Edit Stitch Types", 4000);
            if (!shown) person->type(keysym::kEscape);
        }
        return shown;
    };
    uint32_t list = openTypes(false);
    ASSERT_NE(list, 0u) << "Properties... opens the stitch types" << program->standardError();
    ASSERT_TRUE(person->waitForFocus(list, 10000));
    // The list has the focus; with one type the moves and Delete are greyed,
    // so two Tabs reach "Add stitch type...".
    person->type(keysym::kTab);
    person->type(keysym::kTab);
    person->type(keysym::kReturn);
    const uint32_t chooser = shownWindow("Choose Stitch Type", 10000);
    ASSERT_NE(chooser, 0u) << "Add stitch type... asks which" << program->standardError();
    ASSERT_TRUE(person->waitForFocus(chooser, 10000));
    // OK has the focus: past Cancel to the list, down to "Run", round to OK.
    person->type(keysym::kTab);
    person->type(keysym::kTab);
    person->type(keysym::kHome);
    for (int i = 0; i < runRow; ++i) person->type(keysym::kDown);
    person->type(keysym::kTab);
    person->type(keysym::kReturn);
    ASSERT_TRUE(person->waitForFocus(list, 10000)) << "back in the list";
    // The person clicks "Done".
    clickIn(list, doneAt);
    ASSERT_TRUE(person->waitForFocus(main, 10000)) << "Done closes the list";
    ASSERT_TRUE(saveAs(work / "added.tvx")) << program->standardError();

    // Opened again, by the menu key, and left by Esc: nothing changes,
    // nothing is logged.
    list = openTypes(true);
    ASSERT_NE(list, 0u) << "Properties... opens the stitch types again" << program->standardError();
    ASSERT_TRUE(person->waitForFocus(list, 10000));
    person->type(keysym::kEscape);
    ASSERT_TRUE(person->waitForFocus(main, 10000)) << "Esc closes the list";
    ASSERT_TRUE(saveAs(work / "escaped.tvx")) << program->standardError();

    person->type(keysym::kZ, {keysym::kControl});
    EXPECT_TRUE(shows(selected)) << "undo shows the fur stitch as selected at first";
    ASSERT_TRUE(saveAs(work / "undone.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);

    EXPECT_EQ(typesIn(work / "added.tvx"), (std::vector<int>{SCT_Dogstitch, SCT_Run}));
    EXPECT_EQ(typesIn(work / "escaped.tvx"), (std::vector<int>{SCT_Dogstitch, SCT_Run}));
    EXPECT_EQ(typesIn(work / "undone.tvx"), std::vector<int>{SCT_Dogstitch});
}

}  // namespace
