// A flat stitch array cut into stitch segments and manual path segments.
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "outlinewin/StitchSplit.h"
#include "tamsic/Sequins.h"
#include "zenmor/StoOptions.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Stitches from a compact script: one letter a stitch, along x 10 apart.
// n normal, j jump, u needle up, c colour change (next colour), t trim,
// s stop, e end, o changeover, q drop sequin, k trim-jumps.
std::vector<PStitch> stitchsplitScript(const std::string& text) {
    // Each stitch lies at ten times its index, so a position in a result can be traced back to its
    // letter.
    std::vector<PStitch> out;
    int colour = 0;
    for (char ch : text) {
        const int16_t x = int16_t(out.size() * 10);
        int flag = PSF_Normal;
        switch (ch) {
        case 'j': flag = PSF_Jump; break;
        case 'u': flag = PSF_NeedleUp; break;
        case 'c':
            flag = PSF_ColorChange;
            // Raised before the stitch is stored, so the change stitch already carries the new
            // colour: "nncnn" gives colours 0, 0, 1, 1, 1.
            ++colour;
            break;
        case 't': flag = PSF_Trim; break;
        case 's': flag = PSF_Stop; break;
        case 'e': flag = PSF_EndRewind; break;
        case 'o': flag = PSF_Changeover; break;
        case 'q': flag = PSF_DropSequin; break;
        case 'k': flag = PSF_TrimJumps; break;
        default: break;
        }
        out.emplace_back(x, int16_t(0), uint8_t(flag), uint8_t(colour));
    }
    return out;
}

// Writes each pair as "first-last" followed by a space. Expected texts therefore end in a space,
// and no pairs at all give an empty text.
std::string pairsText(const StitchRunPairs& pairs) {
    std::string s;
    for (auto [f, l] : pairs) s += std::to_string(f) + "-" + std::to_string(l) + " ";
    return s;
}

// Default options with the two switches the run splitting depends on. The sequin pattern is turned
// off, so drop sequins keep their own heads unless a test turns it on again.
StoOptions stitchsplitOptions(int connectionType, int autoDetect) {
    StoOptions o = StoOptions::getDefault();
    o.setConnectionType(connectionType);
    o.setAutoDetectConnections(autoDetect);
    o.setIsUseSequinPattern(0);
    return o;
}

TEST(StitchSplit, StitchRunsBecomeTheSegmentsTheirFlagsAskFor) {
    struct Case {
        const char* name;
        const char* stitches;
        int connection, autoDetect;
        const char* pairs;
    };
    // Pairs are inclusive stitch indices. After a trim the pair reaches one stitch further, so
    // neighbours share it: in "nntnn" the trim is stitch 2 and the runs are 0-3 and 3-4. A colour
    // change shares nothing: "nncnn" gives 0-1 and 2-4. Connection jumps count only from three up,
    // and then just the first three are used: in "nntjjjjnn" the jumps are 3 to 6, the segment is
    // 3-5 and sewing goes on at 7-8.
    const Case cases[] = {
        {"no flags", "nnnn", 0, 0, "0-3 "},
        {"one stitch", "n", 0, 0, ""},
        {"trailing end stitch", "nnne", 0, 0, "0-2 "},
        {"trim ends a run, its pair one on", "nntnn", 0, 0, "0-3 3-4 "},
        {"trim at the run start joins the next run", "tnnn", 0, 0, "0-3 "},
        {"colour change starts the next run", "nncnn", 0, 0, "0-1 2-4 "},
        {"colour change skipped with auto-detect", "nncnn", 0, 1, "0-1 3-4 "},
        {"jumps at a run start and end dropped", "jjnnnjj", 0, 1, "2-4 "},
        {"needle-ups at a run end stay", "nnnuu", 0, 1, "0-4 "},
        {"two connection jumps make no segment", "nntjjnn", 1, 1, "0-3 5-6 "},
        {"three connection jumps make one", "nntjjjnn", 1, 1, "0-3 3-5 6-7 "},
        {"four connection jumps make one of three", "nntjjjjnn", 1, 1, "0-3 3-5 7-8 "},
        {"a later shorter run never wins", "nntjjjcjjnn", 1, 1, "0-3 3-5 9-10 "},
    };
    for (const Case& c : cases) {
        std::vector<PStitch> stitches = stitchsplitScript(c.stitches);
        // Starts with a pair that belongs to no case, to show that the split replaces what the
        // caller's list held rather than adding to it.
        StitchRunPairs pairs{{99, 99}};
        SplitSegments out;
        splitStitchesIntoStitchSegs(stitches, pairs, 0, out, stitchsplitOptions(c.connection, c.autoDetect));
        EXPECT_EQ(pairsText(pairs), c.pairs) << c.name;
        // One segment for each pair, also when there are none.
        EXPECT_EQ(out.size(), pairs.size()) << c.name;
    }
}

