// The sequin, rhinestone, programmed, wave, carved tile and fractal fill pages tried as a
// new user would in the started program: a segment of the page's stitch type
// selected, its sheet opened from the settings ribbon, one value changed on
// the page, OK; the segment holds the new value, and undo brings the old one
// back.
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
#include <memory>
#include <variant>

using namespace pagestest;

namespace {

TEST(PatternSequinWalk, EachPageChangesItsSegmentOnOkAndUndoPutsTheOldValueBack) {
    struct Case {
        const char* title;
        int stitchType;
        const PLabel* edited;
        int edit;
        double before, after;
        const PLabel* more;  // another setting the segment has (null: none)
        int caption;         // a caption whose text the case checks (0: none)
        const char* captionText;
    };
    const Case cases[] = {
        {"Sequin", SCT_Sequin, &gSequinSize, 5451, 3, 4.5, &gSequinType, 0, nullptr},
        {"Programmed", SCT_Run, &gProgFillPatStitchLength, 5201, 2, 3.5, &gRunStyle, 5206, "Programmed Run pattern"},
        {"Rhinestone", SCT_Rhinestone, &gRhinestoneSpacing, 7453, 2, 2.5, &gRhinestonePlaceStop, 0, nullptr},
        {"Wave", SCT_ComplexFill, &gWaveNumber, 5401, 3, 5, nullptr, 0, nullptr},
        {"Carved Tile pattern", SCT_ComplexFill, &gCarveWGap, 4953, 1, 2.5, &gCarveTilePattern, 0, nullptr},
        {"Fractal Fill", SCT_ComplexFill, &gFractalDensity, 1000, 1, 0.5, nullptr, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        PSetBag bag;
        bag.add(make(*c.edited, c.before));
        if (c.more == &gCarveTilePattern)
            bag.add(named(gCarveTilePattern, "Plain"));
        else if (c.more)
            bag.add(make(*c.more, c.more == &gRunStyle ? 3 : 0));
        if (c.caption) bag.add(named(gProgrammedPattern, "Plain"));
        WalkedSegment t(c.stitchType, bag);
        auto* ribbon = dynamic_cast<Ribbon*>(t.s.app.getMainFrame()->getRibbon());
        ASSERT_NE(ribbon, nullptr);
        PList<PSetting*> shown;
        for (PSetting* given : bag.getSettings())
            shown.add(const_cast<PSetting*>(t.client->getSetting(*given->getLabel())));
        ASSERT_EQ(ribbon->add(shown, t.window), 0);
        automation::expectDialog("PStylePropertyDialog", [&](ModalDialog& d) {
            ASSERT_NE(goTo<PSPage>(d, c.title), nullptr);
            if (c.caption) {
                EXPECT_EQ(d.text(c.caption), c.captionText);
            }
            d.focus(c.edit);
            d.type(c.edit, std::to_string(c.after));
            d.focus(IDOK);
            d.click(IDOK);
        });
        ribbon->forward();
        ribbon->clear();
        EXPECT_DOUBLE_EQ(t.number(*c.edited), c.after);
        ASSERT_EQ(t.commandLog().length(), 1);
        t.commandLog().undo();
        EXPECT_DOUBLE_EQ(t.number(*c.edited), c.before);
    }
}

}  // namespace
