// The pictures that go with design files: the 3-D thumbnail of an outline
// file, the ".wcn" preview with its caption band, and a selection saved as a
// symbol with its small picture.
#include "core/SafeFile.h"
#include "designwin/DesignThumbnail.h"
#include "kestrow/PPicture.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/StartedApp.h"
#include "testing/platform/Recording.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <set>

using apptest::StartedApp;

namespace {

PStcDesign picturesStitchesOf(std::initializer_list<PStitch> list) {
    PStcDesign d;
    for (const PStitch& s : list) d.add(s);
    return d;
}

// A stitch's thread number is an index into this palette: thread 0 draws red and thread 1 blue.
ThreadPalette twoThreads() {
    ThreadPalette p;
    p.add(ThreadProperty(RGB(200, 0, 0)));
    p.add(ThreadProperty(RGB(0, 0, 200)));
    return p;
}

// The rectangle the last 3-D drawer was built on.
std::string lastDrawerArea() {
    // The log is read through to its end, so a later build replaces an earlier one. With no build
    // logged the answer stays empty, which is what the case without stitches expects.
    std::string area;
    for (const platform::Call& c : platform::callLog())
        if (c.library == "ulmarex" && c.op == "Draw3D::Build") area = c.args.substr(0, c.args.find(" thickness"));
    return area;
}

TEST(Thumbnail, TheStitchesFitTheSquareByTheirLongerSide) {
    struct Case {
        const char* what;
        PStcDesign stitches;
        // At 400 / 179 units a pixel, the 200 pixels of the picture span 446.93 units. Half of
        // that, 223.46, on either side of the centre (200, 50) gives left -23.46 and top -173.46.
        // Stitches at one point have no extent to divide by and get one unit a pixel: 7 - 100 and
        // 7 + 100.
        const char* area;  // left, top, right, bottom of the drawer
        int answer, stitchCount, changes;
    } cases[] = {
        // 400 x 100 around (200, 50): scale 400 / 179 on both axes.
        {"a design 400 wide and 100 high",
         picturesStitchesOf(
             {PStitch(0, 0), PStitch(400, 100), PStitch(400, 100, PSF_ColorChange, 1), PStitch(0, 100, PSF_Normal, 1)}),
         "-23.463687,-173.463687,423.463687,273.463687", 1, 4, 1},
        {"every stitch at one point", picturesStitchesOf({PStitch(7, 7), PStitch(7, 7)}),
         "-93.000000,-93.000000,107.000000,107.000000", 1, 2, 0},
        {"no stitches", PStcDesign(), "", 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The log outlives a turn of the loop. Without clearing it, the case without stitches
        // would find the area of the case before.
        platform::callLog().clear();
        imaging::Image picture;
        // A width no thumbnail has: it must still be 3 after an answer of 0, which shows the
        // picture was left alone. The counts start at -1 for the opposite reason, as they must be
        // set to 0 even then.
        picture.width = 3;
        int changes = -1, count = -1;
        EXPECT_EQ(renderStitchThumbnail(c.stitches, twoThreads(), StitchOptions(), picture, changes, count), c.answer)
            << c.what;
        EXPECT_EQ(lastDrawerArea(), c.area) << c.what;
        EXPECT_EQ(count, c.stitchCount) << c.what;
        EXPECT_EQ(changes, c.changes) << c.what;
        EXPECT_EQ(picture.width, c.answer ? 200 : 3) << c.what;
    }
    // The lines are in the threads' colours on white.
    imaging::Image picture;
    int changes = 0, count = 0;
    renderStitchThumbnail(cases[0].stitches, twoThreads(), StitchOptions(), picture, changes, count);
    std::set<uint32_t> colours(picture.pixels.begin(), picture.pixels.end());
    // Pixels hold red in the high byte while a COLORREF holds it in the low one, so RGB(200, 0, 0)
    // is looked for as 0xC80000. Comparing the whole set also rules out blended shades along the
    // edges of the lines.
    EXPECT_EQ(colours, (std::set<uint32_t>{0xFFFFFF, 0xC80000, 0x0000C8}));
}

TEST(Thumbnail, ThePreviewBesideAStitchFileCarriesItsNameInABand) {
    TempDir dir;
    PStcDesign stitches = picturesStitchesOf({PStitch(0, 0), PStitch(300, 200), PStitch(0, 200)});
    PString path(dir.file("rose.dst"));
    // The last two arguments are force and caption. The answer is 0 when the preview was written
    // and 1 when an existing one was kept.
    ASSERT_EQ(writeDesignThumbnail(path, stitches, twoThreads(), 1, 1), 0);
    imaging::Image image;
    ASSERT_TRUE(imaging::loadPcxFile(dir.file("rose.wcn"), image));
    EXPECT_EQ(image.width, 200);
    EXPECT_EQ(image.height, 200);
    // Counts the pixels that are not white in the rows from top up to, but not including, bottom.
    auto inked = [&](int top, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < 200; ++x) n += image.pixels[size_t(y) * 200 + size_t(x)] != 0xFFFFFF;
        return n;
    };
    EXPECT_GT(inked(0, 160), 0) << "the stitches";
    EXPECT_GT(inked(165, 200), 0) << "the name in the band";
    std::set<uint32_t> colours(image.pixels.begin(), image.pixels.end());
    // An 8-bit palette has room for 256 colours.
    EXPECT_LE(colours.size(), 256u);
    // Without force an existing preview stays; without a caption the
    // stitches take the whole picture.
    EXPECT_EQ(writeDesignThumbnail(path, PStcDesign(), twoThreads(), 0, 1), 1);
    // Force is needed here because the first write left a rose.wcn in place.
    ASSERT_EQ(writeDesignThumbnail(path, stitches, twoThreads(), 1, 0), 0);
    ASSERT_TRUE(imaging::loadPcxFile(dir.file("rose.wcn"), image));
    EXPECT_GT(inked(150, 160), 0) << "the stitches reach further down without the band";
}

TEST(Thumbnail, TheColourReductionKeepsAtMostTheColoursAsked) {
    imaging::Image image;
    image.width = 64;
    image.height = 64;
    // Gives 4096 different colours. Only i = 4094 and 4095 pass 0xFFFFFF, and they wrap to 4090
    // and 8189, which no other pixel has.
    for (int i = 0; i < 64 * 64; ++i) image.pixels.push_back(static_cast<uint32_t>(i * 4099) & 0xFFFFFF);
    imaging::Image few = image;
    // The first 16 pixels as a 4 x 4 picture: already under the limit, so the reduction has to
    // answer their own number, 16. The size fields must be changed along with the pixels to match
    // them.
    few.pixels.resize(16);
    few.width = 4;
    few.height = 4;
    EXPECT_EQ(imaging::octreeReduce(few, 256), 16);
    EXPECT_LE(imaging::octreeReduce(image, 256), 256);
    // The picture is reduced in place, so the colours left in it are counted apart from the number
    // answered.
    std::set<uint32_t> colours(image.pixels.begin(), image.pixels.end());
    EXPECT_LE(colours.size(), 256u);
}

struct PicturesApp : StartedApp {};

TEST(Symbol, TheSelectionIsSavedWithItsPictureAndAFailedSaveMakesNoPicture) {
    PicturesApp app;
    TempDir dir;
    auto* w = app.openWindow<UnifiedWindow>(PString("Design.tvx"));
    UnifiedDesign& d = *w->getUnifiedDesign();
    d.addSegment(std::make_unique<PStitchSeg>(std::vector<PStitch>{PStitch(0, 0), PStitch(10, 40)}));
    d.addSegment(std::make_unique<PStitchSeg>(std::vector<PStitch>{PStitch(50, 50), PStitch(60, 60)}));
    // Holds the first segment alone. The second stays in the design, and the saved symbol must
    // have one segment, not two.
    PSelection selection(d.segment(0));
    SymbolRequest request;
    request.basePath = PString(dir.file("heart"));
    request.selection = &selection;
    request.baseLine[1] = DPoint(40, 0);
    // A request with neither path nor selection is refused with 0.
    EXPECT_EQ(w->writeSymbolFiles(SymbolRequest{}), 0);
    ASSERT_EQ(w->writeSymbolFiles(request), 1);
    UnifiedDesign symbol;
    DozHeader h;
    // Success is 0 for load but 1 for writeSymbolFiles.
    ASSERT_EQ(symbol.load(PString(dir.file("heart.sym")), h), 0);
    EXPECT_EQ(symbol.numSegs(), 1);
    DPoint a, b;
    symbol.getBaseLine(a, b);
    EXPECT_EQ(b.x, 40);
    imaging::Image picture;
    ASSERT_TRUE(imaging::loadPcxFile(dir.file("heart.pcx"), picture));
    EXPECT_EQ(picture.width, 25);
    // A tall symbol is centred across: background on both sides.
    uint32_t background = picture.pixels[0];
    // Index 12 * 25 is the start of the middle row and + 24 its last pixel. The segment is 10 wide
    // and 40 high, so the height sets the scale and both ends of that row stay bare.
    EXPECT_EQ(picture.pixels[12 * 25 + 0], background);
    EXPECT_EQ(picture.pixels[12 * 25 + 24], background);
    std::set<uint32_t> colours(picture.pixels.begin(), picture.pixels.end());
    // The background and one line colour.
    EXPECT_EQ(colours.size(), 2u);

    // An empty selection: a symbol of an empty design and an all-background picture.
    PSelection none;
    request.basePath = PString(dir.file("empty"));
    request.selection = &none;
    ASSERT_EQ(w->writeSymbolFiles(request), 1);
    ASSERT_TRUE(imaging::loadPcxFile(dir.file("empty.pcx"), picture));
    EXPECT_EQ(std::set<uint32_t>(picture.pixels.begin(), picture.pixels.end()).size(), 1u);

    // A symbol that cannot be written answers 0 and leaves no picture.
    request.basePath = PString(dir.file("lost"));
    request.selection = &selection;
    // Holds for the next write, so it is set right before the call. Were the picture made
    // regardless of the symbol's failure, lost.pcx would exist afterwards.
    platform::files::failNextWriteAt(platform::files::WriteStep::Rename);
    EXPECT_EQ(w->writeSymbolFiles(request), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.file("lost.sym")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("lost.pcx")));
}

}  // namespace