TEST(StitchSplit, ASegmentEndingAtATrimOrStopKeepsThatStopCommand) {
    struct Case {
        const char* stitches;
        int choice;
    };
    // The fourth stitch, index 3, carries the flag, so the first segment holds stitches 0 to 3.
    // The second ends at the end of the array with no command, which reads as -1.
    for (const Case& c : {Case{"nnntnn", kSplitStopTrim}, Case{"nnnsnn", kSplitStopStop}}) {
        std::vector<PStitch> stitches = stitchsplitScript(c.stitches);
        StitchRunPairs pairs;
        SplitSegments out;
        splitStitchesIntoStitchSegs(stitches, pairs, 0, out, stitchsplitOptions(0, 0));
        ASSERT_EQ(out.size(), 2u) << c.stitches;
        EXPECT_EQ(static_cast<PStitchSeg&>(*out[0]).getStopCommand(), c.choice) << c.stitches;
        EXPECT_EQ(static_cast<PStitchSeg&>(*out[1]).getStopCommand(), -1) << c.stitches;
        EXPECT_EQ(out[0]->getNumStitches(), 4) << "the trim or stop is the run's last stitch";
    }
}

TEST(StitchSplit, EachSegmentSewsOnTheNeedleOfItsRun) {
    std::vector<PStitch> stitches = stitchsplitScript("nnncnnn");
    StitchRunPairs pairs;
    SplitSegments out;
    splitStitchesIntoStitchSegs(stitches, pairs, 0, out, stitchsplitOptions(0, 0));
    ASSERT_EQ(out.size(), 2u);
    // Needles count from 1 and colours from 0: the first run has colour 0 and needle 1. The change
    // stitch opens the second run with colour 1, hence needle 2.
    EXPECT_EQ(out[0]->getVirtualNeedle(), 1);
    EXPECT_EQ(out[1]->getVirtualNeedle(), 2);
}

// A changeover block: stitches around (0, 0) then a changeover opening at
// 4, its run, and a close at c followed by what the case adds.
TEST(StitchSplit, AChangeoverBlockEndsWhereTheMachineLeavesIt) {
    auto at = [](int x, int y, int flag = PSF_Normal) { return PStitch(int16_t(x), int16_t(y), uint8_t(flag)); };
    struct Case {
        const char* name;
        std::vector<PStitch> after;  // after the closing changeover at index 6
        int end;
    };
    // The first stitch of each case lands at index 7. In the second case 7, 8 and 9 go back
    // through x = 300, 200 and 100, which moves the end from 6 to 9. In the third the trim is
    // stitch 9, so the block ends at 8. In the last the array stops at 8 before enough stitches
    // have been seen to decide.
    const Case cases[] = {
        {"seven plain short stitches: ends at the close",
         {at(300, 0), at(310, 0), at(320, 0), at(330, 0), at(340, 0), at(350, 0), at(360, 0)},
         6},
        {"back over its trail: three more",
         {at(300, 0), at(200, 0), at(100, 0), at(310, 0), at(320, 0), at(330, 0), at(340, 0)},
         9},
        {"a flagged stitch within six: just before it", {at(300, 0), at(310, 0), at(320, 0, PSF_Trim)}, 8},
        {"the array ends first: the last stitch", {at(300, 0), at(310, 0)}, 8},
    };
    for (const Case& c : cases) {
        // 0..3 plain, 4 opens, 5 inside, 6 closes (at 200, on stitch 4's
        // place two back: 4 = (100, 0)).
        std::vector<PStitch> s = {at(0, 0),
                                  at(100, 0),
                                  at(200, 0),
                                  at(300, 0),
                                  at(100, 0, PSF_Changeover),
                                  at(150, 0),
                                  at(200, 0, PSF_Changeover)};
        s.insert(s.end(), c.after.begin(), c.after.end());
        // Goes in as the index of the closing changeover and comes back as the last stitch of the
        // block.
        int end = 6;
        findChangeoverRunEnd(s, end);
        EXPECT_EQ(end, c.end) << c.name;
    }
    // Still open at the end: the block runs to the last stitch.
    std::vector<PStitch> open = stitchsplitScript("nnnnonnn");
    StitchRunPairs pairs;
    SplitSegments out;
    splitStitchesIntoStitchSegs(open, pairs, 0, out, stitchsplitOptions(0, 0));
    ASSERT_FALSE(pairs.empty());
    // The changeover at index 4 has no partner, so the last pair has to reach index 7, the end of
    // the array.
    EXPECT_EQ(pairs.back().second, 7);
}

