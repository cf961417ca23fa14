// The design file: what a design saves it loads back; a file that is
// missing, foreign or cut short fails and leaves the design as it was.
#include "core/SafeFile.h"
#include "firrow/DesignContainer.h"
#include "fosmere/DesignRecords.h"
#include "fosmere/PBackdrop.h"
#include "fosmere/PDesign.h"
#include "hestor/MemoryStream.h"
#include "imaging/Image.h"
#include "kestrow/PPicture.h"
#include "testing/platform/FileText.h"
#include "testing/platform/TempDir.h"
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Saves designs into a temporary folder, loads them back and compares the two, then spoils the
// saved bytes and checks that the reader refuses them and leaves the design alone. Byte offsets
// are summed by hand from the start or the end of the file, and byte 4, the version, is
// overwritten to pass a file off as an earlier one, so a change of the container's layout has to
// be followed in these sums. Loads answer 0, 2 for a path that is no readable file, or 13 for
// refused content; failed saves answer 29, or kTooLarge for an oversized picture. sample() fills a
// small design, Full one with segments, and PictureRoundTrip one with a backdrop picture.
struct DesignfileFolder : TempDir {
    // Wraps the inherited path in a PString, the form in which the tests hand paths to save and
    // load. It hides TempDir::file, so a test that wants the plain string names the base class or
    // calls str() on the result.
    PString file(const char* name) const { return PString(TempDir::file(name)); }
};

// Fills the design it is given and hands the same object back, so that calls can be chained, as in
// sample(d).save(...). The header gets six values and its further fields stay at their defaults,
// which keeps a saved sample at an older container version. Offsets in other tests rest on "rose"
// having four letters and "Saurer" six.
UnifiedDesign& sample(UnifiedDesign& d) {
    d.setDesignName("rose");
    d.setHeader(DozHeader{-10, 20, 300, -40, 1234, 5});
    StitchOptions o;
    o.setFileFormat(PDFF_Saurer);
    o.setJumpsPerTrim(3);
    o.setTrimsAsJumps(1);
    d.setMachineFormat("Saurer", o);
    return d;
}

TEST(DesignFile, RoundTripsNameHeaderAndMachineFormat) {
    DesignfileFolder f;
    UnifiedDesign saved;
    ASSERT_EQ(sample(saved).save(f.file("a.tvx"), PDFF_TVX), 0);
    UnifiedDesign loaded;
    DozHeader h;
    ASSERT_EQ(loaded.load(f.file("a.tvx"), h), 0);
    // The load gives the header back in two places, the caller's argument and the design itself,
    // so both are compared.
    EXPECT_EQ(h, saved.getHeader());
    EXPECT_EQ(loaded.getHeader(), saved.getHeader());
    EXPECT_EQ(loaded.getDesignName(), PString("rose"));
    EXPECT_EQ(loaded.getMachineFormatName(), PString("Saurer"));
    EXPECT_EQ(loaded.getMachineFormat(), saved.getMachineFormat());
}

TEST(DesignFile, TheHeaderFieldsASaveAddsNeedTheNewerContainerAndAreCheckedOnReading) {
    DesignfileFolder f;
    // Answers the version from byte 4, right after the four magic bytes, or -1 for a file of four
    // bytes or fewer. The cast through uint8_t keeps a version of 128 or more from turning
    // negative where char is signed.
    auto versionOf = [&](const char* name) {
        std::ifstream file(f.file(name).str(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), {});
        return bytes.size() > 4 ? static_cast<int>(static_cast<uint8_t>(bytes[4])) : -1;
    };
    // A header without them keeps the version an older reader takes.
    UnifiedDesign plain;
    ASSERT_EQ(sample(plain).save(f.file("plain.tvx"), PDFF_TVX), 0);
    EXPECT_LT(versionOf("plain.tvx"), kDesignContainerVersion);

    UnifiedDesign saved;
    // With stitches: their records are those of the newer version too.
    saved.addSegment(std::make_unique<PStitchSeg>(std::vector<PStitch>{PStitch(1, 2), PStitch(3, 4)}));
    // Starts from the sample's header, so the six older fields are filled as well. The added
    // fields get values that differ from one another, so two of them swapped in writing or reading
    // would show when the headers are compared.
    DozHeader h = sample(saved).getHeader();
    h.segmentCount = 7, h.startX = -3, h.startY = 4, h.stopX = 250, h.stopY = -30;
    h.orientation = 1, h.kind = 2, h.widthSize = 31.0f, h.density = -15;
    saved.setHeader(h);
    ASSERT_EQ(saved.save(f.file("full.tvx"), PDFF_TVX), 0);
    EXPECT_EQ(versionOf("full.tvx"), kDesignContainerVersion);
    UnifiedDesign loaded;
    DozHeader read;
    ASSERT_EQ(loaded.load(f.file("full.tvx"), read), 0);
    EXPECT_EQ(read, h);
    ASSERT_EQ(loaded.numSegs(), 1);
    EXPECT_EQ(loaded.segment(0)->getStitches().size(), 2u);

    // A header its reader would refuse is not written: the old file stays.
    std::ifstream before(f.file("full.tvx").str(), std::ios::binary);
    // The good file is read whole before the refused saves, because they aim at the same path.
    // Comparing all its bytes shows that a refused save has neither cut nor replaced it.
    const std::string kept((std::istreambuf_iterator<char>(before)), {});
    // The unary plus turns each lambda into a plain function pointer. Without it the four would
    // have four different closure types, and the braced list would have no common element type to
    // loop over.
    for (auto bad : {+[](DozHeader& x) { x.orientation = 2; }, +[](DozHeader& x) { x.density = 40000; },
                     +[](DozHeader& x) { x.segmentCount = -1; }, +[](DozHeader& x) { x.widthSize = -1.0f; }}) {
        // Each pass copies the good header and spoils one field of it, so the refusal can only
        // come from that field.
        DozHeader wrong = h;
        bad(wrong);
        saved.setHeader(wrong);
        EXPECT_NE(saved.save(f.file("full.tvx"), PDFF_TVX), 0);
        std::ifstream after(f.file("full.tvx").str(), std::ios::binary);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), {}), kept);
    }
}

TEST(DesignFile, ADesignOfHalfAMillionStitchesSavesAndReadsBackWhole) {
    DesignfileFolder f;
    UnifiedDesign saved;
    std::vector<PStitch> stitches;
    // Position, flag and colour all follow from the index, so a lost or shifted stitch shows. x
    // runs from -1500 to 1499 and y from -80 to 86, within int16_t; every 997th stitch is a colour
    // change, after which the colour moves on, modulo 8. Stitch 250000 has x = 1000 - 1500 = -500,
    // y = 83 - 80 = 3 and colour 250 % 8 = 2.
    for (int i = 0; i < 500000; ++i)
        stitches.emplace_back(static_cast<int16_t>(i % 3000 - 1500), static_cast<int16_t>(i / 3000 - 80),
                              i % 997 == 996 ? PSF_ColorChange : PSF_Normal, static_cast<uint8_t>(i / 997 % 8));
    stitches[250000].setComment("check the tension");
    saved.addSegment(std::make_unique<PStitchSeg>(stitches));
    ASSERT_EQ(saved.save(f.file("big.tvx"), PDFF_TVX), 0) << "20 MB of stitches is a design a machine sews";
    UnifiedDesign loaded;
    DozHeader h;
    ASSERT_EQ(loaded.load(f.file("big.tvx"), h), 0);
    ASSERT_EQ(loaded.numSegs(), 1);
    const StitchRun back = loaded.segment(0)->getStitches();
    ASSERT_EQ(back.size(), stitches.size());
    // Four stitches are compared: the first, the first colour change (996 % 997 == 996), the one
    // with the comment and the last. The sizes are asserted before this, since an index past a
    // shorter run would read outside it.
    for (size_t i : {size_t(0), size_t(996), size_t(250000), stitches.size() - 1}) {
        EXPECT_EQ(back[i].x, stitches[i].x) << i;
        EXPECT_EQ(back[i].y, stitches[i].y) << i;
        EXPECT_EQ(back[i].flags, stitches[i].flags) << i;
        EXPECT_EQ(back[i].color, stitches[i].color) << i;
    }
    EXPECT_STREQ(back[250000].getComment(), "check the tension");
    // The file is read a window at a time: cut inside a window, at a
    // window's edge or by one byte, it is refused and the design stays.
    const std::string whole = readFile(f.file("big.tvx").str());
    // The cuts fall at 1048576 bytes, three bytes later, in the middle and one byte before the
    // end. The design still holds the stitches of the good load, so its count after each refusal
    // shows that nothing of the cut file reached it.
    for (size_t cut : {size_t(1) << 20, (size_t(1) << 20) + 3, whole.size() / 2, whole.size() - 1}) {
        std::ofstream(f.file("cut.tvx").str(), std::ios::binary | std::ios::trunc) << whole.substr(0, cut);
        EXPECT_EQ(loaded.load(f.file("cut.tvx"), h), 13) << cut;
        EXPECT_EQ(loaded.segment(0)->getNumStitches(), static_cast<int>(stitches.size())) << cut;
    }
}

