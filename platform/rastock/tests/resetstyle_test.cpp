// The reset style: the settings a new stitch client starts with, each label
// once, the thread left out, replacing whatever the style held.
#include "rastock/ResetStyle.h"
#include "rastock/rastock.h"
#include "tamsic/PFStyle.h"
#include <gtest/gtest.h>
#include <set>
#include <variant>

namespace {

// Gives -1 both when the label is absent and when its value is not a double, so a setting stored
// as another type fails the comparison instead of making std::get throw.
double resetstyleNumber(const PFStyle& style, const PLabel& label) {
    const PSetting* s = style.findFirst(&label);
    return s && std::holds_alternative<double>(s->getValue()) ? std::get<double>(s->getValue()) : -1;
}

TEST(ResetStyle, HoldsEachStartingSettingOnceWithoutTheThreadAndReplacesTheStyle) {
    PFStyle style("Mine");
    // A density of 9.0 and a thread go in first, so a reset that merged with the old contents
    // would show as a wrong density or a leftover colour.
    style.add(new PSetting(&gTatamiDensity, 9.0));
    style.add(new PSetting(&gSegmentColor, PSetting::Value(ThreadIdentifier{3})));
    const int count = createResetStyle(style);
    ASSERT_GT(count, 0);
    EXPECT_EQ(count, style.length());
    EXPECT_EQ(resetstyleNumber(style, gTatamiDensity), 0.4) << "a new satin segment's density, not the style's";
    EXPECT_EQ(resetstyleNumber(style, gTatamiOverriddenStitchLength), 4.0);
    EXPECT_EQ(style.findFirst(&gSegmentColor), nullptr) << "a segment keeps its colour";
    std::set<const PLabel*> labels;
    // Labels are compared by address; insert reports false the second time the same label turns
    // up.
    for (PSetting* s : style.getSettings())
        EXPECT_TRUE(labels.insert(s->getLabel()).second) << s->getLabel()->getLabel().str();
    EXPECT_EQ(style.getName(), PString("Mine"));
}

}  // namespace
