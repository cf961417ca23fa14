// The cross-stitch, cascade fill and stitch segment pages tried as a new user
// would in the started program: a segment of the page's stitch type
// selected, its sheet opened from the settings ribbon, one value changed on
// the page, OK; the segment holds the new value, and undo brings the old one
// back. And the three pages as a person first sees them, rendered headless
// with the pinned fonts and compared with their reviewed pictures.
#include "mainwin/Ribbon.h"
#include "stitchpages/tests/PagesFixture.h"
#include "stitchpages/tests/WalkedSegment.h"
#include "testing/platform/Golden.h"
#include "testing/platform/TempDir.h"
#include <string>
#include <vector>

using namespace pagestest;

namespace {

TEST(CrossCascadeStitchWalk, EachPageChangesItsSegmentOnOkAndUndoPutsTheOldValueBack) {
    struct Case {
        const char* title;
        int stitchType;
        std::vector<std::pair<const PLabel*, double>> settings;  // the first is the one changed
        int edit;
        double after;
    };
    const Case cases[] = {
        {"Cross-stitch", SCT_CrossStitch, {{&gGridSpacing, 2.5}, {&gStartCorner, 2}}, 4782, 3.5},
        {"Cascade Fill",
         SCT_CascadeFill,
         {{&gCascadeFillRepeat, 2}, {&gCascadeFillStyle, 0}, {&gCascadeFillDropStitch, 0}},
         2064,
         4},
        {"Stitch Segment", SCT_Manual, {{&gStitchSequinSize, 3}, {&gStitchSequinHoleSize, 1}}, 5451, 4.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        PSetBag bag;
        for (auto [label, v] : c.settings) bag.add(make(*label, v));
        const PLabel& edited = *c.settings.front().first;
        const double before = c.settings.front().second;
        WalkedSegment t(c.stitchType, bag);
        auto* ribbon = dynamic_cast<Ribbon*>(t.s.app.getMainFrame()->getRibbon());
        ASSERT_NE(ribbon, nullptr);
        PList<PSetting*> shown;
        for (PSetting* given : bag.getSettings())
            shown.add(const_cast<PSetting*>(t.client->getSetting(*given->getLabel())));
        ASSERT_EQ(ribbon->add(shown, t.window), 0);
        automation::expectDialog("PStylePropertyDialog", [&](ModalDialog& d) {
            ASSERT_NE(goTo<PSPage>(d, c.title), nullptr);
            d.focus(c.edit);
            d.type(c.edit, std::to_string(c.after));
            d.focus(IDOK);
            d.click(IDOK);
        });
        ribbon->forward();
        ribbon->clear();
        EXPECT_DOUBLE_EQ(t.number(edited), c.after);
        ASSERT_EQ(t.commandLog().length(), 1);
        t.commandLog().undo();
        EXPECT_DOUBLE_EQ(t.number(edited), before);
    }
}

TEST_F(PagesTest, TheCrossCascadeAndStitchSegmentPagesLookAsReviewed) {
    struct Shot {
        const char* title;
        const char* golden;
        std::vector<std::pair<const PLabel*, double>> settings;
    };
    const Shot shots[] = {
        {"Cross-stitch", "page-cross-stitch", {{&gGridSpacing, 2.5}, {&gStartCorner, 2}, {&gSnapOption, 1}}},
        {"Cascade Fill",
         "page-cascade-fill",
         {{&gCascadeFillStyle, 0},
          {&gCascadeFillDropStitch, 1},
          {&gCascadeFillRandomStyle, 3},
          {&gCascadeFillMinStitchLength, 1},
          {&gCascadeFillMinChordGapDist, 0.5},
          {&gCascadeFillBeanRepeat, 1},
          {&gCascadeFillRepeat, 2},
          {&gCascadeFillRepeatOffset, 1},
          {&gCascadeFillRepeatSwing, 1},
          {&gCascadeFillStitchLengthRandomRange, 1},
          {&gCascadeFillSpacingRandomRange, 1}}},
        {"Stitch Segment",
         "page-stitch-segment",
         {{&gStitchSequinSize, 3}, {&gStitchSequin2Size, 4}, {&gStitchSequinHoleSize, 1}}},
    };
    TempDir dir;
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.title);
        settings.empty();
        for (auto [label, v] : shot.settings) settings.add(make(*label, v));
        expectPageAsReviewed(shot.title, shot.golden, dir.str());
    }
}

}  // namespace
