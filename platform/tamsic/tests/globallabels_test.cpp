// The global labels as one table: a stored setting finds its label by id,
// and every label gets the library's own name back when the library ends,
// whatever text the program gave it meanwhile.
#include "tamsic/GlobalLabels.h"
#include "tamsic/tamsic.h"
#include <gtest/gtest.h>
#include <string>

namespace {

TEST(GlobalLabels, EachLabelIsFoundByItsIdAndGetsItsOwnNameBackAtTheEnd) {
    struct Case {
        PLabel* label;
        const char* name;
        const PSettingChoices* choices;
    };
    const Case cases[] = {
        {&gStitchLength, "Stitch Length", nullptr},
        {&gStartCmd, "Start Command", &gCommandData},
        {&gCommand, "Command", &gCommandData},
    };
    initSettings();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(findGlobalLabel(c.label->getId()), c.label);
        c.label->setLabel("A program's own text");
    }
    endSettings();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.label->getLabel().str(), std::string(c.name));
        if (auto* view = dynamic_cast<PViewLabel*>(c.label)) {
            EXPECT_EQ(view->getChoiceMapper(), c.choices);
            EXPECT_EQ(view->isRibbonView(), 1);
        }
    }
}

}  // namespace
