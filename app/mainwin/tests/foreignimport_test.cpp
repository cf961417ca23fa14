// Foreign machine files opened through the main window: a Proel design, a
// Saurer pattern and a condensed file each open in a window that stands for
// the source file, saves only through Save As, and leaves no temporary
// file; a file that does not convert opens nothing and says so.
#include "exchange/CondensedExport.h"
#include "firrow/StitchFile.h"
#include "fosmere/PDesign.h"
#include "fosmere/PathSegGlobals.h"
#include "halvane/CondensedImport.h"
#include "halvane/halvane.h"
#include "hestor/PTemporaryFileManager.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/UnifiedWindow.h"
#include "quenby/quenby.h"
#include "shell/Registrations.h"
#include "tamsic/tamsic.h"
#include "testing/app/StartedMainApp.h"
#include "testing/platform/TempDir.h"
#include "testing/platform/TestPaths.h"
#include "wendle/wendle.h"
#include "win32/automation.h"
#include "yarrick/PStcDesign.h"
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace au = platform::automation;

// Binary mode matters because the test data holds bytes equal to 10, the first Proel record byte
// among them, and a text stream on Windows would write each as 13, 10 and shift what follows. The
// stream is a temporary, so it is flushed and closed at the end of the statement, before the
// import opens the file.
void foreignimportWriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Temporary files of the imports left in the private folder.
int leftovers() {
    int n = 0;
    // With the error code overload a folder that cannot be listed yields an end iterator instead
    // of an exception, so the count is then 0. The name test, rfind from position 0, matches only
    // names that begin with the prefix.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(PTemporaryFileManager::getTempFolder().str(), ec))
        if (e.path().filename().string().rfind("qrd", 0) == 0) ++n;
    return n;
}

// Fixture for one test: the started program and a private folder for its source files. Members go
// in reverse order, so the folder object is destroyed before the program. Strict modals are
// switched on at construction, and a test that expects a box announces it before the call that
// raises it.
struct Imports {
    apptest::StartedMainApp s;
    TempDir dir;
    Imports() { au::setStrictModals(true); }
    MainWindow* main() { return s.app.getMainFrame(); }
    // No format is passed on this route. The condensed tests call openFileOfType instead and name
    // PDFF_Condensed themselves.
    UnifiedWindow* open(const std::string& name) { return main()->openFileWithOwnFormat(dir.file(name).c_str(), 0, 0); }
};

TEST(ForeignImport, AProelDesignOpensStandingForItsFile) {
    Imports r;
    std::vector<uint8_t> data(512, 0);
    data[51] = 0xFF;
    for (uint8_t b : {10, 20, 0x01, 5, 0, 0x00, 16, 2, 0x80, 5, 5, 0x01}) data.push_back(b);
    foreignimportWriteBytes(r.dir.file("logo.pum"), data);
    // A baseline, not an assumption of zero: files left in the folder by something earlier must
    // not fail this test, only ones the import adds.
    const int before = leftovers();
    UnifiedWindow* w = r.open("logo.pum");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->getFileName().str(), r.dir.file("logo.pum"));
    EXPECT_TRUE(w->isSaveAsOnly());
    const auto& stitches = w->getUnifiedDesign()->getStcDesign().getStitches();
    // Fatal on a wrong count, because the checks below index up to 3 and would read past the end
    // of a shorter list.
    ASSERT_EQ(stitches.size(), 4u);
    EXPECT_EQ(stitches[1].xval(), 15);
    EXPECT_EQ(stitches[2].getFlags(), PSF_ColorChange);
    EXPECT_EQ(stitches[3].getColor(), 1);
    EXPECT_EQ(leftovers(), before);
    // One child window in the end: the conversion step must not leave a second window beside the
    // one that stands for the source.
    EXPECT_EQ(r.main()->getMDIChildren().length(), 1);
}

TEST(ForeignImport, ASaurerPatternOpensWithItsStitches) {
    Imports r;
    PXArray<PStitch> pattern;
    // Stitches at x 0, 10, 20, 30 and 40, all at y 7. A nonzero constant y shows whether the
    // coordinates come back unshifted, as the check of the last stitch (40, 7) requires.
    for (int i = 0; i < 5; ++i) pattern.add(PStitch(static_cast<int16_t>(i * 10), 7, PSF_Normal, 1));
    ASSERT_NE(CSaurerFile::Save(r.dir.file("lace.pat").c_str(), pattern), 0);
    UnifiedWindow* w = r.open("lace.pat");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->getFileName().str(), r.dir.file("lace.pat"));
    EXPECT_TRUE(w->isSaveAsOnly());
    const auto& stitches = w->getUnifiedDesign()->getStcDesign().getStitches();
    ASSERT_EQ(stitches.size(), 5u);
    EXPECT_EQ(stitches[4].xval(), 40);
    EXPECT_EQ(stitches[4].yval(), 7);
}

