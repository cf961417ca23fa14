// The design window's files as a user meets them: an outline file saved and
// opened again, design and laser files opened again whole with their
// segments' settings and a damaged laser file refused, the names and kinds
// of files a save takes, a failed save that keeps the old file, the names of
// a machine file laid out one per garment, and a loaded design's threads
// remapped by the shop's file.
#include "althrom/ThreadDB.h"
#include "core/SafeFile.h"
#include "designwin/PCanvas.h"
#include "firrow/DesignContainer.h"
#include "firrow/StitchFile.h"
#include "fosmere/PSelection.h"
#include "fosmere/PathSegGlobals.h"
#include "imaging/Image.h"
#include "kestrow/PPicture.h"
#include "outlinewin/UnifiedWindow.h"
#include "rastock/rastock.h"
#include "shell/Registrations.h"
#include "tamsic/PFStyle.h"
#include "testing/app/NeedleBar.h"
#include "testing/app/StartedApp.h"
#include "testing/platform/FileText.h"
#include "testing/platform/ShippedCharts.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <variant>

using apptest::StartedApp;

namespace {

// The application with a data folder of the test's own.
struct DesignfilesApp : StartedApp {
    // Kept apart from the folder in Fixture, where tests save their files. The autosave lands
    // here, and the shop's ThreadRemapping.txt is written here, so neither adds to the files
    // counted in the other folder.
    TempDir data;
    // Answers the same folder at each call, so a file a test puts into data is the one the
    // application finds when it next asks.
    void getDataFolder(PString& folder) override { folder = PString(data.path.string()); }
};

struct Fixture {
    // Members are built in this order and torn down in reverse, so the application stands before
    // the needle bar is made and outlives both it and the folder.
    DesignfilesApp app;
    TempDir dir;
    TestNeedleBar needles;
    // Runs after the members are built and before the body of a test, so designfilesPathSeg can
    // make its clients from the first line of a test on.
    Fixture() { registerStitchTypes(); }
    // Gives only the path and makes no file, which is why a test can also name files such as
    // missing.tvo that must not exist.
    PString file(const std::string& name) const { return PString(dir.file(name)); }
    // The name is the window's title and file name only; nothing of that name has to be on disk.
    // Tests save from one window and load into a second one, so what they compare comes from the
    // file and not from memory.
    UnifiedWindow* open(const char* name = "Design.tvx") { return app.openWindow<UnifiedWindow>(PString(name)); }
};

// Puts the shipped charts in use before each lookup, so a test can compare a palette entry with a
// chart thread without any setup of its own.
ThreadProperty chart(const char* brand, const char* code) {
    useShippedThreadCharts();
    ThreadProperty t;
    ThreadDB::readData(ThreadDB::stringToBrand(brand), code, t);
    return t;
}

// A run path segment, a stitch segment of two runs in two threads and a
// text segment, with a three-thread palette.
// A path segment from a to b with one stitch client of the type; null when
// the type makes no client.
std::unique_ptr<PathSeg> designfilesPathSeg(UnifiedDesign& d, const DPoint& a, const DPoint& b, int clientType) {
    // The simple path and the client are both handed to the design, while the segment itself
    // belongs to the caller until it goes to addSegment. Dropping the returned pointer therefore
    // drops the segment alone.
    auto path = std::make_unique<PathSeg>();
    path->addSimplePath(d.adoptSimplePath(std::make_unique<SimplePath>(
        std::vector<SimplePathVertexTriple>{SimplePathVertexTriple(a), SimplePathVertexTriple(b)})));
    // The client is made for the segment's own stitch client path, so the simple path has to be
    // added first.
    auto client = d.adoptStitchClient(std::unique_ptr<StitchClientBase>(
        PathSegGlobals::createStitchClient(StitchClientType(clientType), *path->getStitchClientPath())));
    if (!client) return nullptr;
    path->addStitchClient(client);
    return path;
}

// Later tests count on the order made here: segment 0 is the path named "run", segment 1 the
// stitch segment and segment 2 the text. It returns void because the ASSERT macros need that, and
// a failed one leaves only this function, not the test that called it.
void designfilesFill(UnifiedWindow& w) {
    UnifiedDesign& d = *w.getUnifiedDesign();
    ThreadPalette p;
    p.add(chart("Brindle Rayon 40", "1001"));
    p.add(chart("Brindle Rayon 40", "1002"));
    p.add(chart("Brindle Poly 40", "5004"));
    w.setDesignPalette(p);
    std::unique_ptr<PathSeg> path = designfilesPathSeg(d, DPoint(0, 0), DPoint(100, 50), 8);
    ASSERT_NE(path, nullptr);
    path->setName("run");
    path->setStitches({PStitch(0, 0), PStitch(100, 50)});
    d.addSegment(std::move(path));
    // The colour change repeats the place (10, 0) and carries palette entry 2, so it parts the
    // five stitches into a run from (0, 0) to (10, 0) in entry 1 and one from (20, 5) to (30, 5)
    // in entry 2. An outline save makes a path segment of each, so three segments become four.
    d.addSegment(std::make_unique<PStitchSeg>(std::vector<PStitch>{
        PStitch(0, 0, PSF_Normal, 1), PStitch(10, 0, PSF_Normal, 1), PStitch(10, 0, PSF_ColorChange, 2),
        PStitch(20, 5, PSF_Normal, 2), PStitch(30, 5, PSF_Normal, 2)}));
    auto text = std::make_unique<PGTextBase>();
    text->setName("label");
    d.addSegment(std::move(text));
    // Called once the last segment is in, because the tests compare stitch counts taken from the
    // stitch design and not from the segments.
    d.updateStitchDesign();
}

TEST(DesignFiles, AnOutlineFileSavedAndOpenedAgainKeepsSegmentsPaletteAndView) {
    Fixture f;
    UnifiedWindow* w = f.open();
    designfilesFill(*w);
    // The guide and the snap belong to the window's view and not to a segment; finding them in the
    // second window shows that the file carries them.
    w->addVerticalGuide(42);
    w->setSnapOn(1, 0);
    // The three flags are set against what a finished save leaves, so the zeros checked below can
    // only come from the save.
    w->getCanvas()->setModified(1);
    w->setUntitled(1);
    w->setDeleteFileOnClose(1);
    PString path = f.file("saved.tvo");
    ASSERT_EQ(w->saveOutline(path, 0, 0, 0, 0), 0);
    EXPECT_EQ(w->getFileName(), path);
    EXPECT_EQ(w->getCanvas()->isModified(), 0);
    EXPECT_EQ(w->isUntitled(), 0);
    EXPECT_EQ(w->isDeleteFileOnClose(), 0);
    EXPECT_EQ(apptest::statusLine().back(), "0:Saved " + path.str());

    UnifiedWindow* back = f.open("other.tvx");
    ASSERT_EQ(back->loadFile(path), 0);
    UnifiedDesign& d = *back->getUnifiedDesign();
    EXPECT_EQ(d.getPalette(), w->getUnifiedDesign()->getPalette());
    // Loading also hands the palette to the needle bar, not just to the design.
    EXPECT_EQ(f.needles.getPalette(), d.getPalette());
    // The stitch segment became one path segment per run, in sewing order.
    ASSERT_EQ(d.numSegs(), 4);
    auto* run = dynamic_cast<PathSeg*>(d.segment(0));
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->getName(), PString("run"));
    ASSERT_EQ(run->getStitchClients().length(), 1);
    EXPECT_EQ(run->getStitchClientType(), 8);
    for (int i : {1, 2}) ASSERT_TRUE(d.segment(i)->isPathSeg()) << i;
    // Needles count from 1: the runs sewn in palette entries 1 and 2.
    EXPECT_EQ(d.segment(1)->getVirtualNeedle(), 2);
    EXPECT_EQ(d.segment(2)->getVirtualNeedle(), 3);
    EXPECT_EQ(d.segment(2)->getStitches().front().x, 20);
    EXPECT_TRUE(d.segment(3)->isTextSeg());
    EXPECT_EQ(back->getVerticalGuides().length(), 1);
    EXPECT_EQ(back->isSnapOn(), 1);
    EXPECT_EQ(back->getStcDesign().getStcNumber(), d.getStcDesign().getStcNumber());
    // Without this the comparison above would also hold for two empty stitch designs.
    EXPECT_GT(back->getStcDesign().getStcNumber(), 0);
    EXPECT_EQ(back->getInsertMode(), 0);
    // The file carries the 200 x 200 picture of the stitches and the counts.
    DesignStat stat;
    PPicture picture;
    ASSERT_EQ(UnifiedDesign::readOutlineSummary(path, stat, picture), 0);
    EXPECT_EQ(picture.getWidth(), 200);
    EXPECT_EQ(picture.getHeight(), 200);
    EXPECT_EQ(stat.colours, 3);
    // Measured against the window that saved, so the summary is checked without going through the
    // loaded design.
    EXPECT_EQ(stat.stitches, w->getStcDesign().getStcNumber());
    EXPECT_EQ(stat.picture, 1);
}

