// The outline clipboard and its commands: a record in design order that
// copies back byte for byte after a paste, a fill pattern shared by two
// segments written once, records not whole or not of this layout pasting
// nothing (segments, patterns, palette and colour count as they were),
// pastes in front of the selection or last, metafile artwork placed in the
// view, and copies that never enter the undo list.
#include "app/editcmds/tests/EditFixture.h"
#include "brevin/tests/EmfWriter.h"
#include "editcmds/ClipboardCmds.h"
#include "editcmds/EditWindow.h"
#include "fosmere/DesignRecords.h"
#include "fosmere/PathSegGlobals.h"
#include "hestor/MemoryStream.h"
#include "imaging/Image.h"
#include "ivrane/ivrane.h"
#include "kestrow/PClipboard.h"
#include "rastock/rastock.h"
#include "shell/Registrations.h"
#include <cstring>
#include <gtest/gtest.h>

using edittest::EditFixture;

namespace {

// Three stitch segments s0 to s2, then two fill outlines p3 and p4 that
// both use the pattern "Pat A"; the palette has two threads.
struct ClipEdit : EditFixture {
    std::vector<std::unique_ptr<PSetting>> settings;
    ClipEdit() : EditFixture(3) {
        registerStitchTypes();
        registerArtworkStitchType();
        gFillManager.add(new PFillPattern("Pat A", 2.5));
        gFillManager.add(new PFillPattern("Pat B", 3.0));
        for (int i = 3; i < 5; ++i) design().addSegment(fillOutline(i));
        design().getPalette().add(ThreadProperty{0x0000FF, "red", "1"});
        design().getPalette().add(ThreadProperty{0x00FF00, "green", "2"});
        editcmds::regenerateSelection(w, nullptr);
        // New segments go last, as in a window whose design grew through it.
        w->setInsertIndex(design().numSegs());
    }
    std::unique_ptr<PathSeg> fillOutline(int i) {
        std::vector<SimplePathVertexTriple> t{SimplePathVertexTriple(DPoint(0, 0)),
                                              SimplePathVertexTriple(DPoint(40.0 * i, 0)),
                                              SimplePathVertexTriple(DPoint(40.0 * i, 30))};
        auto path = std::make_unique<PathSeg>();
        path->addSimplePath(design().adoptSimplePath(std::make_unique<SimplePath>(t, 1)));
        StitchClientBase* client = design().adoptStitchClient(std::unique_ptr<StitchClientBase>(
            PathSegGlobals::createStitchClient(StitchClientType(1), *path->getStitchClientPath())));
        settings.push_back(std::make_unique<PSetting>(&gFillPattern, PString("Pat A")));
        PList<PSetting*> list;
        list.add(settings.back().get());
        client->setSettingList(list);
        path->addStitchClient(client);
        path->setName(("p" + std::to_string(i)).c_str());
        return path;
    }
    UINT format() { return PClipboard::getClipboard()->registerFormat(kOutlineClipboardFormatName); }
    std::string record() { return PClipboard::contents(format()); }
    void putRecord(const std::string& bytes, UINT f = 0) {
        PClipboard* c = PClipboard::getClipboard();
        c->open(nullptr);
        c->empty();
        c->setData(f ? f : format(), bytes.data(), bytes.size());
        c->close();
    }
};

TEST(OutlineClipboard, CopiedPastedAndCopiedAgainTheRecordIsTheSame) {
    ClipEdit f;
    f.select({4, 1, 3});
    POtlClipboardEdit edit(f.w);
    ASSERT_EQ(edit.copy(), 1);
    const std::string first = f.record();
    // The shared pattern is written once.
    MemoryStream in(first.data(), first.size());
    int32_t magic = 0, patterns = 0;
    ThreadPalette palette;
    ASSERT_EQ(in.readLong(magic), 0);
    EXPECT_EQ(magic, POtlClipboardEdit::kMagic);
    ASSERT_EQ(vorReadTVO92ThreadPalette(in, palette), 0);
    EXPECT_EQ(palette, f.design().getPalette());
    ASSERT_EQ(in.readLong(patterns), 0);
    EXPECT_EQ(patterns, 1);

    // Pasted into an empty design, in design order; copied again the same.
    auto* other = f.app.openWindow<UnifiedWindow>(PString("Other"));
    other->getUnifiedDesign()->setPalette(ThreadPalette());
    POtlClipboardEdit into(other);
    ASSERT_EQ(into.paste(), 1);
    UnifiedDesign& d = *other->getUnifiedDesign();
    ASSERT_EQ(d.numSegs(), 3);
    EXPECT_EQ(d.segment(0)->getName().str() + d.segment(1)->getName().str() + d.segment(2)->getName().str(), "s1p3p4");
    EXPECT_EQ(other->getSelection(0)->getNumSegments(), 3);
    EXPECT_EQ(d.getPalette(), f.design().getPalette());
    ASSERT_EQ(POtlClipboardEdit(other).copy(), 1);
    EXPECT_EQ(f.record(), first);
}

TEST(OutlineClipboard, ARecordNotWholeOrOfAnotherLayoutChangesNothing) {
    ClipEdit f;
    f.select({1, 3});
    ASSERT_EQ(POtlClipboardEdit(f.w).copy(), 1);
    const std::string good = f.record();
    // The target has a shorter palette: a paste would raise the colour count.
    auto* other = f.app.openWindow<UnifiedWindow>(PString("Other"));
    other->getUnifiedDesign()->setPalette(ThreadPalette());
    gSegmentColorData.setSegmentColor(1);
    gFillManager.clear();
    auto bad = [&](const std::string& bytes, const std::string& what) {
        SCOPED_TRACE(what);
        f.putRecord(bytes);
        EXPECT_EQ(POtlClipboardEdit(other).paste(), 0);
        EXPECT_EQ(other->getUnifiedDesign()->numSegs(), 0);
        EXPECT_EQ(other->getUnifiedDesign()->getPalette().length(), 0);
        EXPECT_EQ(gFillManager.length(), 0);
        EXPECT_EQ(gSegmentColorData.getSegmentColor(), 1);
    };
    std::string magic = good;
    magic[0] ^= 1;
    bad(magic, "wrong magic");
    for (size_t cut = 0; cut < good.size(); ++cut) bad(good.substr(0, cut), "cut at " + std::to_string(cut));
    bad(good + "x", "bytes after the segments");
    // A huge pattern count, where the count lies after the palette.
    MemoryStream in(good.data(), good.size());
    int32_t m = 0;
    ThreadPalette p;
    in.readLong(m);
    vorReadTVO92ThreadPalette(in, p);
    for (int32_t n : {0x7FFFFFFF, -1, 2}) {
        std::string huge = good;
        std::memcpy(huge.data() + in.tellg(), &n, 4);
        bad(huge, "pattern count " + std::to_string(n));
    }
    // The whole record pastes.
    f.putRecord(good);
    EXPECT_EQ(POtlClipboardEdit(other).paste(), 1);
    EXPECT_EQ(other->getUnifiedDesign()->numSegs(), 2);
    EXPECT_EQ(gFillManager.length(), 1);
    EXPECT_EQ(gSegmentColorData.getSegmentColor(), f.design().getPalette().length());
}

TEST(OutlineClipboard, PasteGoesBeforeTheLowestSelectedOrLast) {
    ClipEdit f;
    f.select({0});
    ASSERT_EQ(POtlClipboardEdit(f.w).copy(), 1);
    f.select({4, 2});
    ASSERT_EQ(POtlClipboardEdit(f.w).paste(), 1);
    EXPECT_EQ(f.order(), "s0 s1 s0 s2 p3 p4");
    EXPECT_EQ(f.selected(), "s0");
    EXPECT_EQ(f.w->getSelection(0)->getSegment(0), f.seg(2));
    f.w->setSelection(nullptr, 1);
    ASSERT_EQ(POtlClipboardEdit(f.w).paste(), 1);
    EXPECT_EQ(f.order(), "s0 s1 s0 s2 p3 p4 s0");
}

TEST(OutlineClipboardCommands, CopyCutPasteAndTheirUndo) {
    ClipEdit f;
    // Nothing on the clipboard, nothing selected: nothing happens.
    f.run(new PPasteOtlCmd(f.w));
    f.run(new PCopyOtlCmd(f.w));
    EXPECT_EQ(f.order(), "s0 s1 s2 p3 p4");
    EXPECT_FALSE(f.log().moreUndos());

    f.select({1});
    f.run(new PCopyOtlCmd(f.w));
    EXPECT_FALSE(f.log().moreUndos());  // copies never enter the undo list
    f.run(new PPasteOtlCmd(f.w));
    EXPECT_EQ(f.order(), "s0 s1 s1 s2 p3 p4");
    const ThreadPalette palette = f.design().getPalette();
    EXPECT_EQ(f.w->getSelection(0)->getSegment(0), f.seg(1));  // the copy
    f.log().undo();
    EXPECT_EQ(f.order(), "s0 s1 s2 p3 p4");
    EXPECT_EQ(f.design().getPalette(), palette);
    // As before the paste: the copied segment selected.
    ASSERT_NE(f.w->getSelection(0), nullptr);
    EXPECT_EQ(f.w->getSelection(0)->getSegment(0), f.seg(1));

    f.select({3, 1});
    f.run(new PCutOtlCmd(f.w));
    EXPECT_EQ(f.order(), "s0 s2 p4");
    f.log().undo();
    EXPECT_EQ(f.order(), "s0 s1 s2 p3 p4");
    f.log().execute();
    EXPECT_EQ(f.order(), "s0 s2 p4");
    // What was cut pastes back.
    f.w->setSelection(nullptr, 1);
    f.run(new PPasteOtlCmd(f.w));
    EXPECT_EQ(f.order(), "s0 s2 p4 s1 p3");
}

TEST(OutlineClipboard, AMetafilePastesArtworkPlacedInTheView) {
    ClipEdit f;
    // A closed triangle far from the view, and a dot of one vertex.
    f.putRecord(emftest::write({{U_EMR_POLYGON16, {{1000, 1000}, {1100, 1000}, {1100, 1060}}, 0xFF, -1},
                                {U_EMR_POLYLINE16, {{5, 5}}, 0xFF, -1}}),
                PClipboard::kEnhMetafileFormat);
    f.w->setCurrentNeedle(1);  // a palette entry: needle 2, the green thread
    f.run(new PPasteOtlCmd(f.w));
    ASSERT_EQ(f.design().numSegs(), 6);
    auto* art = dynamic_cast<PathSeg*>(f.design().segment(5));
    ASSERT_TRUE(art);
    EXPECT_TRUE(art->isArtworkSeg());
    // Sewn with the current thread, not the unset needle 0.
    EXPECT_EQ(art->getVirtualNeedle(), 2);
    const SimplePath& path = *art->getSimplePaths()[0];
    EXPECT_TRUE(path.isClosedSimplePath());
    std::vector<SimplePathLocationTriple> triples;
    path.getLocationTripleList(triples);
    ASSERT_EQ(triples.size(), 3u);  // without the repeated point
    // Smaller than the view (left, top, right, bottom): centred in it.
    const float* view = f.w->getViewExtent();
    ASSERT_GT(view[2] - view[0], 100);
    ASSERT_GT(view[1] - view[3], 60);
    DPoint lo, hi;
    ASSERT_TRUE(art->getMinMax(lo, hi));
    EXPECT_NEAR((lo.x + hi.x) / 2, (double(view[0]) + view[2]) / 2, 1e-6);
    EXPECT_NEAR((lo.y + hi.y) / 2, (double(view[1]) + view[3]) / 2, 1e-6);
    // Undo removes it and leaves the palette as it is now.
    f.design().getPalette().add(ThreadProperty{0xFF0000, "blue", "3"});
    const ThreadPalette now = f.design().getPalette();
    f.log().undo();
    EXPECT_EQ(f.design().numSegs(), 5);
    EXPECT_EQ(f.design().getPalette(), now);

    // Wider than the view: its lower-left corner on the view's.
    const int wide = static_cast<int>(view[2] - view[0]) + 100;
    ASSERT_LT(wide, 32767);
    f.putRecord(emftest::write({{U_EMR_POLYGON16, {{0, 0}, {wide, 0}, {wide, 10}}, 0xFF, 0xFF}}),
                PClipboard::kEnhMetafileFormat);
    f.run(new PPasteOtlCmd(f.w));
    ASSERT_EQ(f.design().numSegs(), 6);
    ASSERT_TRUE(f.design().segment(5)->getMinMax(lo, hi));
    EXPECT_NEAR(lo.x, view[0], 1e-6);
    EXPECT_NEAR(lo.y, view[3], 1e-6);
}

TEST(OutlineClipboard, AnSvgAnotherProgramCopiedPastesItsShapesUprightInMillimetres) {
    ClipEdit f;
    const UINT svg = PClipboard::getClipboard()->registerFormat("image/svg+xml");
    // A filled bar at the top of the drawing, an open curve below it, and a
    // picture, which carries no outline.
    f.putRecord(R"(<?xml version="1.0"?>
<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="30mm" height="20mm" viewBox="0 0 30 20">
  <path d="M 0 0 L 20 0 L 20 5 L 0 5 Z" fill="#ff0000" stroke="none"/>
  <path d="M 0 15 C 5 10 15 10 20 15" fill="none" stroke="#0000ff"/>
  <image x="0" y="0" width="4" height="4" xlink:href="data:image/png;base64,AAAA"/>
</svg>)",
                svg);
    f.run(new PPasteOtlCmd(f.w));
    ASSERT_EQ(f.design().numSegs(), 7);
    auto* bar = dynamic_cast<PathSeg*>(f.design().segment(5));
    auto* curve = dynamic_cast<PathSeg*>(f.design().segment(6));
    ASSERT_TRUE(bar && curve);
    EXPECT_TRUE(bar->isArtworkSeg());
    std::vector<SimplePathLocationTriple> b, c;
    bar->getSimplePaths()[0]->getLocationTripleList(b);
    curve->getSimplePaths()[0]->getLocationTripleList(c);
    EXPECT_TRUE(bar->getSimplePaths()[0]->isClosedSimplePath());
    EXPECT_FALSE(curve->getSimplePaths()[0]->isClosedSimplePath());
    ASSERT_EQ(b.size(), 4u) << "the closing node is not repeated";
    ASSERT_EQ(c.size(), 2u);
    // Ten design units a millimetre; the bar stays above the curve.
    EXPECT_NEAR(b[1].vertex.x - b[0].vertex.x, 200, 1e-6);
    EXPECT_NEAR(b[0].vertex.y - b[2].vertex.y, 50, 1e-6);
    EXPECT_NEAR(b[0].vertex.y - c[0].vertex.y, 150, 1e-6);
    EXPECT_NEAR(c[1].vertex.x - c[0].vertex.x, 200, 1e-6);
    // The curve keeps its handles: out of its start, into its end.
    EXPECT_NEAR(c[0].out.x - c[0].vertex.x, 50, 1e-6);
    EXPECT_NEAR(c[0].out.y - c[0].vertex.y, 50, 1e-6);
    EXPECT_NEAR(c[1].in.x - c[1].vertex.x, -50, 1e-6);
    f.log().undo();
    EXPECT_EQ(f.design().numSegs(), 5);

