// The rare values of stitches (a comment, sequin values, chenille values and
// the tool's data) stay on their own stitch through every edit of a design
// window, its undo and redo, the outline clipboard and the design file: a
// table of edits runs each on a design whose stitch segment carries them,
// and after each step every stitch of the design, found by its position,
// still has its own values and no other's.
#include "app/editcmds/tests/EditFixture.h"
#include "editcmds/DeleteCmds.h"
#include "editcmds/POtlClipboardEdit.h"
#include "editcmds/SplitAtStitchCmd.h"
#include "fosmere/PDesign.h"
#include "testing/platform/TempDir.h"
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

// Stitch i of the rare segment lies at (100 + 10 i, 3); i % 4 names its
// kind: 0 a comment, 1 a sequin drop, 2 a chenille stitch, 3 plain.
PStitch rare(int i) {
    const int kind = i % 4;
    PStitch s(static_cast<int16_t>(100 + 10 * i), 3,
              kind == 1   ? PSF_DropSequin
              : kind == 2 ? PSF_FirstChenille
                          : PSF_Normal);
    if (kind == 0) s.setComment(("stitch " + std::to_string(i)).c_str());
    if (kind == 1) {
        s.setSequin(1, 20 + i, 30 + i, 4);
        s.setSequinNeedle(i);
    }
    if (kind == 2) {
        s.setNeedleHeight(-i);
        s.setLooperNumber(2);
        s.setNippleStroke(100 + i);
        s.setData(i);
    }
    return s;
}

constexpr int kRare = 12;

// Every stitch of the design's segments and of its stitch list at a rare
// stitch's position has that stitch's values; answers how many there were.
int expectOnTheirStitches(UnifiedDesign& d, const std::string& step) {
    SCOPED_TRACE(step);
    int found = 0;
    auto check = [&](const PStitch& s) {
        // Stitches of other segments, and the moves the design makes
        // between segments, carry nothing.
        if (s.y != 3 || s.x < 100 || (s.x - 100) % 10 != 0 || s.hasMark(PSM_Connection)) {
            EXPECT_EQ(s.extras, 0) << "a stitch of another segment at " << s.x;
            return;
        }
        const PStitch want = rare((s.x - 100) / 10);
        EXPECT_STREQ(s.getComment(), want.getComment()) << s.x;
        EXPECT_EQ(s.getSequinXRadius(), want.getSequinXRadius()) << s.x;
        EXPECT_EQ(s.getSequinYRadius(), want.getSequinYRadius()) << s.x;
        EXPECT_EQ(s.getSequinNeedle(), want.getSequinNeedle()) << s.x;
        EXPECT_EQ(s.getNeedleHeight(), want.getNeedleHeight()) << s.x;
        EXPECT_EQ(s.getNippleStroke(), want.getNippleStroke()) << s.x;
        EXPECT_EQ(s.getData(), want.getData()) << s.x;
        EXPECT_EQ(s.getFlags(), want.getFlags()) << s.x;
        ++found;
    };
    for (int k = 0; k < d.numSegs(); ++k)
        for (const PStitch& s : d.segment(k)->getStitches()) check(s);
    for (const PStitch& s : d.getStcDesign().stitches()) check(s);
    return found;
}

struct RareFixture : edittest::EditFixture {
    RareFixture() : EditFixture(2) {
        std::vector<PStitch> stitches;
        for (int i = 0; i < kRare; ++i) stitches.push_back(rare(i));
        auto seg = std::make_unique<PStitchSeg>(std::move(stitches));
        seg->setName("rare");
        design().insertSegment(std::move(seg), 1);
        design().updateStitchDesign();
    }
};

TEST(StitchExtras, StayOnTheirStitchThroughEveryEditUndoRedoAndFile) {
    struct Step {
        const char* what;
        std::function<void(RareFixture&)> run;
        int stitches;  // rare stitches found in segments and list after the step
    };
    const int whole = 2 * kRare;  // each in its segment and in the design's list
    const Step steps[] = {
        {"split at a sequin stitch",
         [](RareFixture& f) {
             f.w->setInsertMode(0);
             f.w->setCurrentStitch(f.design().getSegmentFirstStitch(1) + 5);
             f.run(new SplitAtStitchCmd(f.w));
             ASSERT_EQ(f.order(), "s0 rare rare s1");
         },
         whole + 2},  // the cut stitch is in both halves, and twice in the list
        {"undo the split", [](RareFixture& f) { f.log().undo(); }, whole},
        {"redo the split", [](RareFixture& f) { f.log().execute(); }, whole + 2},
        {"undo it again", [](RareFixture& f) { f.log().undo(); }, whole},
        {"delete the segment", [](RareFixture& f) { f.run(new PDeleteGroupCmd(f.w, PSelection(f.seg(1)))); }, 0},
        {"undo the delete", [](RareFixture& f) { f.log().undo(); }, whole},
        {"redo the delete", [](RareFixture& f) { f.log().execute(); }, 0},
        {"undo it again", [](RareFixture& f) { f.log().undo(); }, whole},
        {"copy and paste it",
         [](RareFixture& f) {
             f.select({1});
             ASSERT_EQ(POtlClipboardEdit(f.w).copy(), 1);
             ASSERT_EQ(POtlClipboardEdit(f.w).paste(), 1);
         },
         2 * whole},
        {"save and read the design file",
         [](RareFixture& f) {
             TempDir dir;
             const PString path(dir.file("rare.tvx").c_str());
             ASSERT_EQ(f.design().save(path, OutlineInfo()), 0);
             UnifiedDesign back;
             double scale = 0;
             OutlineInfo info;
             ASSERT_EQ(back.mostGeneralLoad(path, scale, info), 0);
             back.updateStitchDesign();
             EXPECT_EQ(expectOnTheirStitches(back, "read back"), 2 * whole);
         },
         2 * whole},
    };
    RareFixture f;
    EXPECT_EQ(expectOnTheirStitches(f.design(), "made"), whole);
    for (const Step& s : steps) {
        s.run(f);
        EXPECT_EQ(expectOnTheirStitches(f.design(), s.what), s.stitches) << s.what;
    }
}

}  // namespace