TEST(DesignFiles, AnOutlineFilesHeaderMeasuresTheEmbroideryWithoutItsArtwork) {
    Fixture f;
    // Artwork has a registration of its own beside the one in Fixture; the segment of type 9 made
    // below needs it.
    registerArtworkStitchType();
    UnifiedWindow* w = f.open();
    designfilesFill(*w);
    // Artwork far beyond the embroidery.
    UnifiedDesign& d = *w->getUnifiedDesign();
    std::unique_ptr<PathSeg> art = designfilesPathSeg(d, DPoint(5000, 5000), DPoint(6000, 7000), 9);
    ASSERT_NE(art, nullptr);
    ASSERT_TRUE(art->isArtworkSeg());
    d.addSegment(std::move(art));
    // The expected box is measured before the save and without the artwork. The check that hi.x
    // stays below 5000 makes sure the artwork, which starts there, has not slipped into the
    // measure the header is compared with.
    DPoint lo, hi;
    ASSERT_EQ(d.getNonArtworkMinMax(lo, hi), 0);
    ASSERT_LT(hi.x, 5000);

    PString path = f.file("measured.tvo");
    // Emptied so that the messages looked through at the end come from this save and not from
    // filling the design.
    platform::callLog().clear();
    ASSERT_EQ(w->saveOutline(path, 0, 0, 0, 0), 0);
    UnifiedDesign saved;
    DozHeader header;
    ASSERT_EQ(saved.load(path, header), 0);
    const double k = w->getStitchFactor();
    // The box is rounded outwards, left and bottom down, right and top up, so whole numbers never
    // cut into the embroidery. If lo.x / k were 12.3 and hi.x / k 80.2, the header would hold 12
    // and 81.
    EXPECT_EQ(header.left, static_cast<int32_t>(std::floor(lo.x / k)));
    EXPECT_EQ(header.bottom, static_cast<int32_t>(std::floor(lo.y / k)));
    EXPECT_EQ(header.right, static_cast<int32_t>(std::ceil(hi.x / k)));
    EXPECT_EQ(header.top, static_cast<int32_t>(std::ceil(hi.y / k)));
    // The user is told while the design is measured.
    std::vector<std::string> status = apptest::statusLine();
    auto analyzing = std::find(status.begin(), status.end(), "0:Analyzing design");
    ASSERT_NE(analyzing, status.end());
    // Guards the next line, which reads the entry after the one found; the message must be cleared
    // straight away, with no other entry between.
    ASSERT_NE(analyzing + 1, status.end());
    EXPECT_EQ(*(analyzing + 1), "<clear 0>");
}