// Where a changeover block opening at stitch 6 starts: the reference is
// stitch 4 at (40, 0), on the changeover's own place, so the circle round
// it has radius 4.
TEST(StitchSplit, AChangeoverBlockStartsWhereTheMachineCameToIt) {
    auto at = [](int x, int flag = PSF_Normal) { return PStitch(int16_t(x), int16_t(0), uint8_t(flag)); };
    struct Case {
        const char* name;
        std::vector<PStitch> before;  // stitches 0..3
        int runStart;                 // on entry
        int start;
    };
    // The walk goes back from the reference at x = 40. In the second case stitch 3 at 41 is near
    // and stitch 2 at 0 is far, so the block starts at 3. In the third, stitch 2 at 44 is exactly
    // 4 away and still counts as inside, so the start moves to 2. In the fourth, stitch 3 is
    // already far and the start falls to 5, right before the changeover.
    const Case cases[] = {
        {"a flagged stitch on the way back: just after it", {at(0), at(0), at(0), at(39, PSF_Trim)}, 0, 4},
        {"a far stitch: the first one on the reference", {at(0), at(0), at(0), at(41)}, 0, 3},
        {"the one before it within the circle as well", {at(0), at(0), at(44), at(41)}, 0, 2},
        {"none on the reference between: the stitch before the changeover", {at(0), at(0), at(0), at(0)}, 0, 5},
        {"never below the run start", {at(41), at(41), at(41), at(41)}, 3, 3},
    };
    for (const Case& c : cases) {
        std::vector<PStitch> s = c.before;
        // These become stitches 4, 5 and 6: the reference, one stitch between, and the changeover
        // whose index is passed below.
        s.insert(s.end(), {at(40), at(41), at(40, PSF_Changeover)});
        // Goes in as the lowest index the block may start at and comes back as the start found.
        int start = c.runStart;
        findChangeoverRunStart(s, start, 6);
        EXPECT_EQ(start, c.start) << c.name;
    }
    // Fifteen near stitches back the walk stops and lands where it is.
    std::vector<PStitch> near(20, at(40));
    near.push_back(at(40, PSF_Changeover));
    int start = 0;
    findChangeoverRunStart(near, start, 20);
    // The changeover is stitch 20 and its reference stitch 18; fifteen back from there is 3,
    // although every stitch down to 0 is just as near.
    EXPECT_EQ(start, 3);
    int early = 0;
    // With the changeover at index 1 the reference would be at -1, so the start is left as it came
    // in.
    findChangeoverRunStart(near, early, 1);
    EXPECT_EQ(early, 0) << "no reference two before";
}

