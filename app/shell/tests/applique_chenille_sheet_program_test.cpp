// The applique and chenille family's pages as a person meets them in the
// started program: a segment of the page's stitch type selected, its
// settings sheet opened from the settings ribbon, a value changed on the
// page, OK; the segment has the new value, and after undo the old one.
#include "corvane/PCommandLog.h"
#include "designwin/PCanvas.h"
#include "fosmere/PSelection.h"
#include "mainwin/MainWindow.h"
#include "mainwin/Ribbon.h"
#include "outlinewin/DozWin.h"
#include "rastock/rastock.h"
#include "stitchpages/tests/PagesFixture.h"
#include "tamsic/tamsic.h"
#include "testing/app/StartedMainApp.h"
#include "win32/automation.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace automation = platform::automation;

// One round through a settings page. The label in changed must also appear in settings with the
// value in before, since that is what undo has to bring back; title picks the page and edit is the
// id of the control typed into.
struct PageTry {
    const char* title;
    int stitchType;
    std::vector<std::pair<const PLabel*, double>> settings;
    int edit;
    const char* typed;
    const PLabel* changed;
    double before, after;
};

// Gives -1 when the client has no such setting. No row expects -1, so a lost setting fails the
// comparison instead of crashing.
double valueOf(const GenericStitchClient& client, const PLabel& label) {
    const PSetting* s = client.getSetting(label);
    return s ? std::get<double>(s->getValue()) : -1;
}

TEST(AppliqueChenilleSheetProgram, EachPageChangesTheSegmentAndUndoPutsItBack) {
    // Two rows share SCT_Latticechen and differ in the page they open, so the title, not the
    // stitch type, decides which page is tried.
    const PageTry tries[] = {
        {"Applique",
         SCT_Applique,
         {{&gApplique, 1}, {&gAppliqueType, 0}, {&gNewSteilWidth, 2}},
         5279,
         "3.5",
         &gNewSteilWidth,
         2,
         3.5},
        {"Chenille",
         SCT_Latticechen,
         {{&gBeforeFillLine1Type, 0}, {&gBeforeFillLine1Stitch, 2}, {&gChainOverlap, 1}},
         4514,
         "3",
         &gBeforeFillLine1Stitch,
         2,
         3},
        {"Chenille Effects",
         SCT_Latticechen,
         {{&gBeforeFillLine1Type, 0}, {&gChainOverlap, 1}},
         4502,
         "4",
         &gChainOverlap,
         1,
         4},
        {"Spiro Chenille", SCT_Spirochen, {{&gNumChains, 3}, {&gSpiroDensity, 1}}, 4503, "5", &gNumChains, 3, 5},
        {"Moss", SCT_Moss, {{&gMossType, 0}, {&gMossWalkLength, 2}}, 5111, "3", &gMossWalkLength, 2, 3},
        {"Chain", SCT_Chain, {{&gChainDropStitch, 0}, {&gChainWalkLength, 2}}, 4105, "3", &gChainWalkLength, 2, 3},
    };
    for (const PageTry& t : tries) {
        SCOPED_TRACE(t.title);
        // The client outlives the window's segment.
        auto client = std::make_unique<GenericStitchClient>(t.stitchType);
        PSetBag given;
        for (auto [label, value] : t.settings) given.add(pagestest::make(*label, value));
        client->setSettingList(given.getSettings());
        // A new program for each row, so the command log holds no steps from the row before. Being
        // declared after client, it is also destroyed before it.
        apptest::StartedMainApp s;
        s.app.getWorkstationContext()->setPreserveStcEditsOnOutlineEdit(0);
        DozWin* window = s.app.getMainFrame()->newUntitledDesignWindow();
        ASSERT_NE(window, nullptr);
        auto* seg = new PathSeg;
        seg->addStitchClient(client.get());
        window->insertSegment(seg, 0, 0);
        PList<GenericSegment*> selected;
        selected.add(seg);
        window->setSelection(new PSelection(selected), 1);
        auto* ribbon = dynamic_cast<Ribbon*>(s.app.getMainFrame()->getRibbon());
        ASSERT_NE(ribbon, nullptr);
        PList<PSetting*> shown;
        for (PSetting* setting : client->getSettings().getSettings()) shown.add(setting);
        ASSERT_EQ(ribbon->add(shown, window), 0);

        // The script has to be registered before forward(), which opens the sheet: a modal dialog
        // returns only once it is closed.
        automation::expectDialog("PStylePropertyDialog", [&](automation::ModalDialog& d) {
            // A failed ASSERT here leaves only the lambda, not the test; the checks after
            // forward() still run.
            ASSERT_NE(pagestest::goTo<PSPage>(d, t.title), nullptr);
            d.focus(t.edit);
            d.setText(t.edit, t.typed);
            d.focus(IDOK);
            d.click(IDOK);
        });
        ribbon->forward();
        // A script left over means the sheet never opened.
        EXPECT_TRUE(automation::unusedDialogScripts().empty());
        PCommandLog& log = *window->getCanvas()->getCommandLog();
        // OK must log exactly one step, and inserting and selecting the segment none, so that the
        // single undo below takes back the edit: for Applique 2 becomes 3.5, then 2 again.
        ASSERT_EQ(log.length(), 1);
        EXPECT_EQ(valueOf(*client, *t.changed), t.after);
        log.undo();
        EXPECT_EQ(valueOf(*client, *t.changed), t.before);
        // The ribbon was handed pointers to the client's own settings, so it is emptied while the
        // client still exists.
        ribbon->clear();
    }
}

}  // namespace
