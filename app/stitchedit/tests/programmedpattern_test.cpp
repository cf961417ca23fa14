// Selected stitches kept as a programmed fill pattern, from the stitch menu's
// Save as Programmed Fill pattern and Save as Lock stitch.
#include "app/editcmds/tests/EditFixture.h"
#include "core/platform.h"
#include "fosmere/PStcSelection.h"
#include "ivrane/ivrane.h"
#include "stitchedit/ProgrammedPatternWrite.h"
#include "stitchedit/StitchLayerCommands.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include "win32/filedialog.h"
#include <filesystem>
#include <gtest/gtest.h>

using edittest::EditFixture;
namespace automation = platform::automation;

namespace {

using V = PDirectionPattern::Vector;
using Steps = std::vector<PDirectionPattern::Step>;

// A window whose stitch list is the given stitches, all selected.
struct MotifFixture : EditFixture {
    // The segment goes in first and the stitch list is rebuilt from it. Only then are nodes
    // selected, because the selection takes its nodes from the window's list.
    explicit MotifFixture(const std::vector<PStitch>& s) : EditFixture(0) {
        design().addSegment(std::make_unique<PStitchSeg>(s));
        design().updateStitchDesign();
        w->setStitchMode(1);
        selection = std::make_unique<PStcSelection>(w->getStcDesign());
        for (int i = 0; i < w->getStcDesign().getStcNumber(); ++i) selection->add(w->getStcDesign().getStitchNode(i));
    }
    // Stays with the fixture: the window has no selection of its own until a test gives it one.
    std::unique_ptr<PStcSelection> selection;
};

// Coordinates are narrowed to 16 bits and flags to 8, so callers must keep to values that fit.
PStitch programmedpatternAt(int x, int y, int flag = PSF_Normal) {
    return PStitch(int16_t(x), int16_t(y), uint8_t(flag));
}

// The number in a step is 1 where the stitch it leads to is a jump, and also on the extra step
// that opens the closed motif. That motif has its leftmost x at 0 and its first stitch at (10, 0),
// so the extra step is (10, 0) with no y part. The reference runs from x 0 to x 30. In the trim
// case the skipped stitches lose no distance: the one step spans 0 to 10.
TEST(ProgrammedPattern, MotifsGiveTheirReferenceVectorAndSteps) {
    struct Case {
        const char* name;
        std::vector<PStitch> stitches;
        V reference;
        Steps steps;
    };
    const Case cases[] = {
        {"open: the first stitch to the last one's x",
         {programmedpatternAt(10, 5), programmedpatternAt(20, 15), programmedpatternAt(40, 5, PSF_Jump)},
         V{30, 0},
         {{V{10, 10}, 0}, {V{20, -10}, 1}}},
        {"closed, first not leftmost: leftmost to rightmost, a step to the first",
         {programmedpatternAt(10, 0), programmedpatternAt(0, 10, PSF_Jump), programmedpatternAt(30, 10),
          programmedpatternAt(10, 0)},
         V{30, 0},
         {{V{10, 0}, 1}, {V{-10, 10}, 1}, {V{30, 0}, 0}, {V{-20, -10}, 0}}},
        {"a trim and a colour change give no step",
         {programmedpatternAt(0, 0), programmedpatternAt(5, 0, PSF_Trim), programmedpatternAt(7, 0, PSF_ColorChange),
          programmedpatternAt(10, 0)},
         V{10, 0},
         {{V{10, 0}, 0}}},
        {"one stitch: a closed motif of one point", {programmedpatternAt(4, 4)}, V{0, 0}, {}},
    };
    for (const Case& c : cases) {
        MotifFixture f(c.stitches);
        PProgrammedPattern p;
        ASSERT_TRUE(stitchedit::programmedPatternFromStitches(PString("/x/motif.pfl"), f.selection.get(), p)) << c.name;
        // Must stop the test on failure, since the next lines index entry 0.
        ASSERT_EQ(p.getPatternDescription().size(), 1u);
        EXPECT_EQ(p.getPatternDescription()[0].first, PString("1"));
        const PDirectionPattern& d = p.getPatternDescription()[0].second;
        EXPECT_EQ(d.getReference(), c.reference) << c.name;
        EXPECT_EQ(d.getSteps(), c.steps) << c.name;
        // The name is the path's last part without its extension.
        EXPECT_EQ(p.getName(), PString("motif"));
    }
}

// The write answers 0 or -1, while a refused read answers 1. The expected pattern is built again
// from the same selection and path, so the name matches too.
TEST(ProgrammedPattern, AWrittenPatternReadsBackEqualAndAFailedWriteAnswersMinusOne) {
    TempDir dir;
    MotifFixture f({programmedpatternAt(0, 0), programmedpatternAt(10, 10), programmedpatternAt(20, 0)});
    const std::string path = dir.file("motif.pfl");
    ASSERT_EQ(writeProgrammedPatternFromStitches(PString(path), f.selection.get()), 0);
    PProgrammedPattern written, back;
    ASSERT_TRUE(stitchedit::programmedPatternFromStitches(PString(path), f.selection.get(), written));
    ASSERT_EQ(back.read(PString(path)), 0);
    EXPECT_EQ(back, written);
    // A folder that is not there: nothing written, -1.
    EXPECT_EQ(writeProgrammedPatternFromStitches(PString(dir.file("none/motif.pfl")), f.selection.get()), -1);
    // A null selection and an empty one fail like a missing folder does, and the empty one must
    // not leave a file behind.
    EXPECT_EQ(writeProgrammedPatternFromStitches(PString(path), nullptr), -1);
    PStcSelection empty(f.w->getStcDesign());
    EXPECT_EQ(writeProgrammedPatternFromStitches(PString(dir.file("empty.pfl")), &empty), -1);
    EXPECT_FALSE(std::filesystem::exists(dir.file("empty.pfl")));
    // A damaged file is refused and the pattern stays.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) - 3);
    // `back` still holds the pattern from the good read above, which is what shows that a failed
    // read changes nothing.
    EXPECT_EQ(back.read(PString(path)), 1);
    EXPECT_EQ(back, written);
}

// Returns the arguments of each logged reload. The log is not cleared here, so callers compare
// counts from before and after.
std::vector<std::string> reloads() {
    std::vector<std::string> r;
    for (const platform::Call& c : platform::callLog())
        if (c.library == "tamsic" && c.op == "initProgrammedPattern") r.push_back(c.args);
    return r;
}

// Command 238 reloads even when nothing is selected and no file results, but not after a cancel.
// Command 239 saves without reloading.
TEST(ProgrammedPattern, TheMenuSavesTheSelectionAndAProgrammedPatternReloadsThePatterns) {
    TempDir dir;
    struct Case {
        int id;
        bool selected, cancel;
        bool written;
        size_t reloads;
    };
    const Case cases[] = {
        {238, true, false, true, 1}, {238, false, false, false, 1}, {238, true, true, false, 0},
        {239, true, false, true, 0}, {239, true, true, false, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        MotifFixture f({programmedpatternAt(0, 0), programmedpatternAt(10, 10), programmedpatternAt(20, 0)});
        // The window gets a separate copy because the fixture's pointer still destroys its own.
        if (c.selected) f.w->setStcSelection(new PStcSelection(*f.selection));
        // A new file name for each case keeps an earlier case's file from passing the existence
        // check. The messages below print `n` after the increment, so p0.pfl is reported as 1.
        const std::string path = dir.file("p" + std::to_string(n++) + ".pfl");
        if (c.cancel)
            automation::expectFileDialogCancel();
        else
            automation::expectFileDialog(path);
        const size_t before = reloads().size();
        // The answer is 1 in each case, cancelled or not, so it says nothing about whether a file
        // was written.
        EXPECT_EQ(stitchedit::runStitchLayerCommand(f.w, c.id, 0), 1) << c.id;
        EXPECT_EQ(std::filesystem::exists(path), c.written) << c.id << " " << n;
        EXPECT_EQ(reloads().size() - before, c.reloads) << c.id << " " << n;
    }
}

TEST(ProgrammedPattern, AFailedSaveFromTheMenuSaysSo) {
    TempDir dir;
    MotifFixture f({programmedpatternAt(0, 0), programmedpatternAt(10, 10)});
    f.w->setStcSelection(new PStcSelection(*f.selection));
    const std::string path = dir.file("gone/p.pfl");
    automation::expectFileDialog(path);
    // Both answers are queued before the command runs, as the file dialog and the message box come
    // up during it.
    automation::expectMessageBox("Error saving " + path, IDOK);
    EXPECT_EQ(stitchedit::runStitchLayerCommand(f.w, 238, 0), 1);
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