TEST(StitchSplit, DropSequinsTakeTheirHeadsFromThePatternOrTheirOwn) {
    // The pattern manager is global. It is emptied here and again at the end, so that patterns of
    // other tests do not mix with these.
    gSequinPatternManager.clear();
    // Registers a pattern of a single entry of the given type and returns the id by which the
    // options refer to it.
    auto patternOf = [](int type, const char* name, uint64_t id) {
        PSequinPattern p;
        p.init(name, 1, {{{type, 1}}});
        p.setID(PGUIDWrapper::fromNumber(id));
        gSequinPatternManager.add(p);
        return PGUIDWrapper::fromNumber(id);
    };
    struct Case {
        int type;
        std::vector<int> heads;
    };
    // The heads expected on four drop sequins in a row, 0 for the first head and 1 for the second.
    // The two mixed types alternate and differ only in the head they begin with.
    const Case cases[] = {{PSequinPattern::Sequin12, {0, 1, 0, 1}},
                          {PSequinPattern::Sequin21, {1, 0, 1, 0}},
                          {PSequinPattern::Sequin2, {1, 1, 1, 1}},
                          {PSequinPattern::Sequin1, {0, 0, 0, 0}}};
    // Counts up with each case, because the manager keeps the earlier patterns while the loop runs
    // and a repeated id would make the lookup ambiguous.
    uint64_t id = 100;
    for (const Case& c : cases) {
        StoOptions o = stitchsplitOptions(0, 0);
        o.setIsUseSequinPattern(1);
        o.setSequinPattern(patternOf(c.type, ("p" + std::to_string(id)).c_str(), id));
        ++id;
        // 30.7 tells truncating from rounding: the radius must come out as 30, not 31.
        o.setSequin1Size(30.7);
        o.setSequin2Size(50.2);
        o.setSequin1Needle(3);
        o.setSequin2Needle(4);
        std::vector<PStitch> stitches = stitchsplitScript("nqqqqn");
        StitchRunPairs pairs;
        SplitSegments out;
        // The split writes head, size and needle into the caller's stitches, which is why the
        // checks below read that array and not the segments.
        splitStitchesIntoStitchSegs(stitches, pairs, 0, out, o);
        for (int k = 0; k < 4; ++k) {
            // One further on, to skip the plain stitch that opens the script.
            const PStitch& s = stitches[size_t(k + 1)];
            EXPECT_EQ(s.variant, c.heads[size_t(k)]) << c.type << " stitch " << k;
            EXPECT_EQ(s.getSequinXRadius(), s.variant ? 50 : 30) << "the size truncated";
            EXPECT_EQ(s.getSequinNeedle(), s.variant ? 4 : 3);
        }
    }
    // Without a pattern each keeps its own head.
    std::vector<PStitch> own = stitchsplitScript("nqqn");
    // The second of the two sequins. The first stays on head 0, so a split that forced one head on
    // both would fail.
    own[2].variant = 1;
    StitchRunPairs pairs;
    SplitSegments out;
    splitStitchesIntoStitchSegs(own, pairs, 0, out, stitchsplitOptions(0, 0));
    EXPECT_EQ(own[1].variant, 0);
    EXPECT_EQ(own[2].variant, 1);
    gSequinPatternManager.clear();
}

TEST(StitchSplit, ManualPathSegmentsRunThroughTheStitchesAndKeepThem) {
    UnifiedDesign design;
    struct Case {
        const char* stitches;
        std::vector<int> counts;
        std::vector<int> stops;
    };
    // Here a flagged stitch closes the run it stands in, also a colour change: "nnncnnn" gives 4
    // and 3 stitches, where the stitch segments above would put the change at the start of the
    // second run. The last column is the selected entry of the stop setting: 7 after trim-jumps, 0
    // in every other case, a trim included.
    const Case cases[] = {
        {"nnnn", {4}, {0}},           {"nnncnnn", {4, 3}, {0, 0}},  // the colour change sewn with its run
        {"nnnknnn", {4, 3}, {7, 0}},                                // trim-jumps ends a run as a stop
        {"nnntnnne", {4, 3}, {0, 0}},                               // a trim; the end stitch dropped
        {"njjnnn", {6}, {0}},                                       // jumps stay in the run
    };
    for (const Case& c : cases) {
        SplitSegments out;
        splitStitchesIntoManualPathSegs(stitchsplitScript(c.stitches), DPoint(5, 7), 0, 0.5, design, out);
        // Asserted rather than expected, since the loop below indexes the expected lists by
        // segment.
        ASSERT_EQ(out.size(), c.counts.size()) << c.stitches;
        for (size_t k = 0; k < out.size(); ++k) {
            auto& seg = static_cast<PathSeg&>(*out[k]);
            EXPECT_EQ(seg.getNumStitches(), c.counts[k]) << c.stitches;
            ASSERT_EQ(seg.getNumClients(), 1);
            EXPECT_EQ(seg.getStitchClientType(), 13) << "a manual client";
            const PSetting* stop = seg.getClient(0)->getSetting(gStopCmd);
            ASSERT_NE(stop, nullptr);
            EXPECT_EQ(stop->getSelectedInd(), c.stops[k]) << c.stitches << " segment " << k;
        }
        // The first vertex is the origin plus the scaled first stitch.
        const SimplePath* path = static_cast<PathSeg&>(*out[0]).getSimplePaths()[0];
        // Triples count from 0, so this one belongs to the script's stitch at (10, 0): x is 5 +
        // 0.5 x 10 = 10, and y stays 7.
        EXPECT_EQ(path->getTriple(1).vertex, DPoint(10, 7)) << "(5, 7) + 0.5 x (10, 0)";
    }
    // No stitches give no segments, not one empty segment.
    SplitSegments none;
    splitStitchesIntoManualPathSegs({}, DPoint(), 0, 1, design, none);
    EXPECT_TRUE(none.empty());
}

}  // namespace