    // What is no drawing pastes nothing and changes nothing.
    for (const char* text : {"<svg xmlns=\"http://www.w3.org/2000/svg\"><path d=\"M 0 0 L 5 5\"",
                             "<svg xmlns=\"http://www.w3.org/2000/svg\"/>", "not a drawing"}) {
        f.putRecord(text, svg);
        f.run(new PPasteOtlCmd(f.w));
        EXPECT_EQ(f.design().numSegs(), 5) << text;
    }
}

}  // namespace

namespace {
// The copy also holds a PNG of the outline as drawn and an SVG of it in
// millimetres (the unit factor counted), y downwards from the top.
TEST(OutlineClipboard, ACopyAlsoHoldsAPictureAndAnSvgInMillimetres) {
    struct Case {
        double unitFactor;
        const char* size;
        const char* path;
        int pixelsWide, pixelsHigh;
    } cases[] = {
        {1.0, "width=\"12.000mm\" height=\"3.000mm\"", "d=\"M 0.000 3.000 L 12.000 3.000 L 12.000 0.000 Z\"", 57, 21},
        {2.0, "width=\"6.000mm\" height=\"1.500mm\"", "d=\"M 0.000 1.500 L 6.000 1.500 L 6.000 0.000 Z\"", 33, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unitFactor);
        ClipEdit f;
        f.design().setUnitFactor(c.unitFactor);
        f.select({3});
        ASSERT_EQ(POtlClipboardEdit(f.w).copy(), 1);
        const std::string svg = PClipboard::contents(PClipboard::getClipboard()->registerFormat("image/svg+xml"));
        EXPECT_NE(svg.find(c.size), std::string::npos) << svg;
        EXPECT_NE(svg.find(c.path), std::string::npos) << svg;
        EXPECT_EQ(svg.find("<path", svg.find("<path") + 1), std::string::npos) << "one outline, one path";
        const std::string png = PClipboard::contents(PClipboard::getClipboard()->registerFormat("image/png"));
        imaging::Image picture;
        ASSERT_TRUE(imaging::decodeImage(reinterpret_cast<const uint8_t*>(png.data()), png.size(), picture));
        EXPECT_EQ(picture.width, c.pixelsWide);
        EXPECT_EQ(picture.height, c.pixelsHigh);
        int drawn = 0;
        for (uint32_t p : picture.pixels) drawn += (p & 0xFFFFFF) != 0xFFFFFF;
        EXPECT_GT(drawn, c.pixelsWide) << "the outline is drawn";
    }
}

// Nothing selected: nothing copied, no picture.
TEST(OutlineClipboard, NothingSelectedCopiesNoPicture) {
    ClipEdit f;
    f.select({});
    EXPECT_EQ(POtlClipboardEdit(f.w).copy(), 0);
    EXPECT_EQ(PClipboard::contents(PClipboard::getClipboard()->registerFormat("image/png")), "");
}
}  // namespace