TEST(ForeignImport, ASaurerPatternsNeedlePositionsComeWithItsStitchesAndNothingIsLeftBehind) {
    Imports r;
    PStcDesign sewn;
    for (int i = 0; i < 4; ++i) {
        // The three needle values follow different rules, so exchanged or shifted columns show up:
        // stitch 3 carries needle height 4, looper number 6 and nipple stroke -3. Stitch 2 is a
        // stop, which must not push the values after it out of step.
        PStitch s(static_cast<int16_t>(i * 10), 0, i == 2 ? PSF_Stop : PSF_Normal, 0);
        s.setNeedleHeight(i + 1);
        s.setLooperNumber(2 * i);
        s.setNippleStroke(-i);
        sewn.add(s);
    }
    PXArray<PStitch> pattern;
    // The saved pattern is copied from the same design that gives the needle positions below, so
    // entry i of one belongs to entry i of the other.
    for (const PStitch& s : sewn.stitches()) pattern.add(s);
    ASSERT_NE(CSaurerFile::Save(r.dir.file("lace.pat").c_str(), pattern), 0);
    // The needle positions are exported under the same path as the pattern, after the pattern
    // itself is saved. Both calls answer nonzero on success.
    ASSERT_NE(PSaurerNPArray::fromDesign(sewn).exp(r.dir.file("lace.pat").c_str()), 0);
    // Counted after the two exports, so that the comparison at the end measures the opening alone.
    const int before = leftovers();
    UnifiedWindow* w = r.open("lace.pat");
    ASSERT_NE(w, nullptr);
    const auto& stitches = w->getUnifiedDesign()->getStcDesign().getStitches();
    ASSERT_EQ(stitches.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(stitches[i].getNeedleHeight(), i + 1) << i;
        EXPECT_EQ(stitches[i].getLooperNumber(), 2 * i) << i;
        EXPECT_EQ(stitches[i].getNippleStroke(), -i) << i;
    }
    EXPECT_EQ(leftovers(), before);
}

TEST(ForeignImport, FilesThatDoNotConvertOpenNothingAndSaySo) {
    Imports r;
    // 514 zero bytes: two more than the 512 that precede the records in the good design above, and
    // byte 51 stays 0 here where that one has 0xFF.
    foreignimportWriteBytes(r.dir.file("short.pum"), std::vector<uint8_t>(514, 0));
    foreignimportWriteBytes(r.dir.file("bad.pat"), std::vector<uint8_t>{'n', 'o', 'p', 'e'});
    for (const char* name : {"short.pum", "bad.pat"}) {
        // Announced anew for each file, so both failures must raise their own box.
        au::expectMessageBox("Cannot read source file", 0);
        EXPECT_EQ(r.open(name), nullptr) << name;
    }
    EXPECT_EQ(r.main()->getMDIChildren().length(), 0);
}

TEST(ForeignImport, ACondensedFileOpensThroughTheConverter) {
    Imports r;
    foreignimportWriteBytes(r.dir.file("run.cnd"), std::vector<uint8_t>{0x87, 0x2D, 0, 0, 0});
    UnifiedWindow* w =
        r.main()->openFileOfType(r.dir.file("run.cnd").c_str(), 0, PDFF_Condensed, PString(), StitchOptions(), 1);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->getFileName().str(), r.dir.file("run.cnd"));
    EXPECT_TRUE(w->isSaveAsOnly());
    // The answer is forced for the same file that has just opened, so the refusal below can come
    // only from the converter's answer and not from the bytes.
    halvane::setCndtokwkAnswer(2);
    au::expectMessageBox("Cannot read source file", 0);
    EXPECT_EQ(r.main()->openFileOfType(r.dir.file("run.cnd").c_str(), 0, PDFF_Condensed, PString(), StitchOptions(), 1),
              nullptr);
    // The forced answer is set through a free function and not through the fixture, so it is put
    // back by hand for later tests. The check before it is an EXPECT, which does not leave the
    // test, so this line is reached even when that check fails.
    halvane::setCndtokwkAnswer(0);
}

