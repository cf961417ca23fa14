// The lettering, complex fill, satin, fur stitch, steil, run, underlay,
// compensation, corner, auto boring, commands and quality-control pages tried
// as a new user would in the started program: a segment of the page's stitch
// type selected, its sheet opened from the settings ribbon, one value
// changed, OK, undo.
#include "mainwin/Ribbon.h"
#include "stitchpages/tests/PagesFixture.h"
#include "stitchpages/tests/WalkedSegment.h"
#include <variant>

using namespace pagestest;

namespace {

// The segment's value of the label as a number, whether it is held as a
// number or as the index of a choice (-1 when it has none).
double heldValue(const WalkedSegment& t, const PLabel& label) {
    const PSetting* value = t.client->getSetting(label);
    if (!value) return -1;
    if (std::holds_alternative<double>(value->getValue())) return std::get<double>(value->getValue());
    if (std::holds_alternative<int>(value->getValue())) return std::get<int>(value->getValue());
    return -1;
}

TEST(LetteringSatinWalk, EachPageChangesItsSegmentOnOkAndUndoPutsTheOldValueBack) {
    struct Case {
        const char* title;
        int stitchType;
        const PLabel* edited;
        int control;  // an edit typed into, or a check box clicked when typed is null
        double before, after;
        const char* typed;
        std::vector<std::pair<const PLabel*, double>> more;  // other settings the segment has
    };
    const Case cases[] = {
        {"Text", SCT_ComplexFill, &gInterLineSpacing, 1038, 100, 120, "120", {{&gGTextFont, 0}, {&gFillType, 0}}},
        {"Text Effects", SCT_ComplexFill, &gSlantLabel, 1010, 0, 15, "15", {{&gSpacing, 0}}},
        {"Complex Fills", SCT_ComplexFill, &gFillStitchAngle, 4678, 45, 30, "30", {{&gFillDensity, 4}}},
        {"Complex Fill Effects", SCT_ComplexFill, &gFillDensityGraduation, 5676, 10, 20, "20", {{&gFillJaggedEdge, 0}}},
        {"Satin", SCT_Tatami, &gTatamiDensity, 5155, 4, 5, "5", {{&gTatamiPatternType, 0}}},
        {"Satin Path/Column Effects", SCT_Tatami, &gTatamiDensityGraduation, 5357, 10, 20, "20", {{&gJagged, 0}}},
        {"Fur Stitch", SCT_Dogstitch, &gDogstitchDensity, 5155, 4, 5, "5", {{&gDogstitchStitchType, 0}}},
        {"Fur Stitch Effects",
         SCT_Dogstitch,
         &gDogstitchDensityGraduation,
         5357,
         10,
         20,
         "20",
         {{&gDogstitchJagged, 0}}},
        {"Steil", SCT_Steil, &gSteilAngle, 4759, 0, 30, "30", {{&gSteilWidth, 3}}},
        {"Run", SCT_Run, &gRunRepeat, 1064, 1, 3, "3", {{&gRunStyle, 0}, {&gRunDropStitch, 0}}},
        {"Underlay", SCT_ComplexFill, &gUnderlayParallel, 1115, 0, 1, nullptr, {{&gUnderlayContour, 1}}},
        {"Pull comp.", SCT_Tatami, &gPercentagePullComp, 6001, 10, 15, "15", {{&gPullCompType, 1}}},
        {"Push Comp", SCT_Tatami, &gPushCompByNumOfLines, 6101, 2, 4, "4", {{&gPushCompType, 1}}},
        {"Custom Corner", SCT_Tatami, &gTatamiCornerAngleTolerance, 1000, 10, 20, "20", {{&gTatamiMiteredDistance, 1}}},
        {"Auto Boring", SCT_AutoBoring, &gBoringRunRepeat, 8025, 1, 2, "2", {{&gBoringDensity, 1}}},
        {"Commands", SCT_Run, &gChenilleOmitStartCommand, 4561, 0, 1, nullptr, {{&gStartCmd, 0}}},
        {"Quality Control", SCT_ComplexFill, &gFillOverlapLines, 5013, 2, 3, "3", {{&gFillQualityControlType, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        PSetBag bag;
        bag.add(make(*c.edited, c.before));
        for (const auto& [label, value] : c.more)
            bag.add(label == static_cast<const PLabel*>(&gGTextFont) ? named(*label, "Block") : make(*label, value));
        WalkedSegment t(c.stitchType, bag);
        auto* ribbon = dynamic_cast<Ribbon*>(t.s.app.getMainFrame()->getRibbon());
        ASSERT_NE(ribbon, nullptr);
        PList<PSetting*> shown;
        for (PSetting* given : bag.getSettings())
            shown.add(const_cast<PSetting*>(t.client->getSetting(*given->getLabel())));
        ASSERT_EQ(ribbon->add(shown, t.window), 0);
        automation::expectDialog("PStylePropertyDialog", [&](ModalDialog& d) {
            ASSERT_NE(goTo<PSPage>(d, c.title), nullptr);
            ASSERT_TRUE(enabled(d, c.control));
            if (c.typed) {
                d.focus(c.control);
                d.type(c.control, c.typed);
            } else {
                d.click(c.control);
            }
            d.focus(IDOK);
            d.click(IDOK);
        });
        ribbon->forward();
        ribbon->clear();
        EXPECT_DOUBLE_EQ(heldValue(t, *c.edited), c.after);
        ASSERT_EQ(t.commandLog().length(), 1);
        t.commandLog().undo();
        EXPECT_DOUBLE_EQ(heldValue(t, *c.edited), c.before);
    }
}

}  // namespace