TEST(DesignFiles, AnOutlineFilesHeaderKeepsItsSegmentsEndsAndLongerSideAcrossASave) {
    // A design wider than high, and one higher than wide.
    struct Case {
        DPoint to;
        int orientation;
    } cases[] = {{DPoint(100, 50), 1}, {DPoint(30, 80), 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        Fixture f;
        UnifiedWindow* w = f.open();
        UnifiedDesign& d = *w->getUnifiedDesign();
        // The run starts at the origin and ends at c.to, so the end point is also the design's
        // width and height: 100 by 50 in the first case, 30 by 80 in the second.
        std::unique_ptr<PathSeg> run = designfilesPathSeg(d, DPoint(0, 0), c.to, 8);
        ASSERT_NE(run, nullptr);
        run->setStitches({PStitch(0, 0), PStitch(int16_t(c.to.x), int16_t(c.to.y))});
        d.addSegment(std::move(run));
        d.updateStitchDesign();
        // The whole header is taken out, changed in one field and put back, so the other fields
        // stay what the design had and the save has to work them out.
        DozHeader kept = d.getHeader();
        kept.density = 25;  // the base density a save leaves as it was
        d.setHeader(kept);
        const PString path = f.file("sized.tvo");
        ASSERT_EQ(w->saveOutline(path, 0, 0, 0, 0), 0);
        UnifiedDesign saved;
        DozHeader header;
        ASSERT_EQ(saved.load(path, header), 0);
        const double mm = d.getUnitsToMillimetres();
        EXPECT_EQ(header.segmentCount, 1);
        EXPECT_EQ(header.kind, 2);
        EXPECT_EQ(header.orientation, c.orientation);
        // Only the longer side is written and the other stays zero. For the end point (100, 50)
        // the orientation is 1, the width is 100 units in millimetres and the height 0; for (30,
        // 80) the orientation is 0, the width 0 and the height 80 units in millimetres.
        EXPECT_FLOAT_EQ(header.widthSize, c.orientation == 1 ? float(c.to.x * mm) : 0.0f);
        EXPECT_FLOAT_EQ(header.heightSize, c.orientation == 0 ? float(c.to.y * mm) : 0.0f);
        EXPECT_EQ(header.startX, 0);
        // The last stitch, in the stitches' own units.
        EXPECT_EQ(header.stopX, int32_t(c.to.x));
        EXPECT_EQ(header.stopY, int32_t(c.to.y));
        EXPECT_EQ(header.density, 25);
        // The load gives the header out through its argument and also keeps it in the design; both
        // must agree.
        EXPECT_EQ(saved.getHeader(), header);
    }
}

// The value of the design's applied setting of the label; -1 when none.
double designfilesApplied(const PDesign& d, const PLabel& label) {
    // The first setting with the label wins. A setting may have no label, so the pointer is tested
    // before it is followed, and std::get throws for a value that is not a double, so ask only for
    // labels of number settings.
    PList<PSetting*> settings = d.getAppliedSettings();
    for (const PSetting* s : settings)
        if (s->getLabel() && *s->getLabel() == label) return std::get<double>(s->getValue());
    return -1;
}

TEST(DesignFiles, TheUserStyleSettingLevelsEffectsAndWorkAreasOutliveASave) {
    struct Case {
        const char* file;
        // An outline file keeps the levels themselves; a unified design file
        // takes them from the style library again when it opens.
        bool libraryGone;
    } cases[] = {{"styled.tvo", true}, {"styled.tvx", false}, {"selected.tvx", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Fixture f;
        // The three styles overlap on purpose. Stitch length is 2.0 in the defaults and 3.5 in
        // Bold, grid density 5.0 in the defaults and 6.0 in Global, so the applied values 3.5 and
        // 6.0 expected below appear only when all levels came back and the later ones override the
        // earlier.
        PFStyle defaults("_Default"), global("Global"), bold("Bold", "bold-id");
        defaults.add(new PSetting(&gStitchLength, 2.0));
        defaults.add(new PSetting(&gGridXDensity, 5.0));
        global.add(new PSetting(&gGridXDensity, 6.0));
        bold.add(new PSetting(&gStitchLength, 3.5));
        for (const PFStyle* s : {&defaults, &global, &bold}) PFStyle::storeStyle(*s);
        UnifiedWindow* w = f.open();
        designfilesFill(*w);
        UnifiedDesign& d = *w->getUnifiedDesign();
        // The id alone only names the style; loadDesignStyles then fills the design's levels from
        // the library, so the styles must be stored and the id set before it runs.
        d.setUserStyleId("bold-id");
        w->loadDesignStyles();
        PList<PString> effects;
        effects.add("Outline");
        effects.add("Shadow");
        d.setAssignedEffects(effects);
        PList<int> areas;
        areas.add(3);
        areas.add(7);
        d.setSEITWorkareasID(areas);
        // This road writes one segment through the selection, yet the style id, effects and work
        // areas are expected back in full: they belong to the design and not to its segments.
        if (std::string(c.file) == "selected.tvx") {
            PList<GenericSegment*> one;
            one.add(d.segment(0));
            w->setSelection(new PSelection(one), 0);
            int format = 33;
            ASSERT_EQ(w->saveDesignFile(f.file(c.file), format, 0, 1, nullptr, PString(), StitchOptions(), 0, 0), 0);
        } else {
            ASSERT_EQ(w->save(f.file(c.file)), 0);
        }
        // Cleared between the save and the load, so the levels of the outline file can come from
        // nowhere but the file. The other cases keep the library because their load reads it
        // again.
        if (c.libraryGone) PFStyle::clearStyles();

        UnifiedWindow* back = f.open("other.tvx");
        ASSERT_EQ(back->loadFile(f.file(c.file)), 0);
        UnifiedDesign& b = *back->getUnifiedDesign();
        EXPECT_EQ(b.getUserStyleId(), PString("bold-id"));
        EXPECT_NE(back->getTitle().str().find(" - bold-id - "), std::string::npos) << back->getTitle().str();
        EXPECT_EQ(designfilesApplied(b, gStitchLength), 3.5);
        EXPECT_EQ(designfilesApplied(b, gGridXDensity), 6.0);
        // Level 0 is the defaults, the only one of the three styles holding two settings.
        EXPECT_EQ(b.getSettingLevel(0).length(), 2);
        EXPECT_EQ(b.getAssignedEffects(), effects);
        EXPECT_EQ(b.getSEITWorkareasID(), areas);
        // The style library is shared by the whole program and would otherwise carry this case's
        // styles into the next one.
        PFStyle::clearStyles();
    }
}

// The ways a design reaches a file: a save by its name's kind, an outline
// file, the selection alone as a design or as an outline file, and the
// autosave.
enum Road { Save, Outline, SelectedDesign, SelectedOutline, DesignfilesAutosave };

// Writes the window's design by the road, with the segment selected alone
// and the profile asking for the selection only; answers the file written,
// empty when the save failed.
PString saveBy(Fixture& f, UnifiedWindow& w, Road road, GenericSegment* selected, const std::string& stem) {
    PList<GenericSegment*> one;
    one.add(selected);
    w.setSelection(new PSelection(one), 0);
    // Set for each road, also for those that must write the whole design. The profile's wish
    // counts only where the call allows it too, so the Save, Outline and autosave roads still
    // write all segments.
    f.app.design.setSelectionOnly(1);
    PString file = f.file(stem + (road == Outline || road == SelectedOutline ? ".tvo" : ".tvx"));
    const UnifiedDesign& d = *w.getUnifiedDesign();
    int format = 33, result = 0;
    switch (road) {
    case Save: result = w.save(file); break;
    case Outline: result = w.saveOutline(file, 0, 0, 0, 0); break;
    case SelectedDesign:
        result = w.saveDesignFile(file, format, 0, 1, nullptr, d.getMachineFormatName(), d.getMachineFormat(), 0, 0);
        break;
    // Differs from the Outline road in its first and third flags; the third is the one that allows
    // the selection to be written alone.
    case SelectedOutline: result = w.saveOutline(file, 1, 0, 1, 0); break;
    case DesignfilesAutosave:
        // The autosave writes to the application's data folder under a name of its own, so the
        // path built above is replaced. No result is taken from it and result stays 0, so a
        // missing autosave shows only when the caller loads the file.
        w.getCanvas()->setModified(1);
        w.autosave();
        file = PString(f.app.data.file("autosave.tvx"));
        break;
    }
    return result == 0 ? file : PString();
}

TEST(DesignFiles, FramesOutliveEverySaveAndTheReopenedViewShowsThemWhole) {
    // A frame far beyond the segments (which lie within 0..100 by 0..50),
    // one inside them, in two line kinds.
    const DesignFrame wide{DPoint(-1500, -900), DPoint(2500, 1300), RGB(200, 0, 0), 1};
    const DesignFrame inner{DPoint(10, 10), DPoint(40, 30), RGB(0, 0, 200), 2};
    // An outline file turns the stitch segment into one path segment per run.
    struct Case {
        const char* file;
        Road road;
        int segments;
    } cases[] = {
        {"framed", Save, 3}, {"framed", Outline, 4}, {"selected", SelectedDesign, 1}, {"selected", SelectedOutline, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Fixture f;
        UnifiedWindow* w = f.open();
        designfilesFill(*w);
        UnifiedDesign& d = *w->getUnifiedDesign();
        d.addFrame(wide);
        d.addFrame(inner);
        // Segment 0 is the one selected, and no frame is. The frames must come along all the same,
        // even on the two roads that write a single segment.
        const PString file = saveBy(f, *w, c.road, d.segment(0), c.file);
        ASSERT_FALSE(file.isEmpty());
        EXPECT_EQ(d.getNumFrames(), 2) << "the window keeps its own frames";

        UnifiedWindow* back = f.open("other.tvx");
        ASSERT_EQ(back->loadFile(file), 0);
        const UnifiedDesign& b = *back->getUnifiedDesign();
        EXPECT_EQ(b.numSegs(), c.segments);
        ASSERT_EQ(b.getNumFrames(), 2);
        EXPECT_EQ(*b.getFrame(0), wide);
        EXPECT_EQ(*b.getFrame(1), inner);
        // The view was fitted to the wide frame, not to the segments.
        const float* e = back->getViewExtent();
        // The extent is ordered left, top, right, bottom. To show the wide frame, e[0] must be at
        // most -1500, e[1] at least 1300, e[2] at least 2500 and e[3] at most -900; a view fitted
        // to the segments would stop near 0 to 100.
        EXPECT_LE(e[0], wide.min.x);
        EXPECT_GE(e[2], wide.max.x);
        EXPECT_LE(e[3], wide.min.y);
        EXPECT_GE(e[1], wide.max.y);
    }
}

TEST(DesignFiles, TheNameTheKindAndTheCopyFlagDecideWhatASaveDoes) {
    Fixture f;
    UnifiedWindow* w = f.open();
    designfilesFill(*w);
    // Names this long need folders: a file's own name stays short enough
    // for the temporary file a safe write makes beside it.
    std::string folder = f.dir.path.string() + "/" + std::string(90, 'd') + "/" + std::string(90, 'e') + "/";
    std::filesystem::create_directories(folder);
    // Pads the folder with 'n' so that path and extension together have the wanted length: for 258
    // and ".tvo" the base becomes 254 characters. The folder part adds 183 characters to the
    // temporary path, so that path must be at most 70 long; with a longer one, resize would leave
    // no name or cut into the folder.
    auto nameOf = [&](size_t length, const char* ext) {
        std::string base = folder;
        base.resize(length - std::string(ext).size(), 'n');
        return PString(base + ext);
    };
    // The longest name a save takes has 258 characters, counted with the outline extension in
    // place. A 258 character name ending in ".xy" has a base of 255, which makes 259 with ".tvo",
    // so it is refused like the plain 259 case.
    struct Case {
        const char* what;
        PString name;
        int answer;
        bool summary;  // the outline file's picture and statistics
    } cases[] = {
        {"258 characters", nameOf(258, ".tvo"), 0, true},
        {"258 characters that are 259 with .tvo", nameOf(258, ".xy"), 1, false},
        {"259 characters", nameOf(259, ".tvo"), 1, false},
        {"the other outline kind", PString(folder + "a.ped"), 0, false},
        {"no extension", PString(folder + "plain"), 0, true},
        {"ped in capitals", PString(folder + "b.PED"), 0, false},
    };
    for (const Case& c : cases) {
        // A refused name brings up a message box, so its answer has to be scripted before the
        // save. The cases that succeed script none.
        if (c.answer == 1) platform::automation::expectMessageBox("Error saving", 0);
        EXPECT_EQ(w->saveOutline(c.name, 0, 0, 0, 0), c.answer) << c.what;
        DesignStat stat;
        PPicture picture;
        int read = UnifiedDesign::readOutlineSummary(c.name, stat, picture);
        // Three outcomes are told apart: 2 when the refused save left no file to read, 0 when the
        // file holds the picture and statistics, and 13 for a ped file, which was written but
        // holds neither.
        EXPECT_EQ(read, c.answer ? 2 : c.summary ? 0 : 13) << c.what;
    }
    // A copy leaves the window's name and flags alone.
    w->setFileName("kept.tvx");
    w->getCanvas()->setModified(1);
    w->setUntitled(1);
    w->setDeleteFileOnClose(1);
    // The last argument makes this save a copy.
    ASSERT_EQ(w->saveOutline(f.file("copy.tvo"), 0, 0, 0, 1), 0);
    EXPECT_EQ(w->getFileName(), PString("kept.tvx"));
    EXPECT_EQ(w->getCanvas()->isModified(), 1);
    EXPECT_EQ(w->isUntitled(), 1);
    // Unlike the name and the other two flags, this one was set to 1 above and is 0 after the
    // copy.
    EXPECT_EQ(w->isDeleteFileOnClose(), 0);
}

TEST(DesignFiles, SelectionOnlyWritesTheSelectedSegmentsInSelectionOrder) {
    Fixture f;
    UnifiedWindow* w = f.open();
    designfilesFill(*w);
    // Picked against the design's order, the text before the run, so that a save that followed the
    // design's order would fail the checks on the segments below.
    PList<GenericSegment*> picked;
    picked.add(w->getDesign()->segment(2));
    picked.add(w->getDesign()->segment(0));
    w->setSelectionQuietly(new PSelection(picked), 1);
    // The selection is written alone only when the call allows it and the profile asks for it.
    // With either missing, the file holds the whole design, which is four segments because the
    // stitch segment becomes two paths.
    struct Case {
        int allowed, profile, segments;
    } cases[] = {{1, 1, 2}, {0, 1, 4}, {1, 0, 4}};
    for (const Case& c : cases) {
        f.app.design.setSelectionOnly(c.profile);
        ASSERT_EQ(w->saveOutline(f.file("sel.tvo"), 1, 0, c.allowed, 0), 0);
        UnifiedDesign d;
        double scale;
        // Loads into a bare design without a window, so the segments checked are just those of the
        // file.
        OutlineInfo info;
        ASSERT_EQ(d.mostGeneralLoad(f.file("sel.tvo"), scale, info), 0);
        ASSERT_EQ(d.numSegs(), c.segments) << c.allowed << c.profile;
        if (c.segments == 2) {
            EXPECT_TRUE(d.segment(0)->isTextSeg());
            EXPECT_EQ(d.segment(1)->getName(), PString("run"));
        }
    }
}

TEST(DesignFiles, AFileTheLoaderRejectsAnswers2AndLeavesTheDesign) {
    Fixture f;
    UnifiedWindow* w = f.open();
    designfilesFill(*w);
    std::ofstream(f.file("bad.tvo").str(), std::ios::binary) << "BRDZ\x02\0\0\0garbage";
    std::ofstream(f.file("bad.tvx").str(), std::ios::binary) << "not a design";
    for (const char* name : {"bad.tvo", "bad.tvx", "missing.tvo"}) {
        // The outline layer's load answers 2 for any file it cannot take.
        EXPECT_EQ(w->loadFile(f.file(name)), std::string(name) == "bad.tvx" ? 13 : 2) << name;
        // The same window takes all three files in turn, so the three segments filled in at the
        // start must survive each refusal.
        EXPECT_EQ(w->getDesign()->numSegs(), 3) << name;
    }
    EXPECT_EQ(w->loadOutlineFile(f.file("bad.tvo"), 0), 2);
    // Called directly, the outline load leaves the window under the name of the file it could not
    // read, marked untitled.
    EXPECT_EQ(w->getFileName(), f.file("bad.tvo"));
    EXPECT_EQ(w->isUntitled(), 1);
}

namespace {
// A laser cut from a to b kept whole in one field, cut at the power.
PathSeg* addLaserGroup(UnifiedWindow& w, const DPoint& a, const DPoint& b, double power) {
    UnifiedDesign& d = *w.getUnifiedDesign();
    std::unique_ptr<PathSeg> cut = designfilesPathSeg(d, a, b, 24);
    if (!cut) return nullptr;
    // Both settings go on the client: the first keeps the cut in one laser field, which
    // isLaserFieldGroupSeg reports after a load, and the second holds the power that the function
    // below reads back.
    PListData keep(&gLaserSegDoNotSplit, &gNoYesData, 1);
    PSetting strength(&gLaserCutPower, power);
    PList<PSetting*> settings;
    settings.add(&keep);
    settings.add(&strength);
    cut->getStitchClients()[0]->setSettingList(settings);
    cut->setName("cut");
    // Taken before the move, since the unique_ptr is empty afterwards. The design owns the segment
    // from then on, and the caller must not delete it.
    PathSeg* raw = cut.get();
    d.addSegment(std::move(cut));
    d.updateStitchDesign();
    return raw;
}

double power(const GenericSegment& seg) {
    // The cast is unchecked, so the caller must first make sure that the segment is a path, as the
    // test below does with isPathSeg.
    auto& path = static_cast<const PathSeg&>(seg);
    const PSetting* s =
        path.getStitchClients().isEmpty() ? nullptr : path.getStitchClients()[0]->getSetting(gLaserCutPower);
    // A missing client, a missing setting and a value that is not a double all end in -1, so a
    // comparison with the real power fails instead of throwing.
    const double* v = s ? std::get_if<double>(&s->getValue()) : nullptr;
    return v ? *v : -1;
}
}  // namespace

TEST(DesignFiles, LaserAndOtherDesignFilesOpenAgainWholeWithTheirSegmentsSettings) {
    for (const char* ext : {".las", ".vuv", ".tvx"}) {
        SCOPED_TRACE(ext);
        Fixture f;
        UnifiedWindow* w = f.open();
        designfilesFill(*w);
        // Appended after the three segments of the fill, so it is segment 3 in the saved file too.
        ASSERT_NE(addLaserGroup(*w, DPoint(10, 10), DPoint(60, 40), 42.5), nullptr);
        w->addVerticalGuide(42);
        w->setSnapOn(1, 0);
        w->getCanvas()->setModified(1);
        // A design file is a full save, so this second flag must be cleared along with the plain
        // modified flag.
        w->getCanvas()->setModifiedSinceFullSave(1);
        const PString path = f.file(std::string("saved") + ext);
        ASSERT_EQ(w->save(path), 0);
        EXPECT_EQ(w->getCanvas()->isModified(), 0);
        EXPECT_EQ(w->getCanvas()->isModifiedSinceFullSave(), 0);

        UnifiedWindow* back = f.open("other.tvx");
        ASSERT_EQ(back->loadFile(path), 0);
        UnifiedDesign& d = *back->getUnifiedDesign();
        EXPECT_EQ(d.getPalette(), w->getUnifiedDesign()->getPalette());
        // Four and not five: these kinds keep the stitch segment as it is, where an outline file
        // would split it into its two runs.
        ASSERT_EQ(d.numSegs(), 4);
        EXPECT_EQ(d.segment(0)->getName(), PString("run"));
        EXPECT_TRUE(d.segment(1)->isStitchSeg());
        EXPECT_TRUE(d.segment(2)->isTextSeg());
        // The laser cut comes back with its settings: still a group kept
        // whole, still cut at its power.
        ASSERT_TRUE(d.segment(3)->isPathSeg());
        EXPECT_EQ(d.segment(3)->getName(), PString("cut"));
        EXPECT_EQ(static_cast<PathSeg*>(d.segment(3))->getStitchClientType(), 24);
        EXPECT_EQ(d.segment(3)->isLaserFieldGroupSeg(), 1);
        EXPECT_EQ(power(*d.segment(3)), 42.5);
        EXPECT_EQ(d.isLaser(), 1);
        EXPECT_EQ(back->getVerticalGuides().length(), 1);
        EXPECT_EQ(back->isSnapOn(), 1);
        EXPECT_EQ(back->getInsertMode(), 0);
        EXPECT_EQ(back->getStcDesign().getStcNumber(), w->getStcDesign().getStcNumber());
    }
}

namespace {
// A place on the client's first path.
StitchClientGenericPoint designfilesPlace(int vertex, double t) {
    return StitchClientGenericPoint(StitchClientPathPosition(0, SimplePathPosition(vertex, t)));
}

// A tatami fill whose client holds a hand edit of every kind a design file
// keeps: bead places and offsets, tagged and slice lines, lip beads,
// sequins by both hands with their look, rhinestones and the scalars.
PathSeg* addEditedFill(UnifiedWindow& w) {
    UnifiedDesign& d = *w.getUnifiedDesign();
    std::unique_ptr<PathSeg> seg = designfilesPathSeg(d, DPoint(0, 0), DPoint(80, 40), 0);
    if (!seg) return nullptr;
    // Gives null for a client of another class. The early return then drops the segment before the
    // design has it, and the caller sees the failure as null.
    auto* c = dynamic_cast<GenericStitchClient*>(seg->getStitchClients()[0].get());
    if (!c) return nullptr;
    // The point agrees with the place on the path: a quarter of the way from (0, 0) to (80, 40) is
    // (20, 10), and the exit at three quarters is (60, 30). The offset is a value of its own, and
    // its x of 1.5 is checked again after each load.
    c->setEntry(designfilesPlace(0, 0.25), DPoint(20, 10), DVector(1.5, -2));
    c->setExit(designfilesPlace(0, 0.75), DPoint(60, 30), DVector(-3, 0.5));
    c->setFillLine(designfilesPlace(0, 0.1), designfilesPlace(0, 0.9));
    c->setInnerPoints({DPoint(40, 20), DPoint(41, 22)});
    c->setTaggedLines({{designfilesPlace(0, 0.2), designfilesPlace(0, 0.6), LT_AngleLine},
                       {designfilesPlace(0, 0.3), designfilesPlace(0, 0.7), LT_CappedCorner}});
    c->setSliceLines({{designfilesPlace(0, 0.4), designfilesPlace(0, 0.5), LT_AngleLine}});
    c->setLipBeads({{designfilesPlace(0, 0.05), designfilesPlace(0, 0.95), 2}});
    c->setFitToLine(1);
    c->setFillType(3);
    c->setWaveNumber(2.5);
    c->setRunStyle(4);
    c->setShowingAngleLine(0);
    c->setManualSequin(1);
    c->setSequinPoints({{designfilesPlace(0, 0.15), 1}});
    c->setManualSequinPoints({{designfilesPlace(0, 0.35), 0}, {designfilesPlace(0, 0.45), 1}});
    SequinSettings look;
    look.size = 5;
    look.shape = PGUIDWrapper::fromNumber(77);
    look.direction = 1;
    c->setSequinSettings(look);
    c->setRhinestoneCorners({designfilesPlace(0, 0.5)});
    c->setManualRhinestonePoints({designfilesPlace(0, 0.55), designfilesPlace(0, 0.65)});
    c->setRhinestoneSize(6);
    StitchClientQuery_GetColours::Result colours;
    // Only entry 1 is given, as its present flag says, so the file has to keep which colours are
    // set as well as the colours themselves.
    colours.colour[1] = RGB(1, 2, 3);
    colours.present[1] = 1;
    c->setColours(colours);
    seg->setName("edited");
    PathSeg* raw = seg.get();
    d.addSegment(std::move(seg));
    d.updateStitchDesign();
    return raw;
}

const GenericStitchClient* clientOf(const GenericSegment* seg) {
    // A dynamic_cast of null is null, so a segment that was not found, one that is no path and a
    // path without clients all answer null and the caller needs a single check.
    auto* path = dynamic_cast<const PathSeg*>(seg);
    return path && !path->getStitchClients().isEmpty()
               ? dynamic_cast<const GenericStitchClient*>(path->getStitchClients()[0].get())
               : nullptr;
}
}  // namespace

TEST(DesignFiles, AStitchClientsHandEditsComeBackOnEveryRoad) {
    for (Road road : {Save, Outline, SelectedDesign, SelectedOutline, DesignfilesAutosave}) {
        SCOPED_TRACE(road);
        Fixture f;
        UnifiedWindow* w = f.open();
        designfilesFill(*w);
        PathSeg* edited = addEditedFill(*w);
        ASSERT_NE(edited, nullptr);
        // Refers to the client inside the first window's design, so that window and its design
        // must stay as they are until the comparisons are done.
        const GenericStitchClient& before = *clientOf(edited);
        const PString file = saveBy(f, *w, road, edited, "edited");
        ASSERT_FALSE(file.isEmpty());
        UnifiedWindow* back = f.open("other.tvx");
        ASSERT_EQ(back->loadFile(file), 0);
        const UnifiedDesign& b = *back->getUnifiedDesign();
        const GenericSegment* seg = nullptr;
        // Looked up by name because the place differs by road: the selected roads write this
        // segment alone, and an outline save moves it back by splitting the stitch segment before
        // it.
        for (int i = 0; i < b.numSegs(); ++i)
            if (b.segment(i)->getName() == PString("edited")) seg = b.segment(i);
        const GenericStitchClient* after = clientOf(seg);
        ASSERT_NE(after, nullptr);
        EXPECT_TRUE(*after == before);
        // Tagged lines, manual sequins and the entry's offset are compared once more on their own,
        // so losing them shows even if the client's comparison took no notice of them.
        EXPECT_EQ(after->getTaggedLines(), before.getTaggedLines());
        EXPECT_EQ(after->getManualSequinPoints(), before.getManualSequinPoints());
        EXPECT_EQ(after->getEntryOffset().x, 1.5);
    }
}

TEST(DesignFiles, AClientsDamagedEditsRefuseTheFileAndTheDesignStays) {
    Fixture f;
    UnifiedWindow* w = f.open();
    designfilesFill(*w);
    ASSERT_NE(addEditedFill(*w), nullptr);
    ASSERT_EQ(w->save(f.file("good.tvx")), 0);
    const std::string good = readFile(f.file("good.tvx").str());
    // The edits begin with their layout number 2 after the place of the
    // client's settings list; a later layout is not this program's.
    UnifiedDesign d;
    std::unique_ptr<PathSeg> bare = designfilesPathSeg(d, DPoint(0, 0), DPoint(80, 40), 0);
    ASSERT_NE(bare, nullptr);
    // Segment 3 is the edited fill, added after the three others. The bytes its client writes are
    // then searched for in the file, which gives the place of the edits without counting through
    // the rest of the layout.
    const std::vector<uint8_t> edits = clientOf(w->getDesign()->segment(3))->saveEdits();
    ASSERT_FALSE(edits.empty());
    const size_t at = good.find(std::string(edits.begin(), edits.end()));
    ASSERT_NE(at, std::string::npos);
    EXPECT_TRUE(clientOf(bare.get())->saveEdits().empty()) << "a client as made keeps nothing";
    // The offsets count from the start of the edits: 4 bytes of layout number, then four places of
    // 16 bytes, so the entry's offset begins at 4 + 64 = 68. The two offsets take 32 bytes, which
    // puts the count of inner points at 100.
    struct Case {
        const char* what;
        size_t offset;
        std::string bytes;
    } cases[] = {
        {"a later layout", 0, std::string("\x03\0\0\0", 4)},
        {"a place before any path", 4, std::string("\xFE\xFF\xFF\xFF", 4)},
        {"an offset beyond reckoning", 4 + 4 * 16, std::string("\0\0\0\0\0\0\xF0\x7F", 8)},
        {"more inner points than bytes", 4 + 4 * 16 + 32, std::string("\xFF\xFF\0\0", 4)},
    };
    UnifiedWindow* back = f.open("other.tvx");
    for (const Case& c : cases) {
        // Starts from the good bytes each time, so a case has its own damage alone. The
        // replacement is as long as what it covers, so the file keeps its size and is refused for
        // the value and not for being short.
        std::string bad = good;
        bad.replace(at + c.offset, c.bytes.size(), c.bytes);
        std::ofstream(f.file("bad.tvx").str(), std::ios::binary) << bad;
        EXPECT_EQ(back->loadFile(f.file("bad.tvx")), 13) << c.what;
        EXPECT_EQ(back->getDesign()->numSegs(), 0) << c.what;
    }
    // The window that refused the four damaged files still opens the good one, so no refusal
    // leaves it unusable.
    ASSERT_EQ(back->loadFile(f.file("good.tvx")), 0);
    EXPECT_EQ(back->getDesign()->numSegs(), 4);
}

TEST(DesignFiles, TheDesignsMachineFormatComesBackWithEveryOption) {
    // The same options go through all roads below. The name and the options are checked apart,
    // because a file keeps the name in its head and the options at its end.
    StitchOptions options;
    options.setFormatType(PString("Shop"));
    options.setFileFormat(PDFF_DST);
    options.setMaxLength(90);
    options.setHasTrimCode(0);
    options.setMaxNeedles(12);
    options.setJumpsPerTrim(3);
    options.setPenetrationStyle(StitchOptions::PenetrateAtEnd);
    for (Road road : {Save, Outline, SelectedDesign, DesignfilesAutosave}) {
        SCOPED_TRACE(road);
        Fixture f;
        UnifiedWindow* w = f.open();
        designfilesFill(*w);
        w->getUnifiedDesign()->setMachineFormat(PString("Shop machine"), options);
        const PString file = saveBy(f, *w, road, w->getDesign()->segment(0), "machine");
        ASSERT_FALSE(file.isEmpty());
        UnifiedWindow* back = f.open("other.tvx");
        ASSERT_EQ(back->loadFile(file), 0);
        EXPECT_EQ(back->getUnifiedDesign()->getMachineFormatName(), PString("Shop machine"));
        EXPECT_TRUE(back->getUnifiedDesign()->getMachineFormat() == options);
        EXPECT_EQ(back->getUnifiedDesign()->getMachineFormat().getMaxLength(), 90);
    }
    // A design whose machine format holds no more than the file's head
    // keeps writes none of its options, and a count of options not this
    // program's makes the file unreadable.
    Fixture f;
    UnifiedWindow* w = f.open();
    designfilesFill(*w);
    ASSERT_EQ(w->save(f.file("plain.tvx")), 0);
    w->getUnifiedDesign()->setMachineFormat(PString("Shop machine"), options);
    ASSERT_EQ(w->save(f.file("shop.tvx")), 0);
    const std::string plain = readFile(f.file("plain.tvx").str()), shop = readFile(f.file("shop.tvx").str());
    // The sizes are unsigned, so the subtraction below makes sense only when the second file is
    // the longer one.
    ASSERT_GT(shop.size(), plain.size());
    UnifiedWindow* back = f.open("other.tvx");
    std::string bad = shop;
    // The options are the file's last part, their count first; the rest of
    // what the second file adds is the machine's name in the head, four
    // bytes a letter.
    const size_t tail = shop.size() - plain.size() - 4 * std::string("Shop machine").size();
    // Overwrites the first byte of the options' count. "Shop machine" has 12 letters and takes 48
    // bytes in the head, so if the second file were 108 bytes longer, the last 60 would be the
    // options and the count would start 60 bytes from the end.
    bad[bad.size() - tail] = 33;
    std::ofstream(f.file("bad.tvx").str(), std::ios::binary) << bad;
    EXPECT_EQ(back->loadFile(f.file("bad.tvx")), 13);
    EXPECT_EQ(back->getDesign()->numSegs(), 0);
}

TEST(DesignFiles, DesignFilesOfTheVersionsBeforeKeepLessOfTheClientsAndStillOpen) {
    Fixture f;
    // One run and nothing else to keep: the file ends with the run's client,
    // its empty list of settings and its empty edits.
    UnifiedDesign d;
    std::unique_ptr<PathSeg> run = designfilesPathSeg(d, DPoint(0, 0), DPoint(50, 0), 8);
    ASSERT_NE(run, nullptr);
    while (!run->getStitchClients().isEmpty()) run->removeStitchClient(run->getStitchClients()[0].get());
    // The client the factory made is replaced by a bare one of the same type without settings.
    // That way the file ends with two empty parts, and the settings found after a load must have
    // been supplied by the load.
    run->addStitchClient(d.adoptStitchClient(std::make_unique<GenericStitchClient>(8)));
    run->setVirtualNeedle(2);
    d.addSegment(std::move(run));
    ASSERT_EQ(d.save(f.file("now.tvx"), PDFF_TVX), 0);
    std::string bytes = readFile(f.file("now.tvx").str());
    // Four zero bytes for the empty list of settings and four for the empty edits. The cuts below
    // rely on this: 4 takes off the edits, 8 takes off the settings as well.
    ASSERT_EQ(bytes.substr(bytes.size() - 8), std::string(8, '\0'));
    // The version before kept the same of a client as this one; the one
    // before that wrote no edits, the one before that no settings.
    struct Case {
        int32_t version;
        size_t cut;
    } cases[] = {{10, 0}, {9, 4}, {8, 8}};
    UnifiedWindow* w = f.open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        std::string older = bytes.substr(0, bytes.size() - c.cut);
        // The version stands at offset 4, and writing its lowest byte is enough for numbers this
        // small.
        older[4] = static_cast<char>(c.version);
        std::ofstream(f.file("older.tvx").str(), std::ios::binary) << older;
        ASSERT_EQ(w->loadFile(f.file("older.tvx")), 0);
        ASSERT_EQ(w->getDesign()->numSegs(), 1);
        auto* opened = static_cast<PathSeg*>(w->getDesign()->segment(0));
        EXPECT_EQ(opened->getStitchClientType(), 8);
        // Whatever the file kept of them, the run has the settings of a
        // run, sewn with its own needle.
        ASSERT_FALSE(opened->getStitchClients().isEmpty());
        EXPECT_NE(opened->getStitchClients()[0]->getSetting(gStitchLength), nullptr);
        EXPECT_NE(opened->getStitchClients()[0]->getSetting(gRunStyle), nullptr);
        const PSetting* thread = opened->getStitchClients()[0]->getSetting(gSegmentColor);
        ASSERT_NE(thread, nullptr);
        // The client was written without a thread setting, so the needle 2 found here was taken
        // from the segment's virtual needle, set before the save.
        EXPECT_EQ(thread->getThreadIdentifier().needle, 2);
        // With nothing cut off the bytes are complete, so the check for a short file has no
        // meaning for this case.
        if (c.cut == 0) continue;
        // The same bytes claiming the present version are cut short.
        older[4] = static_cast<char>(kDesignContainerVersion);
        std::ofstream(f.file("short.tvx").str(), std::ios::binary) << older;
        EXPECT_EQ(w->loadFile(f.file("short.tvx")), 13);
        // The design opened from the older file just before is still there after the refusal.
        EXPECT_EQ(w->getDesign()->numSegs(), 1);
    }
}

TEST(DesignFiles, ASaveOfWhatNoLoadWouldTakeFailsAndTheOldFileStays) {
    // A name longer than a load reads, and groups nested deeper than it
    // goes: written, either would be a file that never opens again.
    struct Case {
        const char* what;
        void (*make)(UnifiedDesign&);
    } cases[] = {
        {"a name too long", [](UnifiedDesign& d) { d.segment(0)->setName(PString(std::string(1025, 'n'))); }},
        {"groups nested too deep",
         [](UnifiedDesign& d) {
             // Wraps one command segment in 17 groups, from the inside out. Each turn moves what
             // there is into a new group and then makes that group the inner one, so the pointer
             // moved from is filled again before its next use.
             std::unique_ptr<GenericSegment> inner = std::make_unique<PCmdSeg>(1);
             for (int depth = 0; depth < 17; ++depth) {
                 auto group = std::make_unique<PGroupSeg>();
                 group->addMember(std::move(inner));
                 inner = std::move(group);
             }
             d.addSegment(std::move(inner));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        UnifiedWindow* w = f.open();
        designfilesFill(*w);
        const PString path = f.file("kept.tvx");
        ASSERT_EQ(w->save(path), 0);
        const std::string before = readFile(path.str());
        c.make(*w->getUnifiedDesign());
        // The damage is done to the design in memory after a good save, so the path already holds
        // a file this save could destroy.
        EXPECT_NE(w->save(path), 0);
        EXPECT_EQ(readFile(path.str()), before);
        UnifiedWindow* back = f.open("other.tvx");
        ASSERT_EQ(back->loadFile(path), 0);
        // Three segments, as first saved; the nested groups added in the second case never reached
        // the file.
        EXPECT_EQ(back->getDesign()->numSegs(), 3);
    }
}

TEST(DesignFiles, ADamagedLaserFileIsRefusedAndNothingIsLost) {
    Fixture f;
    UnifiedWindow* w = f.open();
    designfilesFill(*w);
    ASSERT_NE(addLaserGroup(*w, DPoint(10, 10), DPoint(60, 40), 42.5), nullptr);
    ASSERT_EQ(w->save(f.file("good.las")), 0);
    const std::string good = readFile(f.file("good.las").str());
    // Half the file, the file with four bytes too many and a text that is no design: a load must
    // take neither less nor more than a whole design.
    std::ofstream(f.file("short.las").str(), std::ios::binary) << good.substr(0, good.size() / 2);
    std::ofstream(f.file("extra.las").str(), std::ios::binary) << good + "tail";
    std::ofstream(f.file("foreign.las").str(), std::ios::binary) << "not a design";
    // A machine file under a laser file's name is no laser design.
    PStitchFileData stitches;
    stitches.stitches = {PStitch(0, 0), PStitch(40, 0), PStitch(40, 40)};
    // The content is a sound DST file, so the refusal below shows that the name's kind decides how
    // the file is read.
    ASSERT_EQ(PStitchFile::write(f.file("stitches.las"), PDFF_DST, stitches), PStitchFile::Ok);
    struct Case {
        const char* name;
        int answer;
    } cases[] = {{"short.las", 13}, {"extra.las", 13}, {"foreign.las", 13}, {"stitches.las", 13}, {"missing.las", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = readFile(f.file(c.name).str());
        // A file that is there but damaged answers 13, a file that is not there answers 2.
        EXPECT_EQ(w->loadFile(f.file(c.name)), c.answer);
        // The window's design is as it was, and the file is untouched.
        ASSERT_EQ(w->getDesign()->numSegs(), 4);
        EXPECT_EQ(w->getDesign()->segment(3)->getName(), PString("cut"));
        EXPECT_EQ(w->getDesign()->segment(3)->isLaserFieldGroupSeg(), 1);
        EXPECT_EQ(readFile(f.file(c.name).str()), before);
    }
    // A save that fails leaves the laser file as it was.
    w->getDesign()->segment(0)->setName("changed");
    // The write itself goes through and only the step that puts the new file in place of the old
    // one fails. The name changed before makes the new content differ, so an overwritten file
    // would show in the comparison.
    platform::files::failNextWriteAt(platform::files::WriteStep::Rename);
    EXPECT_NE(w->save(f.file("good.las")), 0);
    EXPECT_EQ(readFile(f.file("good.las").str()), good);
}

TEST(DesignFiles, SavesGoByFileKindAndAFailedSaveKeepsTheOldFile) {
    Fixture f;
    UnifiedWindow* w = f.open();
    designfilesFill(*w);
    // Extension and format have to agree: 33 goes with .tvx, 32 with the outline kinds, 20 with
    // .dst and 2 with .exp. A mismatch or an unknown format such as 60 answers -1, even where a
    // good a.tvx or a.dst was saved earlier in the list.
    struct Case {
        const char* name;
        int format, answer;
    } cases[] = {{"a.tvx", 33, 0}, {"a.tvx", 32, -1}, {"a.tvo", 32, 0},  {"a.ped", 33, -1},
                 {"a.dst", 20, 0}, {"a.exp", 2, 0},   {"a.dst", 60, -1}, {"a.tvx", 60, -1}};
    for (const Case& c : cases) {
        int format = c.format;
        EXPECT_EQ(w->saveDesignFile(f.file(c.name), format, 1, 0, nullptr, "", StitchOptions(), 1, 0), c.answer)
            << c.name << " " << c.format;
    }
    std::string before = readFile(f.file("a.dst").str());
    ASSERT_FALSE(before.empty());
    // Changes the stitches after the good save, so a new DST file would differ from the old one
    // and the comparison below means something.
    w->getDesign()->segment(1)->setStitches({PStitch(0, 0), PStitch(90, 90)});
    w->getUnifiedDesign()->updateStitchDesign();
    w->getCanvas()->setModified(1);
    // Fails once while the data is written and once when the finished file is put in place. After
    // either, the old bytes must stand and the design must still count as modified, as its changes
    // are in no file.
    for (auto step : {platform::files::WriteStep::Write, platform::files::WriteStep::Rename}) {
        platform::files::failNextWriteAt(step);
        int format = 20;
        EXPECT_NE(w->saveWithOwnFormat(f.file("a.dst"), format, 0, 0, 0), 0);
        EXPECT_EQ(readFile(f.file("a.dst").str()), before);
        EXPECT_EQ(w->getCanvas()->isModified(), 1);
    }
    // A failed save where there was no file leaves none.
    platform::files::failNextWriteAt(platform::files::WriteStep::Rename);
    int format = 33;
    EXPECT_NE(w->saveWithOwnFormat(f.file("new.tvx"), format, 0, 0, 0), 0);
    EXPECT_FALSE(std::filesystem::exists(f.file("new.tvx").str()));
    // The four files and the DST's picture beside it; no backup is left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(f.dir.path), {}), 5) << "no backup is left";
}

TEST(DesignFiles, AMachineFileWithPicturesGetsItsPictureBesideItWhenTheUserKeepsThem) {
    Fixture f;
    UnifiedWindow* w = f.open();
    designfilesFill(*w);
    // A picture appears only when the user keeps them and the kind has one: the DST gets k.qjt,
    // the EXP gets no .wcn although the choice is on, and with the choice off the second DST gets
    // none.
    struct Case {
        const char* name;
        int format;
        int keep;
        const char* picture;
        bool written;
    };
    const Case cases[] = {
        {"k.dst", 20, 1, "k.qjt", true}, {"k.exp", 2, 1, "k.exp.wcn", false}, {"n.dst", 20, 0, "n.qjt", false}};
    for (const Case& c : cases) {
        f.app.user.setSaveIconsWithFiles(c.keep);
        int format = c.format;
        ASSERT_EQ(w->saveDesignFile(f.file(c.name), format, 1, 0, nullptr, "", StitchOptions(), 1, 0), 0) << c.name;
        EXPECT_EQ(std::filesystem::exists(f.file(c.picture).str()), c.written) << c.name;
    }
    // The picture is one the open dialog shows.
    imaging::Image picture;
    ASSERT_TRUE(imaging::loadImageFile(f.file("k.qjt").str(), picture));
    EXPECT_EQ(picture.width, 200);
    // The mask drops the top byte, so only the colour counts, and one pixel that is not white
    // proves that stitches were drawn on the picture.
    EXPECT_TRUE(std::any_of(picture.pixels.begin(), picture.pixels.end(),
                            [](uint32_t p) { return (p & 0xFFFFFF) != 0xFFFFFF; }));
}

TEST(DesignFiles, AStitchFileThatCannotReachAStitchIsNotSavedAndSaysItsLimit) {
    Fixture f;
    UnifiedWindow* w = f.open();
    designfilesFill(*w);
    int format = 20;
    ASSERT_EQ(w->saveDesignFile(f.file("a.dst"), format, 1, 0, nullptr, "", StitchOptions(), 1, 0), 0);
    const std::string before = readFile(f.file("a.dst").str());
    // Half a design unit per tenth of a millimetre: a stitch 20000 units out
    // lies 4000 mm away.
    w->getUnifiedDesign()->setUnitFactor(0.5);
    // At half a unit per tenth of a millimetre, 20000 units are 40000 tenths. The limit in the
    // message, 3276.7 mm, is 32767 tenths, the most a signed 16-bit number holds.
    w->getDesign()->segment(1)->setStitches({PStitch(0, 0), PStitch(20000, 0)});
    w->getUnifiedDesign()->updateStitchDesign();
    w->getCanvas()->setModified(1);
    platform::automation::expectMessageBox(
        "The design reaches farther than 3276.7 mm from its origin, the most a DST file holds.\nThe file was not "
        "saved.",
        0);
    EXPECT_EQ(w->saveWithOwnFormat(f.file("a.dst"), format, 0, 0, 0), UnifiedDesign::kBeyondStitchFile);
    // No script is left over, so the message box with this very text was shown.
    EXPECT_TRUE(platform::automation::unusedScripts().empty());
    EXPECT_EQ(readFile(f.file("a.dst").str()), before);
    EXPECT_EQ(w->getCanvas()->isModified(), 1);
}

TEST(DesignFiles, SelectionOnlyWithNothingSelectedWritesTheWholeDesign) {
    Fixture f;
    UnifiedWindow* w = f.open();
    designfilesFill(*w);
    // The profile and the flag in the calls below both ask for the selection only. With nothing
    // selected that would make an empty file, so the save falls back to the whole design.
    f.app.design.setSelectionOnly(1);
    for (const char* name : {"whole.tvx", "whole.dst"}) {
        w->getCanvas()->setModified(1);
        int format = std::string(name).ends_with(".dst") ? 20 : 33;
        ASSERT_EQ(w->saveDesignFile(f.file(name), format, 0, 1, nullptr, "", StitchOptions(), 1, 0), 0) << name;
        // Cleared because the whole design was written.
        EXPECT_EQ(w->getCanvas()->isModified(), 0) << name;
        UnifiedDesign d;
        DozHeader h;
        ASSERT_EQ(d.load(f.file(name), h), 0) << name;
        EXPECT_EQ(d.getStcDesign().getStcNumber(), w->getUnifiedDesign()->getStcDesign().getStcNumber()) << name;
    }
    // Outline files too: an empty outline file would replace the design.
    for (const char* name : {"whole.tvo", "whole.ped"}) {
        w->getCanvas()->setModified(1);
        int format = 32;
        ASSERT_EQ(w->saveDesignFile(f.file(name), format, 0, 1, nullptr, "", StitchOptions(), 1, 0), 0) << name;
        EXPECT_EQ(w->getCanvas()->isModified(), 0) << name;
        UnifiedDesign d;
        double scale;
        OutlineInfo info;
        ASSERT_EQ(d.mostGeneralLoad(f.file(name), scale, info), 0) << name;
        EXPECT_EQ(d.numSegs(), 4) << name << ": the whole design, its stitches as outlines";
    }
    // An autosave keeps the modified flag.
    w->getCanvas()->setModified(1);
    int format = 33;
    // The third argument marks this as an autosave, the one difference from a plain save that
    // matters here: the user's own file is still behind, so the flag must stay.
    ASSERT_EQ(w->saveWithOwnFormat(f.file("auto.tvx"), format, 1, 0, 0), 0);
    EXPECT_EQ(w->getCanvas()->isModified(), 1);
}

// The stitches a machine file holds, as the flags of its sewn and stop
// records: 'n' a name's stitch, 'p' a plain segment's, 's' a stop.
std::string sewingOrder(const PString& path) {
    PStitchFileData data;
    // EXPECT and not ASSERT, since an ASSERT cannot return from a function that answers a string.
    // A failed read gives an order that matches no case.
    EXPECT_EQ(PStitchFile::read(path, PDFF_DST, data), 0);
    std::string order;
    for (const PStitch& s : data.stitches) {
        // Height tells the two apart: the names are sewn at y = 1000 and the plain segment at y =
        // 0. Records with other flags, such as jumps, leave no letter.
        if (s.flags == PSF_Normal) order += s.y >= 1000 ? 'n' : 'p';
        if (s.flags == PSF_ColorChange || s.flags == PSF_Stop) order += 's';
    }
    return order;
}

TEST(DesignFiles, AMachineFileOfNamesSewsOneNamePerGarment) {
    Fixture f;
    UnifiedWindow* w = f.open();
    UnifiedDesign& d = *w->getUnifiedDesign();
    d.addSegment(std::make_unique<PStitchSeg>(std::vector<PStitch>{PStitch(0, 0), PStitch(10, 0)}));
    // Each call adds a text of two stitches, so it shows as "nn" in the order. The flag makes it
    // either a quick text or a quick name, never both.
    auto name = [&](int group, bool quickText, bool merged = true) {
        auto t = std::make_unique<PGTextBase>();
        t->setFromNameMerge(merged);
        t->setFromQuickText(quickText);
        t->setFromQuickName(!quickText);
        t->setGroupNumber(group);
        t->setStitches({PStitch(0, 1000), PStitch(5, 1000)});
        d.addSegment(std::move(t));
    };
    name(1, false);
    name(1, false);
    name(2, false);
    // Its single stitch at y = 1000 would show as a lone 'n'. None of the expected orders has one,
    // so such a text is left out of the file.
    auto left = std::make_unique<PGTextBase>();
    left->setFromNameMerge(1);
    left->setStitches({PStitch(0, 1000)});
    d.addSegment(std::move(left));  // merged, but neither quick text nor quick name
    // Names of one group are sewn together. In the first case the plain segment and group 1 give
    // "pp" and "nnnn", then after a stop "pp" and "nn" for group 2. With multi-head the plain
    // segment is sewn once, so the second "pp" is gone. With quick texts, each text comes first
    // with a plain segment of its own and two stops after it, and the names follow as in the first
    // case.
    struct Case {
        const char* what;
        int multiHead, extraStop;
        bool quickTexts;
        const char* order;
    } cases[] = {
        {"one name per repetition", 0, 0, false, "ppnnnnsppnn"},
        {"every name once", 1, 0, false, "ppnnnnsnn"},
        {"texts with the extra stop", 0, 1, true, "ppnnssppnnssppnnnnsppnn"},
    };
    for (const Case& c : cases) {
        // Five segments are the plain one, three names and the leftover text. The count lets the
        // two quick texts be added once only, however many later cases ask for them.
        if (c.quickTexts && d.numSegs() == 5) {
            name(0, true);
            name(0, true);
        }
        // Both choices are set on each turn because they stay with the user's settings from one
        // case to the next.
        f.app.user.setSaveAsMultiHead(c.multiHead);
        f.app.user.setInsertExtraStopOnSave(c.extraStop);
        int format = 20;
        ASSERT_EQ(w->saveDesignFile(f.file("names.dst"), format, 1, 0, nullptr, "", StitchOptions(), 1, 0), 0)
            << c.what;
        std::string order = sewingOrder(f.file("names.dst"));
        EXPECT_EQ(order, c.order) << c.what;
    }
    // The design that was just saved as DST is refused when the format does not fit the name.
    int refused = 33;
    EXPECT_EQ(w->saveDesignFile(f.file("names.dst"), refused, 1, 0, nullptr, "", StitchOptions(), 1, 0), -1);
}

// The temporary folder pointed at a folder of the test's own while it lives.
struct DesignfilesOwnTemporaryFolder {
    TempDir dir;
    // Member initialisers run before the constructor's body, so this holds the value from before
    // setenv replaces it, and the destructor can put it back for the tests that follow.
    std::string before = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
    DesignfilesOwnTemporaryFolder() { setenv("TMPDIR", dir.str().c_str(), 1); }
    ~DesignfilesOwnTemporaryFolder() {
        if (before.empty())
            unsetenv("TMPDIR");
        else
            setenv("TMPDIR", before.c_str(), 1);
    }
    // Counts the entries directly in the folder; zero after a save means that no working copy was
    // left.
    size_t files() const { return size_t(std::distance(std::filesystem::directory_iterator(dir.path), {})); }
};

TEST(DesignFiles, ARefusedSaveLeavesTheOldFileWholeAndNoCopyBehind) {
    Fixture f;
    UnifiedWindow* w = f.open();
    // Marked as merged and as a quick name, so the save takes the way that lays names out per
    // garment, where the refusals below arise.
    auto quickName = std::make_unique<PGTextBase>();
    quickName->setFromNameMerge(1);
    quickName->setFromQuickName(1);
    quickName->setStitches({PStitch(0, 1000), PStitch(5, 1000)});
    w->getUnifiedDesign()->addSegment(std::move(quickName));
    w->getUnifiedDesign()->updateStitchDesign();
    // Made after the fixture, so the fixture's own folders do not lie inside it and the count
    // starts at zero. It is also torn down first, which restores the variable while the
    // application still stands.
    DesignfilesOwnTemporaryFolder temporary;
    struct Case {
        const char* what;
        const char* name;
        int format;
    } cases[] = {
        {"names in a machine file format that cannot sew them", "names.dst", 33},
        {"names in a tape file of the wrong format", "names.tbf", 20},
        {"a machine file kind without a writer", "names.tbf", 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string old = "the file saved before";
        // Written anew for each case, since two cases use the same name. The stream is a temporary
        // that closes at the end of the statement, so the file is complete before the save.
        std::ofstream(f.file(c.name).str(), std::ios::binary) << old;
        int format = c.format;
        EXPECT_EQ(w->saveDesignFile(f.file(c.name), format, 0, 0, nullptr, "", StitchOptions(), 1, 0), -1);
        EXPECT_EQ(readFile(f.file(c.name).str()), old);
        EXPECT_EQ(temporary.files(), 0u);
    }
}

TEST(DesignFiles, ALoadedDesignTakesTheShopsThreadRemapping) {
    Fixture f;
    UnifiedWindow* w = f.open();
    designfilesFill(*w);
    ASSERT_EQ(w->saveOutline(f.file("shop.tvo"), 1, 0, 0, 0), 0);
    // Loads the file before any remapping file exists, to show that the second colourway below
    // comes from the remapping and not from the saved file.
    UnifiedWindow* plain = f.open("plain.tvx");
    ASSERT_EQ(plain->loadFile(f.file("shop.tvo")), 0);
    EXPECT_EQ(plain->getDesign()->getPalette().getNumPalettes(), 1) << "no file, no remapping";
    // Thread 1002 is listed twice and the first line wins, giving 5007. The line for 1001 names no
    // replacement code, so that thread stays as it is.
    std::ofstream(f.app.data.file("ThreadRemapping.txt"))
        << "\"Brindle Rayon 40\" \"1002\" \"Brindle Poly 40\" \"5007\"\n"
        << "\"Brindle Rayon 40\" \"1002\" \"Brindle Poly 40\" \"5008\"\n"
        << "\"Brindle Rayon 40\" \"1001\" \"Brindle Poly 40\"\n";
    UnifiedWindow* mapped = f.open("mapped.tvx");
    ASSERT_EQ(mapped->loadFile(f.file("shop.tvo")), 0);
    ThreadPalette& p = mapped->getDesign()->getPalette();
    EXPECT_EQ(p[0], chart("Brindle Rayon 40", "1001"));
    EXPECT_EQ(p[1], chart("Brindle Poly 40", "5007"));
    EXPECT_EQ(p[2], chart("Brindle Poly 40", "5004"));
    EXPECT_EQ(p.getNumPalettes(), 2) << "the original colourway stays behind";
    // The needle bar gets the palette after the remapping, so the operator sees the shop's threads
    // and not the file's.
    EXPECT_EQ(f.needles.getPalette(), p);
}

}  // namespace
