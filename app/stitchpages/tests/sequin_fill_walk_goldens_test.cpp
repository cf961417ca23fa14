// The sequin fill and rhinestone fill pages tried as a new user would in the
// started program (a segment of the page's stitch type selected, its sheet
// opened from the settings ribbon, one value changed, OK, undo), and as a
// person first sees them, rendered headless with the pinned fonts and
// compared with their reviewed pictures.
#include "corvane/PCommandLog.h"
#include "designwin/PCanvas.h"
#include "fosmere/PSelection.h"
#include "mainwin/MainWindow.h"
#include "mainwin/Ribbon.h"
#include "outlinewin/DozWin.h"
#include "rastock/rastock.h"
#include "stitchpages/tests/PagesFixture.h"
#include "stitchpages/tests/WalkedSegment.h"
#include "testing/app/StartedMainApp.h"
#include "testing/platform/Golden.h"
#include "testing/platform/TempDir.h"
#include <memory>
#include <variant>

using namespace pagestest;

namespace {

// A bag with the edited setting and one more goes onto a segment of the case's stitch type. The
// ribbon is given the settings read back from that segment, opens the page for them, and the
// page's OK has to reach the segment as a single command whose undo restores the first value.
TEST(SequinFillWalk, EachFillPageChangesItsSegmentOnOkAndUndoPutsTheOldValueBack) {
    struct Case {
        const char* title;
        int stitchType;
        const PLabel* edited;
        int edit;
        double before, after;
        const PLabel* more;  // another setting the segment has
    };
    const Case cases[] = {
        {"Sequin Fill", SCT_ComplexSequinFill, &gSequinLineSpacing, 5004, 1.5, -2, &gOneDirectionFill},
        {"Rhinestone Fill", SCT_RhinestoneFill, &gRhinestonePatternOffset, 1010, 0.5, 1.25, &gRhinestoneFillType},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        PSetBag bag;
        bag.add(make(*c.edited, c.before));
        bag.add(make(*c.more, 0));
        WalkedSegment t(c.stitchType, bag);
        auto* ribbon = dynamic_cast<Ribbon*>(t.s.app.getMainFrame()->getRibbon());
        ASSERT_NE(ribbon, nullptr);
        PList<PSetting*> shown;
        // The ribbon gets the segment's own settings, looked up by label, not the bag's. The list
        // holds plain pointers, hence the cast.
        for (PSetting* given : bag.getSettings())
            shown.add(const_cast<PSetting*>(t.client->getSetting(*given->getLabel())));
        ASSERT_EQ(ribbon->add(shown, t.window), 0);
        // The handler is registered before forward() opens the sheet, because a modal dialog holds
        // the caller until it closes.
        automation::expectDialog("PStylePropertyDialog", [&](ModalDialog& d) {
            ASSERT_NE(goTo<PSPage>(d, c.title), nullptr);
            d.focus(c.edit);
            // std::to_string writes six decimals, so 1.25 is typed as "1.250000" and -2 as
            // "-2.000000".
            d.type(c.edit, std::to_string(c.after));
            // The focus leaves the edit before the click, as it does when a person presses OK.
            d.focus(IDOK);
            d.click(IDOK);
        });
        ribbon->forward();
        ribbon->clear();
        EXPECT_DOUBLE_EQ(t.number(*c.edited), c.after);
        // Exactly one logged command means that a single undo takes the whole edit back.
        ASSERT_EQ(t.commandLog().length(), 1);
        t.commandLog().undo();
        EXPECT_DOUBLE_EQ(t.number(*c.edited), c.before);
    }
}

TEST_F(PagesTest, SequinFillAndRhinestoneFillPagesLookAsReviewed) {
    struct Case {
        const char* title;
        const char* golden;
        std::vector<const PLabel*> labels;
    };
    const Case cases[] = {
        {"Sequin Fill",
         "page-sequin-fill",
         {&gSequinFillType, &gEdgeConnection, &gAutoFitToShape, &gSequinLineSpacing, &gSequinPatternOffset,
          &gSequinFittingTolerance, &gSequinFillTravellingRoute, &gUniformFillDirection, &gOneDirectionFill,
          &gSequinFillSize, &gSequinFill2Size, &gSequinFillHoleSize, &gSequinFillSpacing, &gSequinFill2Spacing,
          &gSequinFillRepeat, &gSequinFillNumber}},
        {"Rhinestone Fill",
         "page-rhinestone-fill",
         {&gRhinestoneFillType, &gRhinestoneAutoFitToShape, &gRhinestoneLineSpacing, &gRhinestonePatternOffset,
          &gRhinestoneFittingTolerance}},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // The bag belongs to the fixture, so the first page's settings must go before the second
        // page is shown.
        settings.empty();
        // Each label gets the value 1. The label list and this value decide what the picture
        // shows, so changing either calls for a new picture.
        for (const PLabel* l : c.labels) settings.add(make(*l, 1));
        expectPageAsReviewed(c.title, c.golden, dir.str());
    }
}

}  // namespace