// A path segment through the points (one curve each list) with a client
// of the type, its needle and end command.
PathSeg* foreignimportAdd(UnifiedDesign& d, int type, int needle, int command,
                          const std::vector<std::vector<DPoint>>& curves) {
    // Paths go in before the client, because the client is created from the segment's stitch
    // client path. The design adopts both paths and client, and the segment is given what the
    // adopting calls return.
    auto seg = std::make_unique<PathSeg>();
    for (const auto& c : curves) {
        auto path = std::make_unique<SimplePath>();
        for (const DPoint& p : c) path->addTriple(SimplePathVertexTriple(p));
        seg->addSimplePath(d.adoptSimplePath(std::move(path)));
    }
    seg->addStitchClient(d.adoptStitchClient(std::unique_ptr<StitchClientBase>(
        PathSegGlobals::createStitchClient(StitchClientType(type), *seg->getStitchClientPath()))));
    ThreadSetting thread(&gSegmentColor, ThreadIdentifier{needle});
    PListData end(&gCommand, &gCommandData, command);
    PList<PSetting*> settings;
    settings.add(&thread);
    settings.add(&end);
    // Client 0 is the one just added, since the segment is new. Thread and end command must be in
    // place before an export reads them.
    seg->getClient(0)->setSettingList(settings);
    std::vector<PStitch> stitches;
    // Stitches follow the first curve only, with coordinates cut to 16 bit whole numbers. A
    // further curve, such as the second rail of the fill, adds a path but no stitches.
    for (const DPoint& p : curves[0]) stitches.emplace_back(int16_t(p.x), int16_t(p.y));
    seg->setStitches(std::move(stitches));
    // Taken before the move empties the unique_ptr. The design owns the segment from then on, so
    // the returned pointer is valid only while the design keeps it.
    PathSeg* raw = seg.get();
    d.addSegment(std::move(seg));
    return raw;
}

// Labels are compared by address, not by text. A segment without the setting answers -1, which
// cannot be taken for a real choice such as index 0, the trim.
int foreignimportIndex(GenericSegment& seg, const PLabel& label) {
    PList<PSetting*> list;
    seg.getSettingList(list);
    for (PSetting* s : list)
        if (s && s->getLabel() == &label) return s->getSelectedInd();
    return -1;
}

// Same search for the thread setting, which holds a thread identifier, so the needle is read from
// there instead of from a selected index. Without a thread the answer is -1.
int foreignimportNeedle(GenericSegment& seg) {
    PList<PSetting*> list;
    seg.getSettingList(list);
    for (PSetting* s : list)
        if (s && s->getLabel() == &gSegmentColor) return s->getThreadIdentifier().needle;
    return -1;
}

TEST(ForeignImport, OurCondensedFileReadsBackWithItsKindsOrderCommandsAndPoints) {
    Imports r;
    registerStitchTypes();
    UnifiedDesign d;
    constexpr int kRunType = 8, kTatamiType = 0, kTrim = 0, kNone = 12;
    // The first two segments share needle 1 and differ in kind, so they must stay apart without a
    // colour change between them. Only the first ends in a trim, and only the third changes the
    // needle.
    foreignimportAdd(d, kRunType, 1, kTrim, {{{100, 100}, {160, 100}, {160, 140}}});
    foreignimportAdd(d, kTatamiType, 1, kNone, {{{200, 100}, {300, 100}}, {{200, 160}, {300, 160}}});
    foreignimportAdd(d, kRunType, 2, kNone, {{{400, 100}, {460, 130}}});
    // Six file units to the design unit: what the program writes for a
    // design in tenths of a millimetre.
    const std::string path = r.dir.file("ours.cnd");
    ASSERT_EQ(runCondensedExport(d, PString(path.c_str()), 0.1).result, 0);

    UnifiedWindow* w = r.main()->openFileOfType(path.c_str(), 0, PDFF_Condensed, PString(), StitchOptions(), 1);
    ASSERT_NE(w, nullptr);
    UnifiedDesign& back = *w->getUnifiedDesign();
    ASSERT_EQ(back.numSegs(), 3);
    auto* run = dynamic_cast<PathSeg*>(back.segment(0));
    auto* fill = dynamic_cast<PathSeg*>(back.segment(1));
    auto* second = dynamic_cast<PathSeg*>(back.segment(2));
    ASSERT_TRUE(run && fill && second);
    EXPECT_TRUE(run->isRunSeg());
    EXPECT_TRUE(fill->isTatamiSeg());
    EXPECT_TRUE(second->isRunSeg());
    EXPECT_EQ(foreignimportIndex(*run, gCommand), kTrim);
    EXPECT_EQ(foreignimportNeedle(*run), 1);
    EXPECT_EQ(foreignimportNeedle(*fill), 1);
    EXPECT_EQ(foreignimportNeedle(*second), 2);
    EXPECT_EQ(fill->getSimplePaths().length(), 2);
    // Points keep their places relative to the first, within a file unit.
    auto vertices = [](PathSeg& s) { return static_cast<SimplePath*>(s.getSimplePaths()[0])->getTripleList(); };
    const auto runPoints = vertices(*run), secondPoints = vertices(*second);
    ASSERT_EQ(runPoints.size(), 3u);
    ASSERT_EQ(secondPoints.size(), 2u);
    // Distances are compared instead of places, as the file need not keep the design's origin. The
    // first run point was (100, 100), so (460, 130) must come back 360 across and 30 up from it,
    // give or take a sixth.
    const DPoint origin = runPoints[0].vertex;
    const DPoint expected[] = {{160, 140}, {400, 100}, {460, 130}};
    const DPoint got[] = {runPoints[2].vertex, secondPoints[0].vertex, secondPoints[1].vertex};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(got[i].x - origin.x, expected[i].x - 100, 1.0 / 6) << i;
        EXPECT_NEAR(got[i].y - origin.y, expected[i].y - 100, 1.0 / 6) << i;
    }
}

