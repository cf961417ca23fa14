// A value typed outside what its setting may take is refused on its page as
// text that is no number is: a beep, the value kept, the focus back.
#include "core/platform.h"
#include "stitchpages/tests/PagesFixture.h"
#include "win32/automation.h"

using namespace pagestest;

namespace {

// Each case types into one field and moves the focus to another, which is when the page checks the
// text. A refusal shows in three ways: one more beep, the focus back in the first field, and no
// new value written on OK.
TEST_F(PagesTest, ValuesOutsideTheirRangeAreRefusedAndTheKeptValueStays) {
    struct Case {
        const char* page;
        const PLabel* label;
        int edit, other;  // the field, and another field of the page to move to
        double kept;
        const char* typed;
        bool refused;
    };
    // The Steil cases fix the limits as inclusive: -45 and 45 are taken, -45.5 and 90 refused.
    const Case cases[] = {
        {"Satin", &gTatamiDensity, 5155, 5163, 4, "0", true},
        {"Satin", &gTatamiDensity, 5155, 5163, 4, "99999999", true},
        {"Satin", &gTatamiDensity, 5155, 5163, 4, "1e308", true},
        {"Satin", &gTatamiDensity, 5155, 5163, 4, "-3", true},
        {"Satin", &gTatamiDensity, 5155, 5163, 4, "6.5", false},
        {"Steil", &gSteilAngle, 4759, 4755, 10, "90", true},
        {"Steil", &gSteilAngle, 4759, 4755, 10, "-45.5", true},
        {"Steil", &gSteilAngle, 4759, 4755, 10, "-45", false},
        {"Steil", &gSteilAngle, 4759, 4755, 10, "45", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.page << " " << c.typed);
        settings.empty();
        settings.add(make(*c.label, c.kept));
        if (c.label == &gTatamiDensity) settings.add(make(gTatamiChiselDistance, 1));
        if (c.label == &gSteilAngle) settings.add(make(gSteilWidth, 3));
        // The count runs on from case to case, so the difference from this starting value is what
        // matters. UINT(-1) asks MessageBeep for the simple beep.
        const int beeps = platform::countCalls("win32", "MessageBeep", std::to_string(UINT(-1)));
        sheet([&](ModalDialog& d) {
            goTo<PSPage>(d, c.page);
            d.type(c.edit, c.typed);
            d.focus(c.other);
            EXPECT_EQ(platform::countCalls("win32", "MessageBeep", std::to_string(UINT(-1))) - beeps,
                      c.refused ? 1 : 0);
            EXPECT_EQ(GetFocus(), d.item(c.refused ? c.edit : c.other));
            d.click(IDOK);
        });
        // The expected text is made by PSetting itself, so both sides are formatted alike.
        const std::string kept = PSetting(c.label, c.kept).getString().str();
        const std::vector<std::string> written = out(*c.label);
        // After a refusal OK may write nothing or write the kept value again; both leave the
        // segment unchanged.
        if (c.refused)
            EXPECT_TRUE(written.empty() || written == std::vector<std::string>{kept}) << written.front();
        else
            EXPECT_EQ(written, std::vector<std::string>{PSetting(c.label, std::stod(c.typed)).getString().str()});
    }
}

}  // namespace
