// The stitch layer's clipboard and the availability tests the menus ask:
// records of the selected stitches in index order, the optional text
// listing, a second running program that finds no stitches to paste, and a
// block of stitch records that is not whole pasting nothing.
#include "designwin/PStcClipboardEdit.h"
#include "designwin/PchWin.h"
#include "designwin/VorStcDesign.h"
#include "hestor/PProfile.h"
#include "kestrow/PClipboard.h"
#include "kestrow/PStringResManager.h"
#include "shell/Strings.h"
#include "testing/corvane/FakeToolApp.h"
#include "testing/platform/TempDir.h"
#include "win32/clipboard.h"
#include <fstream>
#include <gtest/gtest.h>

namespace {

class ClipStitchLayer : public PchWin {
public:
    ClipStitchLayer() : PchWin(nullptr, "Stitches") {}
    const PStcDesign& getStcDesign() const override { return stitches; }
    PStcDesign& getStcDesign() override { return stitches; }
    PSubject& getStcSubject() override { return stitches; }
    int getStitchMode() override { return 1; }
    double getUnitFactor() override { return 1.0; }
    PString getFileName() override { return "Stitches"; }
    PString getDocumentName() override { return "Stitches"; }
    int getWindowType() override { return 2; }
    IStitchWin* getStitchWin() override { return this; }
    IOutlineWin* getOutlineWin() override { return nullptr; }
    UnifiedDesign* getUnifiedDesign() override { return nullptr; }
    PDesign* getDesign() override { return nullptr; }
    PathUserConsole* getPathUserConsole() override { return nullptr; }
    PathUserViewSet* getPathViewSet() override { return nullptr; }
    int askAngle(double&) override { return 0; }
    void resetPickState() override {}
    void update(PSubject*, const PUpdateMessage&) override {}
    PString getObserverName() override { return "ClipStitchLayer"; }

    VorStcDesign stitches;
};

// An application whose configuration profile holds "ClipStitchText" (none
// for absent), over stitches: a normal one at 4 (120, -35, colour 2), a
// trim at 5, a stitch with flags 12 at 6.
struct ClipFixture {
    FakeToolApp app;
    TempDir dir;
    PProfile config;
    ClipStitchLayer win;

    explicit ClipFixture(const char* clipStitchText) : config(PString(dir.file("Config.ini").c_str())) {
        getStringResManager()->setStringSource(shellstrings::getProgramString);
        std::ofstream f(dir.file("Config.ini"));
        if (clipStitchText) f << "[Clipboard]\nClipStitchText=" << clipStitchText << "\n";
        f.close();
        app.setConfigProfile(&config);
        for (int i = 0; i < 4; ++i) win.stitches.add(PStitch(static_cast<int16_t>(i), 0));
        win.stitches.add(PStitch(120, -35, PSF_Normal, 2));
        win.stitches.add(PStitch(130, -35, PSF_Trim, 2));
        win.stitches.add(PStitch(140, -35, 12, 3));
    }
    void select(std::initializer_list<int> indices) {
        PIndexSelection s;
        for (int i : indices) s.add(i);
        win.selectStitchIndices(&s);
    }
    UINT format() { return PClipboard::getClipboard()->registerFormat(kStitchClipboardFormatName); }
};

TEST(StitchClipboard, RecordsAndTheTextListing) {
    ClipFixture f("1");
    f.select({5, 4});
    PStcClipboardEdit edit(&f.win);
    ASSERT_EQ(edit.copy(), 1);
    EXPECT_EQ(PClipboard::contents(f.format()).size(), 200u);
    const std::string header = "     Index  X-value   Y-value       Type         Color\n\r";
    EXPECT_EQ(PClipboard::contents(PClipboard::kTextFormat),
              header + "         4       120       -35         Normal         2\n\r" +
                  "         5       130       -35           Trim         2\n\r" + std::string(1, '\0'));
    // Read back: the stitches in index order, position, flags and colour.
    std::vector<PStitch> got = edit.getClipboardStitches();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], PStitch(120, -35, PSF_Normal, 2));
    EXPECT_EQ(got[1], PStitch(130, -35, PSF_Trim, 2));
    // The edit cuts and pastes nothing itself.
    EXPECT_EQ(edit.cut() + edit.paste() + edit.undoCut() + edit.undoPaste(), 0);

    // Flags with no name of their own read "Normal".
    f.select({6});
    ASSERT_EQ(PStcClipboardEdit(&f.win).copy(), 1);
    EXPECT_EQ(PClipboard::contents(PClipboard::kTextFormat),
              header + "         6       140       -35         Normal         3\n\r" + std::string(1, '\0'));
}

// A drop sequin copied and pasted sews the same sequin: its shape, size,
// needle, proportional flag, angle and second form cross with it; the marks
// and display colour of its place in the design do not.
TEST(StitchClipboard, APastedDropSequinKeepsItsSequinValues) {
    ClipFixture f("0");
    PStitch sequin(150, -40, PSF_DropSequin, 1);
    sequin.setSequin(2, 30, 40, 5);
    sequin.setSequinNeedle(3);
    sequin.setSequinIsProportionalResize(1);
    sequin.setSequinAngle(270);
    sequin.variant = 1;
    sequin.marks = PSM_HandEdited;
    f.win.stitches.add(sequin);
    f.select({7, 4});
    ASSERT_EQ(PStcClipboardEdit(&f.win).copy(), 1);
    const std::vector<PStitch> got = PStcClipboardEdit(&f.win).getClipboardStitches();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], PStitch(120, -35, PSF_Normal, 2));
    const PStitch& s = got[1];
    EXPECT_EQ(s.getFlags(), PSF_DropSequin);
    EXPECT_EQ(s.getSequinIsProportionalResize(), 1);
    EXPECT_EQ(s.getSequinAngle(), 270);
    EXPECT_EQ(s.getSequinShape(), 2);
    EXPECT_EQ(s.getSequinXRadius(), 30);
    EXPECT_EQ(s.getSequinYRadius(), 40);
    EXPECT_EQ(s.getSequinHoleRadius(), 5);
    EXPECT_EQ(s.getSequinNeedle(), 3);
    EXPECT_EQ(s.variant, 1);
    EXPECT_EQ(s.marks, 0);
}