// A stitch's sequin resizes proportionally or not and has its angle: both
// come back from the design files and from the segment records, and a
// design whose stitches carry neither is written at the version before, so
// earlier readers still take it.
TEST(DesignFile, KeepsEachStitchsSequinProportionalFlagAndAngle) {
    DesignfileFolder f;
    // Builds the same three stitches either way: the sequin sizes at index 1 are set in both, and
    // only the flag and the angles depend on the argument. The end of the test can therefore show
    // that sequin sizes alone do not raise the container version.
    auto stitches = [](bool posed) {
        std::vector<PStitch> s{PStitch(0, 0), PStitch(10, 0, PSF_DropSequin), PStitch(20, 0, PSF_DropSequin)};
        s[1].setSequin(1, 70, 70, 10);
        if (posed) {
            s[1].setSequinIsProportionalResize(1);
            s[1].setSequinAngle(270);
            s[2].setSequinAngle(35);
        }
        return s;
    };
    // The flag and the angle must not depend on each other: stitch 2 has an angle of 35 while its
    // flag stays 0, and stitch 0, given neither, reads an angle of 0. A failed ASSERT leaves only
    // the lambda, which is enough to keep the indexing below it from running.
    auto expectPosed = [](const StitchRun& back) {
        ASSERT_EQ(back.size(), 3u);
        EXPECT_EQ(back[1].getSequinIsProportionalResize(), 1);
        EXPECT_EQ(back[1].getSequinAngle(), 270);
        EXPECT_EQ(back[1].getSequinXRadius(), 70) << "the other sequin values stay";
        EXPECT_EQ(back[2].getSequinIsProportionalResize(), 0);
        EXPECT_EQ(back[2].getSequinAngle(), 35);
        EXPECT_EQ(back[0].getSequinAngle(), 0);
    };
    // Both formats write over the same file name, so the format argument is what differs between
    // the passes, not the name's ending.
    for (int format : {int(PDFF_TVX), int(PDFF_TVO92)}) {
        SCOPED_TRACE(format);
        UnifiedDesign saved;
        saved.addSegment(std::make_unique<PStitchSeg>(stitches(true)));
        ASSERT_EQ(saved.save(f.file("posed.tvx"), format), 0);
        UnifiedDesign loaded;
        DozHeader h;
        ASSERT_EQ(loaded.load(f.file("posed.tvx"), h), 0);
        ASSERT_EQ(loaded.numSegs(), 1);
        expectPosed(loaded.segment(0)->getStitches());
    }

    // The segment records are also written and read on their own, with no container around them.
    // The reading stream is built over the finished output, so the write has to come first. The
    // reader is handed a design as well, but the segments arrive in the separate vector.
    UnifiedDesign records;
    auto seg = std::make_unique<PStitchSeg>(stitches(true));
    MemoryStream out;
    ASSERT_EQ(vorWriteTVO92Segments(out, {seg.get()}), 0);
    MemoryStream in(out.data(), out.getBytes().size());
    std::vector<std::unique_ptr<GenericSegment>> read;
    ASSERT_EQ(vorReadTVO92Segments(in, records, read), 0);
    ASSERT_EQ(read.size(), 1u);
    expectPosed(read[0]->getStitches());

    UnifiedDesign plain;
    plain.addSegment(std::make_unique<PStitchSeg>(stitches(false)));
    ASSERT_EQ(plain.save(f.file("plain.tvx"), PDFF_TVX), 0);
    std::ifstream file(f.file("plain.tvx").str(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), {});
    ASSERT_GT(bytes.size(), 4u);
    EXPECT_LT(static_cast<uint8_t>(bytes[4]), kDesignContainerVersion);
}

// The file holds the sample's Saurer format and both loads offer DST; the last argument decides
// between them. With true the offered name and options replace the file's, with false the file's
// name stays.
TEST(DesignFile, LoadingWithAMachineFormatAppliesIt) {
    DesignfileFolder f;
    UnifiedDesign saved;
    ASSERT_EQ(sample(saved).save(f.file("a.doz"), PDFF_TVX), 0);
    StitchOptions dst;
    dst.setJumpsPerTrim(5);
    UnifiedDesign applied, kept;
    EXPECT_EQ(applied.load(f.file("a.doz"), PDFF_TVX, "DST", dst, true), 0);
    EXPECT_EQ(applied.getMachineFormatName(), PString("DST"));
    EXPECT_EQ(applied.getMachineFormat(), dst);
    EXPECT_EQ(kept.load(f.file("a.doz"), PDFF_TVX, "DST", dst, false), 0);
    EXPECT_EQ(kept.getMachineFormatName(), PString("Saurer"));
}

