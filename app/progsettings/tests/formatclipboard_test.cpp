// The settings painter's clipboard: what a copy of several segments keeps.
#include "progsettings/FormatClipboard.h"
#include "tamsic/tamsic.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Gives each setting as "label=value" in clipboard order, so one comparison checks labels, values
// and order together.
std::vector<std::string> clipboardTexts() {
    std::vector<std::string> r;
    for (PSetting* s : formatClipboard()) r.push_back(s->getLabel()->getLabel().str() + "=" + s->getString().str());
    return r;
}

TEST(FormatClipboard, KeepsPerLabelOnlyAValueEverySegmentShares) {
    initSettings();
    struct Case {
        const char* what;
        std::vector<PSetting*> copied;  // two segments' settings in turn
        std::vector<std::string> kept;
    };
    // A label seen only once is kept, as nothing contradicts it: in the fourth case Stitch Length
    // comes from one segment and stays. In the third, 4 and 4 agree but the later 6 still removes
    // Fill Density, so a dropped label must not return. Text and colour go even when no other
    // value differs.
    const Case cases[] = {
        {"the same stitch length, different densities",
         {new PSetting(&gStitchLength, 2.5), new PSetting(&gFillDensity, 4.0), new PSetting(&gStitchLength, 2.5),
          new PSetting(&gFillDensity, 5.0)},
         {"Stitch Length=2.5"}},
        {"never the lettering text nor the segment colour",
         {new PSetting(&gTextLabel, PString("AB")), new ThreadSetting(&gSegmentColor, ThreadIdentifier{2}),
          new PSetting(&gStitchLength, 3.0)},
         {"Stitch Length=3"}},
        {"a third differing value drops the label even after two equal ones",
         {new PSetting(&gFillDensity, 4.0), new PSetting(&gStitchLength, 1.0), new PSetting(&gFillDensity, 4.0),
          new PSetting(&gFillDensity, 6.0)},
         {"Stitch Length=1"}},
        {"labels keep the order they first came in",
         {new PSetting(&gFillDensity, 4.0), new PSetting(&gStitchLength, 1.0), new PSetting(&gFillDensity, 4.0)},
         {"Fill Density=4", "Stitch Length=1"}},
        {"nothing copied", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The clipboard is shared by all cases, so it is emptied before each.
        clearFormatClipboard();
        for (PSetting* s : c.copied) formatClipboard().add(s);
        // Adding does no filtering here; the comparison of values happens in this step, after all
        // settings are in.
        reduceFormatClipboard();
        EXPECT_EQ(clipboardTexts(), c.kept);
        // Taken after the reduction, so its length must equal the number of labels kept, 0 when
        // nothing was copied.
        PSetBag bag = getFormatClipboardBag();
        EXPECT_EQ(bag.length(), static_cast<int>(c.kept.size())) << "the bag is over the clipboard";
    }
    clearFormatClipboard();
    EXPECT_EQ(formatClipboard().length(), 0);
}

}  // namespace