TEST(StitchClipboard, WithoutTheSwitchTheRecordsAlone) {
    for (const char* value : {"0", "2147483647", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(value ? value : "absent");
        ClipFixture f(value);
        f.select({4});
        ASSERT_EQ(PStcClipboardEdit(&f.win).copy(), 1);
        EXPECT_TRUE(PClipboard::getClipboard()->isFormatAvailable(f.format()));
        EXPECT_FALSE(PClipboard::getClipboard()->isFormatAvailable(PClipboard::kTextFormat));
    }
}

TEST(StitchClipboard, NothingSelectedOrTheClipboardBusyCopiesNothing) {
    ClipFixture f("1");
    EXPECT_EQ(PStcClipboardEdit(&f.win).copy(), 0);
    f.select({4});
    PClipboard::failNextOpen();
    EXPECT_EQ(PStcClipboardEdit(&f.win).copy(), 0);
    PClipboard::failNextEmpty();
    EXPECT_EQ(PStcClipboardEdit(&f.win).copy(), 0);
    EXPECT_FALSE(PClipboard::getClipboard()->isFormatAvailable(f.format()));
    // A busy clipboard gives no stitches to paste.
    ASSERT_EQ(PStcClipboardEdit(&f.win).copy(), 1);
    PClipboard::failNextOpen();
    EXPECT_TRUE(PStcClipboardEdit(&f.win).getClipboardStitches().empty());
}

TEST(StitchClipboard, ASecondProgramPastesNone) {
    ClipFixture f("0");
    f.select({4, 5});
    ASSERT_EQ(PStcClipboardEdit(&f.win).copy(), 1);
    platform::clipboard::setClient(1);
    EXPECT_TRUE(PStcClipboardEdit(&f.win).getClipboardStitches().empty());
    EXPECT_EQ(isStitchClipboardAvailable(), 1);  // the block is there all the same
    platform::clipboard::setClient(0);
    EXPECT_EQ(PStcClipboardEdit(&f.win).getClipboardStitches().size(), 2u);
}

// Another program's block under the format: short, not whole records, of
// another layout or beyond the count, it pastes nothing or no more than it
// holds.
TEST(StitchClipboard, BlocksNotOfThisProgramPasteNothing) {
    ClipFixture f("0");
    f.select({3, 4, 5});
    ASSERT_EQ(PStcClipboardEdit(&f.win).copy(), 1);  // this program remembers three
    const std::string three = PClipboard::contents(f.format());
    auto put = [&](const std::string& block) {
        PClipboard* c = PClipboard::getClipboard();
        c->open(nullptr);
        c->empty();
        c->setData(f.format(), block.data(), block.size());
        c->close();
        return PStcClipboardEdit(&f.win).getClipboardStitches().size();
    };
    EXPECT_EQ(put(three.substr(0, 200)), 2u);  // fewer records: those it holds
    EXPECT_EQ(put(three.substr(0, 250)), 0u);  // not whole records
    EXPECT_EQ(put(three + three), 3u);         // more: the count it copied
    std::string badFlags = three;
    badFlags[100 + 4] = static_cast<char>(200);
    EXPECT_EQ(put(badFlags), 0u);
    std::string unordered = three.substr(100, 100) + three.substr(0, 100);
    EXPECT_EQ(put(unordered), 0u);
}

TEST(ClipboardAvailability, OutlinesStitchesAndMetafiles) {
    FakeToolApp app;
    auto put = [](std::initializer_list<UINT> formats) {
        PClipboard* c = PClipboard::getClipboard();
        c->open(nullptr);
        c->empty();
        for (UINT f : formats) c->setData(f, "x", 1);
        c->close();
    };
    PClipboard* c = PClipboard::getClipboard();
    const UINT outlines = c->registerFormat(kOutlineClipboardFormatName);
    const UINT stitches = c->registerFormat(kStitchClipboardFormatName);
    EXPECT_NE(outlines, stitches);
    EXPECT_EQ(isOutlineClipboardAvailable() + isStitchClipboardAvailable(), 0);
    // Another instance's outlines, before this one ever registered a format.
    platform::clipboard::setClient(1);
    put({outlines});
    platform::clipboard::setClient(0);
    EXPECT_EQ(isOutlineClipboardAvailable(), 1);
    EXPECT_EQ(isStitchClipboardAvailable(), 0);
    put({stitches});
    EXPECT_EQ(isOutlineClipboardAvailable(), 0);
    EXPECT_EQ(isStitchClipboardAvailable(), 1);
    put({PClipboard::kEnhMetafileFormat});
    EXPECT_EQ(isOutlineClipboardAvailable(), 1);
    EXPECT_EQ(isStitchClipboardAvailable(), 0);
}

}  // namespace