TEST(DesignFile, BadFilesFailAndLeaveTheDesignAsItWas) {
    DesignfileFolder f;
    UnifiedDesign good;
    ASSERT_EQ(sample(good).save(f.file("good.tvx"), PDFF_TVX), 0);
    std::string bytes;
    {
        std::ifstream in(f.file("good.tvx").str(), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Makes a named pipe and answers its path. Opening a pipe for reading waits until someone
    // opens it for writing, and nobody does here, so a loader that simply opened the path would
    // hang the test instead of failing it.
    auto fifo = [&] {
        EXPECT_EQ(mkfifo(f.file("fifo.tvx").c_str(), 0600), 0);
        return f.file("fifo.tvx");
    };
    // Answers the path it wrote, so the table below can make its files while it is being built.
    // The stream is a temporary that ends with its statement, so the file is flushed and closed
    // before the path is handed out.
    auto write = [&](const char* name, const std::string& content) {
        std::ofstream(f.file(name).str(), std::ios::binary) << content;
        return f.file(name);
    };
    std::string hugeName = bytes;
    // The name's length field (after magic, version, format and header):
    // claims far more than the file holds.
    hugeName[4 + 4 + 4 + 24] = '\x7f';
    // With both outer bytes of the four-byte length set it reads 0x7F00007F, more than two
    // thousand million letters where the sample has 4. The answer must be 13, which needs the
    // length weighed before room is made for that many letters.
    hugeName[4 + 4 + 4 + 24 + 3] = '\x7f';
    std::string badVersion = bytes;
    // One above the newest version. Its layout cannot be known, so the file has to be refused and
    // not read as if it were of the newest one.
    badVersion[4] = kDesignContainerVersion + 1;
    struct Case {
        const char* what;
        PString path;
        int answer;
    };
    const Case cases[] = {
        {"missing", f.file("none.tvx"), 2},
        {"a FIFO, not waited on", fifo(), 2},
        {"a folder", f.file("."), 2},
        {"empty", write("empty.tvx", ""), 13},
        {"foreign", write("foreign.tvx", "LA:ROSE   \r"), 13},
        {"cut short", write("short.tvx", bytes.substr(0, bytes.size() - 3)), 13},
        {"cut in the header", write("short2.tvx", bytes.substr(0, 10)), 13},
        {"name longer than allowed", write("huge.tvx", hugeName), 13},
        {"unknown container version", write("version.tvx", badVersion), 13},
    };
    // Every case gets a new design and a filled header, since both must come through the failed
    // load unchanged. The second load asks for DST to be applied, and the format's name must stay
    // empty: a format may be set only once the file itself has been accepted.
    for (const Case& c : cases) {
        UnifiedDesign d;
        d.setDesignName("before");
        DozHeader h{1, 2, 3, 4, 5, 6};
        EXPECT_EQ(d.load(c.path, h), c.answer) << c.what;
        EXPECT_EQ(d.getDesignName(), PString("before")) << c.what;
        EXPECT_EQ(h, (DozHeader{1, 2, 3, 4, 5, 6})) << c.what;
        EXPECT_EQ(d.load(c.path, PDFF_TVX, "DST", StitchOptions(), true), c.answer) << c.what;
        EXPECT_EQ(d.getMachineFormatName(), PString()) << c.what;
    }
}

TEST(DesignFile, KeepsTheUserStyleTheSettingLevelsTheEffectsAndTheWorkAreas) {
    DesignfileFolder f;
    UnifiedDesign saved;
    saved.setUserStyleId("bold-id");
    // Every kind of value; a label that is not one of the library's global
    // ones cannot be found again by its id and is not kept.
    const PLabel local(9301, "not a global label");
    PSetting length(&gStitchLength, 2.5), style(&gRunStyle, 3), text(&gTextLabel, PString("Block")),
        thread(&gSegmentColor, ThreadIdentifier{4}), other(&local, 1.0);
    PList<PSetting*> levels[3];
    // The setting with the local label goes between two that are kept. Dropping it must neither
    // stop the writing of the level nor leave a gap, so the first level comes back as length and
    // style, in that order.
    levels[0].add(&length);
    levels[0].add(&other);
    levels[0].add(&style);
    levels[1].add(&text);
    levels[2].add(&thread);
    // The three setters fill the levels that getSettingLevel numbers: default settings are 0,
    // global settings 1 and user settings 2.
    saved.setDefaultSettings(levels[0]);
    saved.setGlobalSettings(levels[1]);
    saved.setUserSettings(levels[2]);
    PList<PString> effects;
    effects.add("Outline");
    effects.add("Shadow");
    saved.setAssignedEffects(effects);
    PList<int> areas;
    areas.add(3);
    areas.add(7);
    saved.setSEITWorkareasID(areas);
    ASSERT_EQ(saved.save(f.file("a.tvx"), OutlineInfo(), PDFF_TVX), 0);

    UnifiedDesign loaded;
    double scale = 0;
    OutlineInfo info;
    ASSERT_EQ(loaded.mostGeneralLoad(f.file("a.tvx"), scale, info), 0);
    EXPECT_EQ(loaded.getUserStyleId(), PString("bold-id"));
    // The first level is expected with two entries although three were put in. The lengths are
    // asserted before the inner loop, because it runs to the loaded length and uses the same index
    // on the expected list.
    const std::vector<std::vector<const PSetting*>> want = {{&length, &style}, {&text}, {&thread}};
    for (int level = 0; level < 3; ++level) {
        const PList<PSetting*>& got = loaded.getSettingLevel(level);
        ASSERT_EQ(got.length(), static_cast<int>(want[level].size())) << level;
        for (int i = 0; i < got.length(); ++i) EXPECT_TRUE(got[i]->isEqual(*want[level][i])) << level << " " << i;
    }
    // The thread read back offers the needles to choose from, as the one
    // saved did.
    gSegmentColorData.setSegmentColor(5);
    // Five needles are set after the load, and five strings are expected from the restored
    // setting. The thread was saved as 4 and is expected at index 3, since the list's index starts
    // at 0.
    EXPECT_EQ(loaded.getSettingLevel(2)[0]->getPossibleStrings().length(), 5);
    EXPECT_EQ(loaded.getSettingLevel(2)[0]->getSelectedInd(), 3);
    EXPECT_EQ(loaded.getAssignedEffects(), effects);
    EXPECT_EQ(loaded.getSEITWorkareasID(), areas);
}

// A switch or a list choice read back is a choice again: it shows its
// choice's text and takes another one, as the setting saved did; a number
// of a label without choices stays a number.
TEST(DesignFile, AChoiceReadBackShowsAndTakesItsChoicesText) {
    DesignfileFolder f;
    UnifiedDesign saved;
    // The switch is saved on choice 0, so taking the other text later is a real change. The stitch
    // length beside it is the counterpart without choices.
    PListData parallel(&gUnderlayParallel, &gNoYesData, 0);
    PSetting length(&gStitchLength, 2.5);
    PList<PSetting*> level;
    level.add(&parallel);
    level.add(&length);
    saved.setDefaultSettings(level);
    ASSERT_EQ(saved.save(f.file("a.tvx"), OutlineInfo(), PDFF_TVX), 0);

    UnifiedDesign loaded;
    double scale = 0;
    OutlineInfo info;
    ASSERT_EQ(loaded.mostGeneralLoad(f.file("a.tvx"), scale, info), 0);
    const PList<PSetting*>& got = loaded.getSettingLevel(0);
    ASSERT_EQ(got.length(), 2);
    EXPECT_EQ(got[0]->getString(), parallel.getString());
    EXPECT_EQ(got[0]->getPossibleStrings(), parallel.getPossibleStrings());
    const PString other = parallel.getPossibleStrings()[1];
    // Setting the second choice's text must answer 0 and move the index from 0 to 1; a setting
    // restored as a bare number would have no texts to match. The length, which is a bare number,
    // reads "2.5" and answers -1 for its index.
    EXPECT_EQ(got[0]->setString(other), 0);
    EXPECT_EQ(got[0]->getSelectedInd(), 1);
    EXPECT_EQ(got[1]->getString(), PString("2.5"));
    EXPECT_EQ(got[1]->getSelectedInd(), -1);
}

TEST(DesignFile, AFileOfTheVersionBeforeOpensWithTheDesignsOwnStyle) {
    DesignfileFolder f;
    // Runs the container's check on the bytes alone, with no design to load into and no file on
    // disk. The cast is needed because the check takes unsigned bytes while a string holds char.
    auto check = [](const std::string& b) {
        return UnifiedDesign::checkDesignContainer(reinterpret_cast<const uint8_t*>(b.data()), b.size());
    };
    // A design with nothing of the kind to keep writes no such part, so its
    // bytes are those of the version before.
    // The last version without the part.
    constexpr char kVersionBefore = 4;
    UnifiedDesign plain;
    ASSERT_EQ(sample(plain).save(f.file("plain.tvx"), PDFF_TVX), 0);
    std::string older = readFile(f.file("plain.tvx").str());
    // Changes the version byte and nothing else. What separates this file, which must open, from
    // the refused one further down is therefore the style part and not the relabelling.
    older[4] = kVersionBefore;
    std::ofstream(f.file("old.tvx").str(), std::ios::binary) << older;
    UnifiedDesign d;
    // The style is set before the load because the older file says nothing of one: the load must
    // leave this value standing while it still takes the name from the file.
    d.setUserStyleId("Normal");
    DozHeader h;
    ASSERT_EQ(d.load(f.file("old.tvx"), h), 0);
    EXPECT_EQ(d.getDesignName(), PString("rose"));
    EXPECT_EQ(d.getUserStyleId(), PString("Normal"));
    // The version before knew no such part: a file of it that claims one is
    // refused.
    UnifiedDesign styled;
    sample(styled).setUserStyleId("bold-id");
    ASSERT_EQ(styled.save(f.file("styled.tvx"), PDFF_TVX), 0);
    std::string bytes = readFile(f.file("styled.tvx").str());
    // Checked under its own version first, so that the 13 after the relabelling can only come from
    // the version byte.
    EXPECT_EQ(check(bytes), 0);
    bytes[4] = kVersionBefore;
    EXPECT_EQ(check(bytes), 13);
}

TEST(DesignFile, TheFramesAreKeptAndBadValuesOfThemAreRefused) {
    DesignfileFolder f;
    auto check = [](const std::string& b) {
        return UnifiedDesign::checkDesignContainer(reinterpret_cast<const uint8_t*>(b.data()), b.size());
    };
    // Every line kind, a kind no line style is named for (drawn solid) and
    // a frame of no size.
    const std::vector<DesignFrame> frames = {{DPoint(-500.5, -250), DPoint(500, 250.25), RGB(0, 0, 255), 1},
                                             {DPoint(0, 0), DPoint(10, 10), RGB(255, 255, 255), 2},
                                             {DPoint(-1, -2), DPoint(3, 4), RGB(1, 2, 3), 0},
                                             {DPoint(7, 7), DPoint(7, 7), 0, 9}};
    UnifiedDesign saved;
    sample(saved);
    for (const DesignFrame& frame : frames) saved.addFrame(frame);
    ASSERT_EQ(saved.save(f.file("framed.tvx"), OutlineInfo(), PDFF_TVX), 0);
    const std::string bytes = readFile(f.file("framed.tvx").str());
    ASSERT_EQ(check(bytes), 0);

    // A design loaded over one with frames has the file's frames alone; a
    // file without frames leaves it none.
    UnifiedDesign loaded;
    // The design starts with a frame of its own. A load that added the file's frames to it would
    // end with five frames instead of four.
    loaded.addFrame(DesignFrame{DPoint(1, 1), DPoint(2, 2), 0, 0});
    double scale = 0;
    OutlineInfo info;
    ASSERT_EQ(loaded.mostGeneralLoad(f.file("framed.tvx"), scale, info), 0);
    ASSERT_EQ(loaded.getNumFrames(), static_cast<int>(frames.size()));
    for (int i = 0; i < loaded.getNumFrames(); ++i) EXPECT_EQ(*loaded.getFrame(i), frames[i]) << i;
    UnifiedDesign plain;
    ASSERT_EQ(sample(plain).save(f.file("plain.tvx"), OutlineInfo(), PDFF_TVX), 0);
    ASSERT_EQ(loaded.mostGeneralLoad(f.file("plain.tvx"), scale, info), 0);
    EXPECT_EQ(loaded.getNumFrames(), 0);
    // Loads the framed file again, since the plain one has just emptied the list. The refused
    // loads below are judged by four frames still being there, which an empty design could not
    // show.
    ASSERT_EQ(loaded.mostGeneralLoad(f.file("framed.tvx"), scale, info), 0);

    // The frames end the file: each is four doubles, its colour and its
    // kind; the count stands before them.
    const size_t frameSize = 4 * 8 + 4 + 4;
    const size_t last = bytes.size() - frameSize;
    const size_t count = bytes.size() - frames.size() * frameSize - 4;
    struct Case {
        const char* what;
        size_t at;
        bool isDouble;
        double value;
    } cases[] = {
        {"a left side right of the right side", last, true, 8},
        {"a bottom above the top", last + 8, true, 8},
        {"a side far away", last + 16, true, 1e300},
        {"a side not a number", last + 24, true, NAN},
        {"a colour beyond red, green and blue", last + 32, false, 0x01000000},
        {"a negative colour", last + 32, false, -1},
        {"more frames than the file holds", count, false, 5},
        {"a negative count", count, false, -1},
        {"a count over the bound", count, false, 4097},
    };
    // The table holds every value as a double, and integer fields get it narrowed to int32_t; the
    // whole numbers listed survive that exactly. As many bytes are put in as are taken out, so the
    // file keeps its length and the changed value is the one thing wrong with it.
    for (const Case& c : cases) {
        std::string bad = bytes;
        if (c.isDouble) {
            bad.replace(c.at, 8, reinterpret_cast<const char*>(&c.value), 8);
        } else {
            const int32_t v = static_cast<int32_t>(c.value);
            bad.replace(c.at, 4, reinterpret_cast<const char*>(&v), 4);
        }
        EXPECT_EQ(check(bad), 13) << c.what;
        std::ofstream(f.file("bad.tvx").str(), std::ios::binary) << bad;
        EXPECT_EQ(loaded.mostGeneralLoad(f.file("bad.tvx"), scale, info), 13) << c.what;
        EXPECT_EQ(loaded.getNumFrames(), static_cast<int>(frames.size())) << c.what << ": the design as it was";
    }

    // The version before kept no frames: its files still read, one that
    // claims frames is refused.
    std::string claimsFrames = bytes;
    // Version 5 is the last without frames. The framed file relabelled to it must fail and the
    // plain one must load. The design still holds four frames at that point, so the count of 0 at
    // the end also shows that an older file clears them.
    claimsFrames[4] = 5;
    EXPECT_EQ(check(claimsFrames), 13);
    std::string older = readFile(f.file("plain.tvx").str());
    older[4] = 5;
    std::ofstream(f.file("older.tvx").str(), std::ios::binary) << older;
    ASSERT_EQ(loaded.mostGeneralLoad(f.file("older.tvx"), scale, info), 0);
    EXPECT_EQ(loaded.getDesignName(), PString("rose"));
    EXPECT_EQ(loaded.getNumFrames(), 0);
}

TEST(DesignFile, ASaveThatFailsAtAnyStepLeavesTheOldFileWhole) {
    UnifiedDesign d;
    // A folder that does not exist fails the save at the start. The answer is the same 29 that the
    // failures at later steps give in the loop.
    EXPECT_EQ(d.save("/nonexistent-folder/x.tvx", PDFF_TVX), 29);
    DesignfileFolder f;
    ASSERT_EQ(sample(d).save(f.file("a.tvx"), PDFF_TVX), 0);
    for (auto step : {platform::files::WriteStep::TempFile, platform::files::WriteStep::Write,
                      platform::files::WriteStep::Flush, platform::files::WriteStep::Rename}) {
        UnifiedDesign other;
        other.setDesignName("tulip");
        // The failure is armed right before the save that has to meet it. The file on disk is
        // named "rose" and the failing design "tulip", so the name read back tells which of the
        // two survived. All four passes use the same file, which has to outlast each of them.
        platform::files::failNextWriteAt(step);
        EXPECT_EQ(other.save(f.file("a.tvx"), PDFF_TVX), 29);
        UnifiedDesign loaded;
        DozHeader h;
        ASSERT_EQ(loaded.load(f.file("a.tvx"), h), 0);
        EXPECT_EQ(loaded.getDesignName(), PString("rose"));
        // Counts the entries of the folder: the design file alone gives 1, and a temporary file
        // left behind would make it 2.
        EXPECT_EQ(std::distance(fs::directory_iterator(f.path), fs::directory_iterator()), 1)
            << "no temporary file is left";
    }
}

// A design of every kind of segment the container keeps, two colourways and
// factors that are not 1.
struct Full {
    UnifiedDesign d;
    // The path segment is given the leaf's address, so the leaf is a member and stays valid while
    // the design is in use. The tests also compare the loaded path with it. The last argument, 1,
    // makes the path a closed one.
    SimplePath leaf{{SimplePathVertexTriple(DPoint(0, 0)), SimplePathVertexTriple(DPoint(30.5, 10)),
                     SimplePathVertexTriple(DPoint(12, 44))},
                    1};
    Full() {
        sample(d);
        d.setUnitFactor(2.5);
        d.setStitchFactor(0.5);
        d.setMasterDensity(4.5);
        d.setBackground(0x123456);
        ThreadPalette p("shop");
        p.add(ThreadProperty(0x0000FF, "red", "1002", 2));
        p.add(ThreadProperty(0x00FF00, "green", "", 1));
        // The new colourway becomes the active one, so the blue written to index 0 goes there and
        // the first colourway keeps its red. Activating 0 afterwards puts the design back on the
        // first.
        p.addPalette();
        p[0] = ThreadProperty(0xFF0000, "blue", "1003", 2);
        p.setActivePalette(0);
        d.setPalette(p);
        auto path = std::make_unique<PathSeg>();
        path->addSimplePath(&leaf);
        path->setName("leaf");
        path->setVirtualNeedle(1);
        path->setStitches({PStitch(1, 2), PStitch(-300, 400, PSF_Normal, 1)});
        d.addSegment(std::move(path));
        // One stitch carries a flag, a mark and a comment while the one before it is plain, so
        // extras that were lost or moved to a neighbour would be noticed.
        PStitch marked(5, 6, PSF_Trim, 1);
        marked.marks = PSM_HandEdited;
        marked.setComment("by hand");
        d.addSegment(std::make_unique<PStitchSeg>(std::vector<PStitch>{PStitch(7, 8), marked}));
        d.addSegment(std::make_unique<PCmdSeg>(7));
        // A text segment inside a group makes the reader rebuild a nested segment with its own
        // kind and values. All its values are set before the move, since the pointer is null once
        // the group has taken it.
        auto name = std::make_unique<PGTextBase>();
        name->setFromNameMerge(1);
        name->setFromQuickName(1);
        name->setGroupNumber(3);
        auto group = std::make_unique<PGroupSeg>();
        group->addMember(std::move(name));
        group->addMember(std::make_unique<PCmdSeg>(3));
        group->setLocked(1);
        d.addSegment(std::move(group));
        // The transform is addressed by position, so the segments have to be in the design
        // already. The stitch design is brought up to date last, after the segments and the
        // transform, because the outline test compares it with the loaded design's.
        d.segment(1)->setXForm(P2DTrans::translation(3, -4));
        d.updateStitchDesign();
    }
};

TEST(DesignFile, TheOutlineFileKeepsSegmentsPaletteViewAndSummary) {
    DesignfileFolder f;
    Full full;
    OutlineInfo info;
    // The view's background differs from the design's own 0x123456. Both are read back separately,
    // so a file that mixed them up would fail.
    info.background = 0xABCDEF;
    info.rulerOrigin = GPoint(-5, 7);
    info.xDensity = 2.5;
    info.vertGuides.add(12.5);
    info.horzGuides.add(-3);
    info.snap = 1;
    info.designRepeats = 1;
    imaging::Image image;
    image.width = 2;
    image.height = 1;
    image.pixels = {0x112233, 0xFFFFFF};
    DesignStat stat{1, 2, 3, 4, 5, 6, 7, 8, 1};
    ASSERT_EQ(full.d.save(f.file("a.tvo"), info, PPicture(image), stat), 0);

    UnifiedDesign d;
    OutlineInfo back;
    double scale = 0;
    ASSERT_EQ(d.mostGeneralLoad(f.file("a.tvo"), scale, back), 0);
    EXPECT_EQ(scale, 1.0);
    EXPECT_EQ(back.background, info.background);
    EXPECT_EQ(back.rulerOrigin, info.rulerOrigin);
    EXPECT_EQ(back.xDensity, 2.5);
    EXPECT_EQ(back.vertGuides.length(), 1);
    EXPECT_EQ(back.horzGuides[0], -3);
    EXPECT_EQ(back.snap, 1);
    EXPECT_EQ(back.designRepeats, 1);
    EXPECT_EQ(d.getPalette(), full.d.getPalette());
    EXPECT_EQ(d.getPalette().getNumPalettes(), 2);
    EXPECT_EQ(d.getUnitFactor(), 2.5);
    EXPECT_EQ(d.getStitchFactor(), 0.5);
    EXPECT_EQ(d.getMasterDensity(), 4.5);
    EXPECT_EQ(d.getBackground(), 0x123456u);
    ASSERT_EQ(d.numSegs(), 4);
    // The cast gives null if the segment came back as another kind, so the ASSERT checks the kind
    // before any member is used. The group and the text inside it are checked the same way.
    auto* path = dynamic_cast<PathSeg*>(d.segment(0));
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->getName(), PString("leaf"));
    EXPECT_EQ(path->getVirtualNeedle(), 1);
    ASSERT_EQ(path->getSimplePaths().length(), 1);
    EXPECT_EQ(path->getSimplePaths()[0]->getTripleList(), full.leaf.getTripleList());
    EXPECT_EQ(path->getSimplePaths()[0]->isClosedSimplePath(), 1);
    EXPECT_EQ(d.segment(1)->getStitches()[1].marks, PSM_HandEdited);
    EXPECT_STREQ(d.segment(1)->getStitches()[1].getComment(), "by hand");
    EXPECT_EQ(d.segment(1)->getXForm().c, 3);
    EXPECT_EQ(d.segment(1)->getIndex(), 1);
    EXPECT_EQ(static_cast<PCmdSeg*>(d.segment(2))->getCommand(), 7);
    auto* group = dynamic_cast<PGroupSeg*>(d.segment(3));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->isLocked(), 1);
    ASSERT_EQ(group->getNumMembers(), 2);
    auto* name = dynamic_cast<PGTextBase*>(group->getMember(0));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getFromQuickName(), 1);
    EXPECT_EQ(name->getGroupNumber(), 3);
    EXPECT_EQ(d.getStcDesign(), full.d.getStcDesign());

    DesignStat statBack;
    PPicture picture;
    // Reads the statistics and the picture straight from the file, with no design built. A file
    // saved without them answers 13 and not an empty summary, as the last check shows.
    ASSERT_EQ(UnifiedDesign::readOutlineSummary(f.file("a.tvo"), statBack, picture), 0);
    EXPECT_EQ(statBack, stat);
    EXPECT_EQ(picture.getImage().pixels, image.pixels);
    // A design file without a summary has none to read.
    ASSERT_EQ(full.d.save(f.file("a.tvx"), PDFF_TVX), 0);
    EXPECT_EQ(UnifiedDesign::readOutlineSummary(f.file("a.tvx"), statBack, picture), 13);
}

