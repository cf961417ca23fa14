// A stitch file merged into the window's design as stitch segments, as one
// command that marks the design as holding a source stitch file.
#include "app/editcmds/tests/EditFixture.h"
#include "corvane/PMetaCmd.h"
#include "firrow/PDiskFileFormat.h"
#include "firrow/StitchFile.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "fosmere/PMergeSeg.h"
#include "stitchedit/MergeStitchFile.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include "zenmor/StoOptions.h"
#include <climits>
#include <fstream>
#include <gtest/gtest.h>

using edittest::EditFixture;
namespace automation = platform::automation;

namespace {

// Writes small DST files, builds merge commands from them and checks the design after run, undo
// and redo. A merge either yields a command, which changes the design only once it is run, or null
// with the design untouched. The stitches arrive as one segment a run or as a single block,
// depending on the type passed to merge(), and are placed by their box centre or by their first
// stitch. Points are given in design units while stitches are compared in stitch units, so the
// tests convert with the design's stitch factor.
struct MergeFixture : EditFixture {
    MergeFixture() : EditFixture(0) {}
    TempDir dir;
    // A DST file of the stitches: two runs, the second after a trim.
    std::string file(const std::vector<PStitch>& stitches, const char* name = "in.dst") {
        // A failed write is reported but does not stop the test, and the path is returned all the
        // same. Two calls with the default name write to the same path, so tests that need
        // different contents at once pass their own names.
        PStitchFileData data;
        data.stitches = stitches;
        const std::string path = dir.file(name);
        EXPECT_EQ(PStitchFile::write(PString(path), PDFF_DST, data), PStitchFile::Ok);
        return path;
    }
    // Only builds the command: the caller checks it for null and runs it. The type and both
    // connection settings are set over the defaults, so the segment counts the tests expect don't
    // depend on what the defaults hold for them.
    PMetaCmd* merge(const std::string& path, const DPoint& at, int colourChangeFirst = 0,
                    int type = StoOptions::kStitchSegments, int alignStart = 0) {
        StoOptions o = StoOptions::getDefault();
        o.setStoType(type);
        o.setConnectionType(0);
        o.setAutoDetectConnections(0);
        return buildMergeStitchFileCommand(w, at, PString(path), o, colourChangeFirst, alignStart, PString("Dst"),
                                           StitchOptions(), 1);
    }
    // The box centre of the stitches of the segments from `from` on.
    DPoint centreFrom(int from) {
        // The extremes are seeded so that the first stitch replaces all four. With no stitch at
        // all each sum is INT_MAX + INT_MIN = -1, which halves to 0, so the answer is (0, 0) and
        // nothing overflows.
        int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
        for (int i = from; i < design().numSegs(); ++i)
            for (const PStitch& s : seg(i)->getStitches()) {
                minX = std::min<int>(minX, s.x), maxX = std::max<int>(maxX, s.x);
                minY = std::min<int>(minY, s.y), maxY = std::max<int>(maxY, s.y);
            }
        // Integer division drops a half unit, which is one reason the callers compare the centre
        // with a tolerance of 1.
        return DPoint((minX + maxX) / 2, (minY + maxY) / 2);
    }
};

// Nine stitches: four at y = 50, a trim on the last of them at (130, 50), then four at y = 90. The
// box runs from (100, 50) to (170, 90), with its centre at (135, 70). Neither the centre nor the
// first stitch is at the origin, so a merge that failed to move the stitches would show.
std::vector<PStitch> twoRuns() {
    std::vector<PStitch> s;
    for (int i = 0; i < 4; ++i) s.emplace_back(int16_t(100 + 10 * i), int16_t(50), PSF_Normal);
    s.emplace_back(int16_t(130), int16_t(50), PSF_Trim);
    for (int i = 0; i < 4; ++i) s.emplace_back(int16_t(140 + 10 * i), int16_t(90), PSF_Normal);
    return s;
}

TEST(MergeStitchFile, TheStitchesLandCentredOnThePointAsSegmentsAndUndoTakesThemAway) {
    struct Case {
        DPoint at;
        int colourChangeFirst;
    };
    for (const Case& c : {Case{DPoint(0, 0), 0}, Case{DPoint(12.5, -7.25), 0}, Case{DPoint(3, 4), 1}}) {
        MergeFixture f;
        const std::string path = f.file(twoRuns());
        const int before = f.design().numSegs();
        PMetaCmd* cmd = f.merge(path, c.at, c.colourChangeFirst);
        ASSERT_NE(cmd, nullptr);
        f.run(cmd);
        const int added = f.design().numSegs() - before;
        // The trim splits the stitches into two runs, so two segments are added, or three when a
        // colour change leads.
        ASSERT_EQ(added, 2 + c.colourChangeFirst) << "one segment a run";
        if (c.colourChangeFirst) {
            EXPECT_TRUE(f.seg(before)->isCmdSeg()) << "the colour change goes first";
        }
        // Turns the point from design units into stitch units, the units centreFrom() answers in.
        const double k = 1.0 / f.design().getStitchFactor();
        // Starts after the colour change segment, so that its stitches can't widen the box.
        const DPoint centre = f.centreFrom(before + c.colourChangeFirst);
        EXPECT_NEAR(centre.x, std::round(c.at.x * k), 1) << c.at.x;
        EXPECT_NEAR(centre.y, std::round(c.at.y * k), 1) << c.at.y;
        EXPECT_EQ(f.design().hasSourceStitchFile(), 1);
        // The second round shows that a redone command can be undone again with the same result.
        for (int round = 0; round < 2; ++round) {
            f.log().undo();
            EXPECT_EQ(f.design().numSegs(), before);
            EXPECT_EQ(f.design().hasSourceStitchFile(), 0) << "undo clears the mark";
            f.log().execute();
            EXPECT_EQ(f.design().numSegs(), before + added);
            EXPECT_EQ(f.design().hasSourceStitchFile(), 1);
        }
    }
}

TEST(MergeStitchFile, AFileThatCannotBeMergedGivesNoCommandAndChangesNothing) {
    MergeFixture f;
    const int before = f.design().numSegs();
    // Missing, and not a stitch file: each says why.
    automation::expectMessageBox("Cannot open the source file.", IDOK);
    EXPECT_EQ(f.merge(f.dir.file("none.dst"), DPoint()), nullptr);
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the merge reads it.
    std::ofstream(f.dir.file("junk.dst")) << "not a stitch file";
    // Each expected box is registered before the merge that raises it. This file exists, so the
    // refusal comes from its contents and the text differs from the first one.
    automation::expectMessageBox("The design has no stitches or the file may be corrupt.", IDOK);
    EXPECT_EQ(f.merge(f.dir.file("junk.dst"), DPoint()), nullptr);
    // A single stitch makes no segment: nothing, silently.
    EXPECT_EQ(f.merge(f.file({PStitch(0, 0)}, "one.dst"), DPoint()), nullptr);
    // Placed so far that the stitches would leave the stitch range.
    EXPECT_EQ(f.merge(f.file(twoRuns(), "far.dst"), DPoint(1e9, 0)), nullptr);
    EXPECT_EQ(f.design().numSegs(), before);
    EXPECT_EQ(f.design().hasSourceStitchFile(), 0);
}

TEST(MergeStitchFile, AsOneBlockTheFirstStitchIsTheOriginAndTheBlockLandsOnThePoint) {
    struct Case {
        DPoint at;
        int alignStart, colourChangeFirst;
    };
    // The three cases cover centring at the origin, centring on a fractional point behind a colour
    // change, and aligning the first stitch.
    for (const Case& c : {Case{DPoint(0, 0), 0, 0}, Case{DPoint(12.5, -7.25), 0, 1}, Case{DPoint(-3, 4), 1, 0}}) {
        MergeFixture f;
        const std::string path = f.file(twoRuns());
        const int before = f.design().numSegs();
        PMetaCmd* cmd = f.merge(path, c.at, c.colourChangeFirst, StoOptions::kNone, c.alignStart);
        ASSERT_NE(cmd, nullptr);
        f.run(cmd);
        // The same file that gives two segments in the other mode gives one here, since the trim
        // stays inside the block.
        ASSERT_EQ(f.design().numSegs(), before + 1 + c.colourChangeFirst) << "one block";
        if (c.colourChangeFirst) EXPECT_TRUE(f.seg(before)->isCmdSeg());
        auto* block = dynamic_cast<PMergeSeg*>(f.seg(before + c.colourChangeFirst));
        ASSERT_NE(block, nullptr);
        EXPECT_TRUE(block->isMergeSeg());
        EXPECT_EQ(block->getPath().str(), path);
        EXPECT_EQ(block->getMachineFormatName().str(), "Dst");
        // The block's own stitch design is kept relative to its first stitch, while getStitches()
        // gives the stitches as placed in the window's design. The two must not be mixed up when
        // comparing positions.
        const PStitch first = block->getStcDesign()->stitches().front();
        EXPECT_EQ(first.x, 0);
        EXPECT_EQ(first.y, 0);
        // The stitches as the file gives them back.
        PStitchFileData file;
        // The expected shape comes from reading the file again and not from twoRuns(), so whatever
        // the format's writer and reader do to the stitches is the same on both sides.
        ASSERT_EQ(PStitchFile::read(PString(path), PDFF_DST, file, StitchOptions()), PStitchFile::Ok);
        const std::vector<PStitch>& read = file.stitches;
        ASSERT_EQ(block->getNumStitches(), static_cast<int>(read.size()));
        const double k = 1.0 / f.design().getStitchFactor();
        // Alignment is checked exactly, because no box centre is halved on the way.
        if (c.alignStart) {
            // Enter continues the design: the block's first stitch on the point.
            EXPECT_EQ(block->getStitches().front().x, std::lround(c.at.x * k));
            EXPECT_EQ(block->getStitches().front().y, std::lround(c.at.y * k));
        } else {
            const DPoint centre = f.centreFrom(before + c.colourChangeFirst);
            EXPECT_NEAR(centre.x, std::round(c.at.x * k), 1);
            EXPECT_NEAR(centre.y, std::round(c.at.y * k), 1);
        }
        // The block keeps the shape it was read in.
        for (size_t i = 0; i < read.size(); ++i) {
            // Subtracting the first stitch cancels the placement on both sides, so any pure shift
            // passes and a stretched or reordered block fails. In twoRuns(), for example, the last
            // stitch lies (70, 40) from the first.
            EXPECT_EQ(block->getStitches()[i].x - block->getStitches()[0].x, read[i].x - read[0].x);
            EXPECT_EQ(block->getStitches()[i].y - block->getStitches()[0].y, read[i].y - read[0].y);
        }
        // Copied before the undo takes the segment out of the design. After each redo the segment
        // is fetched from the design again and the earlier block pointer is not used.
        const std::vector<PStitch> placed = block->getStitches().copy();
        EXPECT_EQ(f.design().hasSourceStitchFile(), 1);
        for (int round = 0; round < 2; ++round) {
            f.log().undo();
            EXPECT_EQ(f.design().numSegs(), before);
            EXPECT_EQ(f.design().hasSourceStitchFile(), 0);
            f.log().execute();
            ASSERT_EQ(f.design().numSegs(), before + 1 + c.colourChangeFirst);
            EXPECT_TRUE(f.seg(before + c.colourChangeFirst)->getStitches() == placed) << "redo repeats exactly";
        }
    }
}

TEST(MergeStitchFile, AMergedBlockReadsBackFromTheDesignFile) {
    MergeFixture f;
    PMetaCmd* cmd = f.merge(f.file(twoRuns()), DPoint(5, 6), 0, StoOptions::kNone);
    ASSERT_NE(cmd, nullptr);
    f.run(cmd);
    const int n = f.design().numSegs();
    // The merged block is the last segment, both here and in the design read back.
    auto* block = dynamic_cast<PMergeSeg*>(f.seg(n - 1));
    ASSERT_NE(block, nullptr);
    std::string bytes;
    // Saving and loading both answer 0 on success.
    ASSERT_EQ(f.design().saveToBytes(bytes, PDFF_OutlineB), 0);
    UnifiedDesign back;
    ASSERT_EQ(back.loadFromBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
    ASSERT_EQ(back.numSegs(), n);
    auto* read = dynamic_cast<PMergeSeg*>(back.segment(n - 1));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->getPath(), block->getPath());
    EXPECT_EQ(read->getMachineFormatName(), block->getMachineFormatName());
    EXPECT_TRUE(read->getStitches() == block->getStitches().copy());
    EXPECT_TRUE(read->getStcDesign()->stitches().size() == block->getStcDesign()->stitches().size());
    // The origin must survive the round trip too: a loader that filled the block's own design with
    // the placed stitches would fail here.
    EXPECT_EQ(read->getStcDesign()->stitches().front().x, 0);
}

TEST(MergeStitchFile, ABlockThatWouldLeaveTheStitchRangeIsRefused) {
    MergeFixture f;
    const int before = f.design().numSegs();
    // One refusal for each way of placing: centred and too far along x, then aligned by the first
    // stitch and too far along negative y. Both calls write the same stitches to the same path, so
    // the second simply overwrites the first.
    EXPECT_EQ(f.merge(f.file(twoRuns()), DPoint(1e9, 0), 0, StoOptions::kNone), nullptr);
    EXPECT_EQ(f.merge(f.file(twoRuns()), DPoint(0, -1e9), 0, StoOptions::kNone, 1), nullptr);
    EXPECT_EQ(f.design().numSegs(), before);
    EXPECT_EQ(f.design().hasSourceStitchFile(), 0);
}

}  // namespace