TEST(ForeignImport, ACondensedFileWithRecordsNoRuleKnowsSaysHowManyWereLeftOut) {
    Imports r;
    foreignimportWriteBytes(r.dir.file("odd.cnd"), std::vector<uint8_t>{0x01, 0,    0, 0, 0, 0x21, 0,    60, 0, 0,
                                                                        0x87, 0x55, 0, 0, 0, 0x86, 0x01, 0,  0, 0});
    // The count in the text is part of the expectation: four records of five bytes are written,
    // two are reported as left out, and the design still opens with one segment.
    au::expectMessageBox("2 records of the condensed file were not understood and left out of the design.", 0);
    UnifiedWindow* w =
        r.main()->openFileOfType(r.dir.file("odd.cnd").c_str(), 0, PDFF_Condensed, PString(), StitchOptions(), 1);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->getUnifiedDesign()->numSegs(), 1);
}

// The shipped condensed sample (shapes.tvx written by the condensed export)
// and Saurer sample (ring.dst's stitches with needle positions) open as
// they were written.
TEST(ForeignImport, TheShippedCondensedAndSaurerSamplesOpen) {
    Imports r;
    registerStitchTypes();
    const std::string dir = std::string(BRIND_SAMPLES_DIR) + "/designs/";
    UnifiedWindow* shapes =
        r.main()->openFileOfType((dir + "shapes.cnd").c_str(), 0, PDFF_Condensed, PString(), StitchOptions(), 1);
    ASSERT_NE(shapes, nullptr);
    // Read straight after the opening, because it reports on the latest condensed import.
    EXPECT_EQ(halvane::lastCondensedImport().unknownRecords, 0);
    // The sample holds a run, the satin column's fill between its rails and
    // a complex fill, each in its own colour.
    UnifiedDesign& read = *shapes->getUnifiedDesign();
    ASSERT_EQ(read.numSegs(), 3);
    auto* run = dynamic_cast<PathSeg*>(read.segment(0));
    auto* satin = dynamic_cast<PathSeg*>(read.segment(1));
    auto* complex = dynamic_cast<PathSeg*>(read.segment(2));
    ASSERT_TRUE(run && satin && complex);
    EXPECT_TRUE(run->isRunSeg());
    EXPECT_TRUE(satin->isTatamiSeg());
    EXPECT_TRUE(complex->isComplexSeg());
    EXPECT_EQ(foreignimportNeedle(*run), 1);
    EXPECT_EQ(foreignimportNeedle(*satin), 2);
    EXPECT_EQ(foreignimportNeedle(*complex), 3);
    EXPECT_EQ(complex->getSimplePaths().length(), 1);

    PStitchFileData ring;
    ASSERT_EQ(PStitchFile::read(PString(dir + "ring.dst"), PDFF_DST, ring), PStitchFile::Ok);
    UnifiedWindow* pattern = r.main()->openFileWithOwnFormat((dir + "ring.pat").c_str(), 0, 0);
    ASSERT_NE(pattern, nullptr);
    const std::vector<PStitch> stitches = pattern->getUnifiedDesign()->getStcDesign().getStitches();
    // Equal lengths are required first, since the loop indexes both lists with the same i.
    ASSERT_EQ(stitches.size(), ring.stitches.size());
    for (size_t i = 0; i < stitches.size(); ++i) {
        EXPECT_EQ(stitches[i].xval(), ring.stitches[i].xval()) << i;
        // Needle heights in the sample repeat 1, 2, 3: stitch 0 has 1, stitch 2 has 3 and stitch 3
        // has 1 again. The cast keeps the comparison between signed numbers.
        EXPECT_EQ(stitches[i].getNeedleHeight(), int(1 + i % 3)) << i;
    }
}

}  // namespace