TEST(DesignFile, ForeignOrDamagedContainersAreRefusedWhole) {
    DesignfileFolder f;
    Full full;
    ASSERT_EQ(full.d.save(f.file("a.tvx"), OutlineInfo(), PDFF_TVX), 0);
    std::string bytes = readFile(f.file("a.tvx").str());
    ASSERT_EQ(UnifiedDesign::checkDesignContainer(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
    std::string badPart = bytes;
    // The parts field: after magic, version, format, header, the name "rose",
    // the machine format's name "Saurer" and its three values.
    badPart[4 + 4 + 4 + 24 + (4 + 4 * 4) + (4 + 4 * 6) + 12] = 0x40;
    struct Case {
        const char* what;
        std::string data;
    } cases[] = {
        {"one byte more", bytes + '\0'},
        {"an unknown part", badPart},
    };
    // Tries every tenth length from 0 upwards, each one shorter than the file, so the cuts fall
    // inside many different records. An empty file is the first of them.
    for (size_t cut = 0; cut < bytes.size(); cut += 10)
        EXPECT_EQ(UnifiedDesign::checkDesignContainer(reinterpret_cast<const uint8_t*>(bytes.data()), cut), 13) << cut;
    for (const Case& c : cases) {
        std::ofstream(f.file("bad.tvx").str(), std::ios::binary) << c.data;
        UnifiedDesign d;
        // The design holds one segment and the file four, so even a partly applied load would
        // change the count. The density of 9 does the same service for the view's values.
        d.addSegment(std::make_unique<PCmdSeg>(1));
        double scale = 0;
        OutlineInfo info;
        info.xDensity = 9;
        EXPECT_EQ(d.mostGeneralLoad(f.file("bad.tvx"), scale, info), 13) << c.what;
        EXPECT_EQ(d.numSegs(), 1) << c.what;
        EXPECT_EQ(info.xDensity, 9) << c.what;
    }
}

TEST(DesignFile, TheBackdropIsKeptAndBadValuesOfItAreRefused) {
    DesignfileFolder f;
    // A hoop alone: a picture needs its own file, which the window's tests
    // give it.
    PBackdrop backdrop;
    auto hoop = std::make_unique<PHoop>();
    hoop->path = PString("hoop.dxf");
    hoop->info.set(0, 0, DPoint(0, 0), DPoint(100, 80));
    hoop->scale = 2;
    hoop->offset = DPoint(5, -5);
    hoop->shown = 1;
    backdrop.setHoop(std::move(hoop));
    backdrop.setAutoHooped(1);
    backdrop.setLight(1);
    UnifiedDesign d;
    d.setBackdrop(&backdrop);
    ASSERT_EQ(d.save(f.file("b.tvx"), OutlineInfo(), PDFF_TVX), 0);
    const std::string bytes = readFile(f.file("b.tvx").str());
    auto check = [](const std::string& b) {
        return UnifiedDesign::checkDesignContainer(reinterpret_cast<const uint8_t*>(b.data()), b.size());
    };
    ASSERT_EQ(check(bytes), 0);

    PBackdrop other;
    UnifiedDesign back;
    // The loading design needs a backdrop of its own, because the load fills the one that is set.
    // The results are therefore read from that object and not from the design.
    back.setBackdrop(&other);
    double scale = 0;
    OutlineInfo info;
    ASSERT_EQ(back.mostGeneralLoad(f.file("b.tvx"), scale, info), 0);
    EXPECT_EQ(back.getBackdropLoadCode(), 0);
    ASSERT_NE(other.getHoop(), nullptr);
    // Its name kept relative is taken from the design file's folder.
    EXPECT_EQ(other.getHoop()->getHoopName(), f.file("hoop.dxf"));
    EXPECT_EQ(other.getHoop()->info.getDimensions(), DPoint(100, 80));
    EXPECT_EQ(other.getHoop()->scale, 2);
    EXPECT_EQ(other.getHoop()->offset, DPoint(5, -5));
    EXPECT_EQ(other.getHoop()->shown, 1);
    EXPECT_EQ(other.isAutoHooped(), 1);
    EXPECT_EQ(other.isLight(), 1);
    EXPECT_FALSE(other.isLoaded());

    // The hoop's values end the file: automatic, shown, offset, scale,
    // extent and radius, counted from the end.
    struct Case {
        const char* what;
        // From the end, automatic is at 4, shown at 8, the offset's y at 16 and x at 24, the scale
        // at 32, the four sides of the extent at 40 to 64, the radius at 72 and round at 76. The
        // entry at 40 is the upper corner's y: 80 becomes -100, below the lower corner's 0.
        size_t fromEnd;
        bool isDouble;
        double value;
    } cases[] = {
        {"automatic neither 0 nor 1", 4, false, 2},
        {"shown neither 0 nor 1", 8, false, -1},
        {"an offset far away", 16, true, 1e300},
        {"an offset not a number", 24, true, NAN},
        {"no scale", 32, true, 0},
        {"an extent upside down", 40, true, -100},
        {"a radius below nothing", 72, true, -1},
        {"round neither 0 nor 1", 76, false, 7},
    };
    for (const Case& c : cases) {
        std::string bad = bytes;
        if (c.isDouble) {
            bad.replace(bad.size() - c.fromEnd, 8, reinterpret_cast<const char*>(&c.value), 8);
        } else {
            const int32_t v = static_cast<int32_t>(c.value);
            bad.replace(bad.size() - c.fromEnd, 4, reinterpret_cast<const char*>(&v), 4);
        }
        EXPECT_EQ(check(bad), 13) << c.what;
        std::ofstream(f.file("bad.tvx").str(), std::ios::binary) << bad;
        EXPECT_EQ(back.mostGeneralLoad(f.file("bad.tvx"), scale, info), 13) << c.what;
        EXPECT_EQ(other.getHoop()->scale, 2) << c.what << ": the backdrop as it was";
    }

    // The version before kept no folder the hoop was chosen from (here
    // empty, before the hoop's name "hoop.dxf"): its file reads with the hoop.
    std::string noFolder = bytes;
    // Takes out the four-byte length of the empty folder name. Behind it stand the hoop's name, 4
    // + 8 * 4 = 36 bytes, and the hoop's 76 bytes of values, so it starts 76 + 36 + 4 = 116 bytes
    // before the end.
    noFolder.erase(noFolder.size() - 76 - (4 + 4 * 8) - 4, 4);
    noFolder[4] = 6;
    std::ofstream(f.file("before.tvx").str(), std::ios::binary) << noFolder;
    // A folder is set before the load so that the empty one expected afterwards proves something:
    // the load replaces the folder even when the file holds none.
    other.setAutoHoopFolder(PString("before"));
    ASSERT_EQ(back.mostGeneralLoad(f.file("before.tvx"), scale, info), 0);
    ASSERT_NE(other.getHoop(), nullptr);
    EXPECT_EQ(other.getHoop()->getHoopName(), f.file("hoop.dxf"));
    EXPECT_EQ(other.getAutoHoopFolder(), PString());

    // Earlier versions kept no backdrop: such a file reads, one that claims
    // a backdrop is refused.
    std::string claimsBackdrop = bytes;
    claimsBackdrop[4] = 3;
    EXPECT_EQ(check(claimsBackdrop), 13);
    UnifiedDesign plain;
    ASSERT_EQ(plain.save(f.file("plain.tvx"), OutlineInfo(), PDFF_TVX), 0);
    std::string older = readFile(f.file("plain.tvx").str());
    // The plain design has no part that versions 2 and 3 lack, so changing the version byte is
    // enough to make a valid file of either.
    for (char version : {2, 3}) {
        older[4] = version;
        EXPECT_EQ(check(older), 0) << int(version);
    }
}

TEST(DesignFile, AClientNoWriterTakesFailsTheSaveAndKeepsTheOldFile) {
    // A client that answers a type although no writer takes it. Saving without it would lose it
    // silently, so the whole save has to fail. It is declared before the full design, whose path
    // segment gets its address, and so is destroyed after it.
    class Unwritten : public StitchClientBase {
    public:
        int getClientType() const override { return 8; }
    } client;
    DesignfileFolder f;
    Full full;
    ASSERT_EQ(full.d.save(f.file("a.tvx"), PDFF_TVX), 0);
    std::string before = readFile(f.file("a.tvx").str());
    // The cast relies on Full placing its path segment first; another order of segments there
    // would make it wrong.
    static_cast<PathSeg*>(full.d.segment(0))->addStitchClient(&client);
    EXPECT_EQ(full.d.save(f.file("a.tvx"), PDFF_TVX), 29);
    EXPECT_EQ(readFile(f.file("a.tvx").str()), before);
}

}  // namespace

namespace {
// The colour goes by the running index and not by the column. At a width of 5 the second row
// starts at index 5, the third colour, and the third row at index 10, the second one, so swapped
// rows or a wrong width would change the pixels.
imaging::Image stripes(int w, int h) {
    imaging::Image p;
    p.width = w;
    p.height = h;
    for (int i = 0; i < w * h; ++i) p.pixels.push_back(i % 3 == 0 ? 0x10A0F0u : i % 3 == 1 ? 0xFF0000u : 0x00FF7Fu);
    return p;
}

// Saves a design whose backdrop shows the picture under the name, and
// opens it into a fresh backdrop: the load's answer.
struct PictureRoundTrip {
    DesignfileFolder f;
    // Saving and opening use separate backdrops, so nothing set for the save can pass for
    // something the load restored. Both are declared before the design that is given an address,
    // and so outlive it.
    PBackdrop saved, opened;
    UnifiedDesign back;
    // Uses EXPECT because a failed ASSERT returns without a value, which a method answering an int
    // cannot do; the caller asserts on the answer instead. The inside argument decides whether the
    // file gets the picture's pixels or its name only.
    int save(const imaging::Image& picture, const PString& name, int inside, const char* file = "p.tvx") {
        EXPECT_EQ(saved.setPicture(picture, name), 0);
        UnifiedDesign d;
        d.setBackdrop(&saved);
        d.setSaveImagesInTvx(inside);
        return d.save(f.file(file), OutlineInfo(), PDFF_TVX);
    }
    // An answer of 0 says only that the design opened. Whether its picture came with it is told by
    // getBackdropLoadCode, which is why the design stays a member the caller can ask afterwards.
    int open(const char* file = "p.tvx") {
        back.setBackdrop(&opened);
        double scale = 0;
        OutlineInfo info;
        return back.mostGeneralLoad(f.file(file), scale, info);
    }
};
}  // namespace

TEST(DesignFile, APictureKeptInsideTheFileComesBackWhateverItsOwnFileHolds) {
    const imaging::Image picture = stripes(5, 3);
    struct Case {
        const char* what;
        int inside;
        const char* ownFile;  // what the picture's own file holds at the load
        // The table keeps two rules. A picture kept inside loads in each case with code 0, and is
        // marked as in the design only when its own file does not hold the same picture. One that
        // is only named needs that file: without it the code is -2 and no picture is loaded, yet
        // the design still opens.
        int loaded, code, inDesignOnly;
    } cases[] = {
        {"inside, own file the same", 1, "same", 1, 0, 0},
        {"inside, own file gone", 1, "gone", 1, 0, 1},
        {"inside, own file another picture", 1, "other", 1, 0, 1},
        {"named only, own file gone", 0, "gone", 0, -2, 0},
        {"named only, own file the same", 0, "same", 1, 0, 0},
        {"named only, a folder in its place", 0, "folder", 0, -2, 0},
        {"inside, a folder in its own file's place", 1, "folder", 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PictureRoundTrip t;
        const PString own = t.f.file("fabric.pcx");
        ASSERT_TRUE(imaging::savePcxFile(own.str(), picture));
        // The design is saved while the picture's own file still matches. That file is removed,
        // replaced or turned into a folder after this and before the opening, so the load meets
        // the changed state.
        ASSERT_EQ(t.save(picture, own, c.inside), 0);
        if (std::string(c.ownFile) == "gone") fs::remove(own.str());
        if (std::string(c.ownFile) == "other") {
            ASSERT_TRUE(imaging::savePcxFile(own.str(), stripes(2, 2)));
        }
        if (std::string(c.ownFile) == "folder") {
            fs::remove(own.str());
            fs::create_directory(own.str());
        }
        ASSERT_EQ(t.open(), 0);
        EXPECT_EQ(t.back.getBackdropLoadCode(), c.code);
        EXPECT_EQ(t.opened.isLoaded(), c.loaded);
        EXPECT_EQ(t.opened.isInDesignOnly(), c.inDesignOnly);
        EXPECT_FALSE(t.opened.isModified()) << "restored as saved";
        if (c.loaded) {
            // The name survives in both outcomes: as the picture's file name when it was loaded,
            // and otherwise as the missing image's name, so a caller can still tell which file is
            // wanted.
            EXPECT_EQ(t.opened.picture().pixels, picture.pixels);
            EXPECT_EQ(t.opened.filename(0), own);
        } else {
            EXPECT_EQ(t.opened.getMissingImageName(), own);
        }
    }
}

TEST(DesignFile, APictureNameThatIsNoPictureFileOpensTheDesignAtOnceWithoutTheImage) {
    // What a design may name as its picture: each is refused unread (a
    // FIFO would wait for a writer for ever, /dev/zero never ends, /proc
    // files say they are empty and then fail or never end).
    struct Case {
        const char* what;
        std::string name;  // "" : made in the folder as "bad.png"
        int code;          // the load's answer when the picture is named only
    } cases[] = {
        {"a FIFO", "", -2},
        {"a link to /dev/zero", "", -2},
        {"a folder", "", -2},
        {"/dev/zero", "/dev/zero", -2},
        {"/proc/self/pagemap", "/proc/self/pagemap", -11},
        {"/proc/self/status", "/proc/self/status", -11},
    };
    for (const Case& c : cases)
        for (int inside : {0, 1}) {
            SCOPED_TRACE(std::string(c.what) + (inside ? ", kept inside" : ", named only"));
            // Each pass needs a folder of its own, because mkfifo, mkdir and symlink all fail on a
            // name that already exists, and every made case uses "bad.png".
            PictureRoundTrip t;
            PString name(c.name);
            if (c.name.empty()) {
                name = t.f.file("bad.png");
                const std::string what = c.what;
                // The last branch takes whatever is neither the FIFO nor the folder, here the
                // link. All three calls answer 0 on success.
                const int made = what == "a FIFO"     ? mkfifo(name.c_str(), 0644)
                                 : what == "a folder" ? mkdir(name.c_str(), 0755)
                                                      : symlink("/dev/zero", name.c_str());
                ASSERT_EQ(made, 0);
            }
            ASSERT_EQ(t.save(stripes(3, 2), name, inside), 0);
            ASSERT_EQ(t.open(), 0) << "the design opens";
            // Kept inside, the picture comes from the design file, so the code is 0 whatever the
            // name leads to. Named only, it is the code from the table, -2 or -11, and the design
            // must open even so.
            EXPECT_EQ(t.back.getBackdropLoadCode(), inside ? 0 : c.code);
            EXPECT_EQ(t.opened.isLoaded(), inside);
            if (inside) {
                EXPECT_TRUE(t.opened.isInDesignOnly()) << "its own file does not hold it";
            } else {
                EXPECT_EQ(t.opened.getMissingImageName(), name);
            }
        }
}

TEST(DesignFile, APictureTooLargeForADesignFileFailsTheSaveAndKeepsTheOldFile) {
    PictureRoundTrip t;
    ASSERT_EQ(t.save(stripes(4, 4), PString("small.png"), 1), 0);
    const std::string before = readFile(t.f.file("p.tvx").str());
    // Three bytes a pixel: past the reader's bound of 64 MB.
    EXPECT_EQ(t.save(stripes(4800, 4800), PString("huge.png"), 1), UnifiedDesign::kTooLarge);
    EXPECT_EQ(readFile(t.f.file("p.tvx").str()), before);
    // Named only, the same picture makes a small file.
    EXPECT_EQ(t.save(stripes(4800, 4800), PString(t.f.file("huge.png")), 0), 0);
    EXPECT_LT(fs::file_size(t.f.file("p.tvx").str()), 4096u);
}

TEST(DesignFile, AStoredPictureThatDoesNotAddUpIsRefusedWhole) {
    PictureRoundTrip t;
    ASSERT_EQ(t.save(stripes(3, 2), PString("p.png"), 1), 0);
    const std::string bytes = readFile(t.f.file("p.tvx").str());
    auto check = [](const std::string& b) {
        return UnifiedDesign::checkDesignContainer(reinterpret_cast<const uint8_t*>(b.data()), b.size());
    };
    ASSERT_EQ(check(bytes), 0);
    // The picture ends the file: width, height, then 3 x 2 pixels of three
    // bytes each.
    const size_t sides = bytes.size() - 18 - 8;
    // Changes the sides and leaves the 18 bytes of pixels as they are. Sides of 3 x 3 would need
    // 27 bytes. 65535 * 65535 is 4294836225, which wraps to -131071 in a signed 32-bit integer, so
    // the sides have to be bounded or multiplied in a wider type before they are compared with the
    // bytes left.
    auto withSides = [&](int32_t w, int32_t h) {
        std::string b = bytes;
        b.replace(sides, 4, reinterpret_cast<const char*>(&w), 4);
        b.replace(sides + 4, 4, reinterpret_cast<const char*>(&h), 4);
        return b;
    };
    struct Case {
        const char* what;
        std::string data;
    } cases[] = {
        {"no width", withSides(0, 2)},
        {"a negative height", withSides(3, -2)},
        {"more pixels than bytes", withSides(3, 3)},
        {"a side past the bound", withSides(70000, 1)},
        {"sides whose product wraps", withSides(65535, 65535)},
        {"a pixel short", bytes.substr(0, bytes.size() - 1)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(check(c.data), 13) << c.what;
        std::ofstream(t.f.file("bad.tvx").str(), std::ios::binary) << c.data;
        // A backdrop with a picture of its own replaces the one loaded into so far, and its name
        // must still be there after the refusal.
        PBackdrop kept;
        ASSERT_EQ(kept.setPicture(stripes(1, 1), PString("kept.png")), 0);
        t.back.setBackdrop(&kept);
        double scale = 0;
        OutlineInfo info;
        EXPECT_EQ(t.back.mostGeneralLoad(t.f.file("bad.tvx"), scale, info), 13) << c.what;
        EXPECT_EQ(kept.filename(0), PString("kept.png")) << c.what << ": the backdrop as it was";
    }
    // A file of the version before cannot hold a picture part.
    std::string older = bytes;
    older[4] = 6;
    EXPECT_EQ(check(older), 13);
}

TEST(DesignFile, NamesKeptRelativeAreTakenFromTheDesignFilesFolder) {
    PictureRoundTrip t;
    // Names the base class's method to get a plain string, since the folder's own method of that
    // name answers a PString.
    fs::create_directories(t.f.TempDir::file("pics"));
    ASSERT_TRUE(imaging::savePcxFile(t.f.TempDir::file("pics/fabric.pcx"), stripes(2, 2)));
    struct Case {
        const char* stored;
        std::string opened;  // the name the backdrop goes by after the load
        int loaded;
    } cases[] = {
        {"pics/fabric.pcx", t.f.TempDir::file("pics/fabric.pcx"), 1},
        {"pics\\fabric.pcx", t.f.TempDir::file("pics\\fabric.pcx"), 1},
        {"", "", 0},
        {"/no/such/folder/fabric.pcx", "/no/such/folder/fabric.pcx", 0},
        {"C:\\pics\\fabric.pcx", "C:\\pics\\fabric.pcx", 0},
    };
    // The picture, the hoop and the hoop folder all get the same stored name, so one expected name
    // serves for the three. A relative name gets the design file's folder in front, an empty one
    // stays empty, and one that starts with a slash or a drive is left alone. A name with a
    // backslash keeps its spelling although the file is found.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        auto hoop = std::make_unique<PHoop>();
        hoop->path = PString(c.stored);
        hoop->info.set(1, 50, DPoint(-50, -50), DPoint(50, 50));
        t.saved.setHoop(std::move(hoop));
        t.saved.setAutoHoopFolder(PString(c.stored));
        // Named only, as a design file made elsewhere would name it.
        ASSERT_EQ(t.save(stripes(2, 2), PString(c.stored), 0), 0);
        ASSERT_EQ(t.open(), 0);
        EXPECT_EQ(t.opened.isLoaded(), c.loaded);
        EXPECT_EQ((c.loaded ? t.opened.filename(0) : t.opened.getMissingImageName()).str(), c.opened);
        ASSERT_NE(t.opened.getHoop(), nullptr);
        EXPECT_EQ(t.opened.getHoop()->getHoopName().str(), c.opened);
        EXPECT_EQ(t.opened.getAutoHoopFolder().str(), c.opened);
    }
}

namespace {
TEST(DesignFile, ThreadTypesAreKeptForEveryColourwayAndEarlierFilesReadWithout) {
    DesignfileFolder f;
    auto check = [](const std::string& b) {
        return UnifiedDesign::checkDesignContainer(reinterpret_cast<const uint8_t*>(b.data()), b.size());
    };
    // Two colourways: the second's rayon thread must not take the first's
    // metallic type.
    ThreadPalette palette;
    palette.add(ThreadProperty(RGB(200, 180, 40), "Gold", "G1", 1));
    palette.add(ThreadProperty(RGB(0, 0, 200), "Blue", "B1", 1));
    // Types go to the active colourway. Gold gets 1 in the first, and after addPalette has made
    // the second one active, 2 there, so one list of types shared by both colourways could not
    // pass.
    palette[0].setType(1);
    palette.addPalette();
    palette[0].setType(2);
    palette[1].setType(5);
    palette.setActivePalette(0);
    UnifiedDesign saved;
    sample(saved).setPalette(palette);
    ASSERT_EQ(saved.save(f.file("typed.tvx"), PDFF_TVX), 0);
    UnifiedDesign loaded;
    DozHeader h;
    ASSERT_EQ(loaded.load(f.file("typed.tvx"), h), 0);
    EXPECT_EQ(loaded.getPalette(), palette);
    // Indexing reads the active colourway, so the second one has to be activated first. This is
    // done on a copy, which leaves the loaded design's palette as it is.
    ThreadPalette second = loaded.getPalette();
    second.setActivePalette(1);
    EXPECT_EQ(second[0].getType(), 2);
    EXPECT_EQ(second[1].getType(), 5);

    // The version before kept no types: a file of it that claims them is
    // refused, one without them reads with every thread of unknown type.
    constexpr char kVersionBefore = 7;
    std::string typed = readFile(f.file("typed.tvx").str());
    typed[4] = kVersionBefore;
    EXPECT_EQ(check(typed), 13);
    ThreadPalette untyped;
    untyped.add(ThreadProperty(RGB(200, 180, 40), "Gold", "G1", 1));
    UnifiedDesign plain;
    sample(plain).setPalette(untyped);
    ASSERT_EQ(plain.save(f.file("plain.tvx"), PDFF_TVX), 0);
    std::string older = readFile(f.file("plain.tvx").str());
    older[4] = kVersionBefore;
    std::ofstream(f.file("older.tvx").str(), std::ios::binary) << older;
    ASSERT_EQ(loaded.load(f.file("older.tvx"), h), 0);
    EXPECT_EQ(loaded.getPalette(), untyped);

    // Types for more threads or colourways than the palette has are bad
    // data, and the design stays as it was. The part ends the file: its
    // colourway count, then per colourway the thread count and the types.
    const std::string good = readFile(f.file("typed.tvx").str());
    // The part is seven integers, 28 bytes: the colourway count, then for each of two colourways a
    // thread count and two types. The first thread count is thus at 4 and the second at 16, and
    // each of the three fields changed below holds 2 in the good file.
    const size_t part = good.size() - 4 * (1 + 1 + 2 + 1 + 2);
    struct Case {
        const char* what;
        size_t at;
        int32_t value;
    } cases[] = {{"a colourway too many", part, 3}, {"a thread too many", part + 4, 3}, {"no threads", part + 16, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bad = good;
        bad.replace(c.at, 4, reinterpret_cast<const char*>(&c.value), 4);
        EXPECT_EQ(check(bad), 13);
        std::ofstream(f.file("bad.tvx").str(), std::ios::binary) << bad;
        UnifiedDesign kept;
        kept.setPalette(untyped);
        EXPECT_EQ(kept.load(f.file("bad.tvx"), h), 13);
        EXPECT_EQ(kept.getPalette(), untyped);
    }
}
TEST(DesignFile, SplitLaserPatternsAreKeptInOrderAndBadValuesOfThemAreRefused) {
    DesignfileFolder f;
    auto check = [](const std::string& b) {
        return UnifiedDesign::checkDesignContainer(reinterpret_cast<const uint8_t*>(b.data()), b.size());
    };
    UnifiedDesign saved;
    sample(saved);
    // The values depend on the index so that no two patterns are equal. Equal ones would let a
    // changed order pass and would make the index found by value ambiguous. Pattern 2, for
    // example, has a power of 10.5 * 3 + 2 = 33.5 at step 3.
    for (int i = 0; i < 3; ++i) {
        SplitLaserPattern p;
        p.setIndex(i);
        p.setSpeed(20 + i);
        p.setRepeat(1 + i);
        p.setAspirator(i);
        p.setSplit(i % 2);
        for (int step = 0; step < OscillatorPattern::kSteps; ++step) {
            p.getOscillatorPattern().setPower(step, 10.5 * step + i);
            p.getOscillatorPattern().setLeftHeight(step, 0.1 * step);
            p.getOscillatorPattern().setRightHeight(step, 9.9 - step);
        }
        ASSERT_EQ(saved.setSplitLaserPattern(p), 0);
    }
    ASSERT_EQ(saved.save(f.file("laser.tvx"), OutlineInfo(), PDFF_TVX), 0);
    const std::string bytes = readFile(f.file("laser.tvx").str());

    // A design loaded over one with patterns has the file's alone, in order;
    // a file without patterns leaves it none.
    UnifiedDesign loaded;
    // The design already has a pattern at index 0, where the file's first one belongs, so the load
    // has to replace it.
    SplitLaserPattern stale;
    stale.setIndex(0);
    ASSERT_EQ(loaded.setSplitLaserPattern(stale), 0);
    double scale = 0;
    OutlineInfo info;
    ASSERT_EQ(loaded.mostGeneralLoad(f.file("laser.tvx"), scale, info), 0);
    ASSERT_EQ(loaded.getNumSplitLaserPatterns(), 3);
    for (int i = 0; i < 3; ++i) {
        SplitLaserPattern was, is;
        ASSERT_EQ(saved.getSplitLaserPattern(i, was), 0);
        ASSERT_EQ(loaded.getSplitLaserPattern(i, is), 0);
        EXPECT_TRUE(is.sameValues(was)) << i;
        EXPECT_EQ(loaded.findSplitLaserPattern(was), i);
    }
    UnifiedDesign plain;
    ASSERT_EQ(sample(plain).save(f.file("plain.tvx"), OutlineInfo(), PDFF_TVX), 0);
    ASSERT_EQ(loaded.mostGeneralLoad(f.file("plain.tvx"), scale, info), 0);
    EXPECT_EQ(loaded.getNumSplitLaserPatterns(), 0);
    ASSERT_EQ(loaded.mostGeneralLoad(f.file("laser.tvx"), scale, info), 0);

    // The patterns end the file: the count, then per pattern four integers
    // and six steps of three doubles.
    const size_t patternSize = 4 * 4 + 6 * 3 * 8;
    const size_t last = bytes.size() - patternSize;
    const size_t count = bytes.size() - 3 * patternSize - 4;
    struct Case {
        const char* what;
        size_t at;
        bool isDouble;
        double value;
    } cases[] = {
        {"a split neither off nor on", last + 12, false, 2},
        {"a power not a number", last + 16, true, NAN},
        {"a lens height beyond any number", last + 16 + 8, true, INFINITY},
        {"more patterns than the file holds", count, false, 4},
        {"a negative count", count, false, -1},
        {"more patterns than a design keeps", count, false, 51},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bad = bytes;
        if (c.isDouble) {
            bad.replace(c.at, 8, reinterpret_cast<const char*>(&c.value), 8);
        } else {
            const int32_t v = static_cast<int32_t>(c.value);
            bad.replace(c.at, 4, reinterpret_cast<const char*>(&v), 4);
        }
        EXPECT_EQ(check(bad), 13);
        std::ofstream(f.file("bad.tvx").str(), std::ios::binary) << bad;
        EXPECT_EQ(loaded.mostGeneralLoad(f.file("bad.tvx"), scale, info), 13);
        EXPECT_EQ(loaded.getNumSplitLaserPatterns(), 3) << "the design as it was";
    }

    // The version before kept no patterns: its files still read, one that
    // claims patterns is refused.
    constexpr char kVersionBefore = 11;
    std::string claims = bytes;
    claims[4] = kVersionBefore;
    EXPECT_EQ(check(claims), 13);
    std::string older = readFile(f.file("plain.tvx").str());
    older[4] = kVersionBefore;
    std::ofstream(f.file("older.tvx").str(), std::ios::binary) << older;
    // The design still holds three patterns from the last good load, as the refused files left
    // them. The count of 0 after this one shows that a file of an earlier version clears them too.
    ASSERT_EQ(loaded.mostGeneralLoad(f.file("older.tvx"), scale, info), 0);
    EXPECT_EQ(loaded.getDesignName(), PString("rose"));
    EXPECT_EQ(loaded.getNumSplitLaserPatterns(), 0);
}
}  // namespace
