// The bundled sample designs are what the stitch-file writers and the design
// file writer make of the sample designs below; BRIND_WRITE_SAMPLES=1 writes
// them again.
#include "firrow/PDiskFileFormat.h"
#include "firrow/StitchFile.h"
#include "fosmere/FontFile.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PBackdrop.h"
#include "fosmere/PDesign.h"
#include "fosmere/PathSegGlobals.h"
#include "imaging/Image.h"
#include "rastock/generate.h"
#include "rastock/rastock.h"
#include "shell/Registrations.h"
#include "testing/platform/TempDir.h"
#include "testing/platform/TestPaths.h"
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <variant>

namespace {

// A ring of satin around a five-pointed star, in two threads (0.1 mm units).
PStitchFileData sampleDesign() {
    PStitchFileData d;
    d.label = "Sample ring";
    const double pi = std::acos(-1.0);
    auto put = [&](double x, double y, uint8_t flags = PSF_Normal) {
        d.stitches.emplace_back(static_cast<int16_t>(std::lround(x)), static_cast<int16_t>(std::lround(y)), flags);
    };
    put(300, 0, PSF_Jump);
    for (int i = 0; i <= 360; ++i) {
        double a = 2 * pi * i / 360;
        double r = i % 2 ? 260 : 300;
        put(r * std::cos(a), r * std::sin(a));
    }
    put(0, 200, PSF_ColorChange);
    for (int p = 0; p <= 10; ++p) {
        double a = pi / 2 + pi * p / 5;
        double r = p % 2 ? 80 : 200;
        double nextA = pi / 2 + pi * (p + 1) / 5, nextR = (p + 1) % 2 ? 80 : 200;
        if (p == 10) break;
        for (int k = 0; k < 8; ++k) {
            double t = k / 8.0;
            put((1 - t) * r * std::cos(a) + t * nextR * std::cos(nextA),
                (1 - t) * r * std::sin(a) + t * nextR * std::sin(nextA));
        }
    }
    put(0, 200);
    return d;
}

std::vector<uint8_t> readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Samples, TheBundledDesignsAreTheWritersOutput) {
    const PStitchFileData design = sampleDesign();
    const std::string folder = std::string(BRIND_SAMPLES_DIR) + "/designs/";
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } files[] = {{"ring.dst", PStitchFile::writeDST(design)}, {"ring.exp", PStitchFile::writeEXP(design)}};
    for (const auto& f : files) {
        if (const char* w = std::getenv("BRIND_WRITE_SAMPLES"); w && std::string(w) == "1")
            std::ofstream(folder + f.name, std::ios::binary)
                .write(reinterpret_cast<const char*>(f.bytes.data()), static_cast<std::streamsize>(f.bytes.size()));
        EXPECT_EQ(readAll(folder + f.name), f.bytes) << f.name;
    }
}

// Three outlines in three threads, one of each stitch kind a design most
// often holds (design units): a run along the top, a satin column across the
// middle and a filled square below. Each carries the settings its stitch
// type starts with, sewn with its own needle, and is stitched, so that the
// sample shows the stitches, the settings pages and the ribbon at once.
std::unique_ptr<UnifiedDesign> shapesDesign() {
    registerStitchTypes();
    auto d = std::make_unique<UnifiedDesign>();
    ThreadPalette palette;
    for (COLORREF c : {RGB(20, 40, 160), RGB(200, 30, 40), RGB(30, 150, 60)}) palette.add(ThreadProperty(c));
    d->setPalette(palette);
    struct Shape {
        const char* name;
        int clientType;
        std::vector<DPoint> points;
        int closed;
    } shapes[] = {
        {"Run", 8, {DPoint(-300, 300), DPoint(-100, 340), DPoint(100, 300), DPoint(300, 340)}, 0},
        {"Satin column", 2, {DPoint(-300, 150), DPoint(0, 200), DPoint(300, 150)}, 0},
        {"Fill", 1, {DPoint(-200, -100), DPoint(200, -100), DPoint(200, -300), DPoint(-200, -300)}, 1},
    };
    int needle = 1;
    for (const Shape& shape : shapes) {
        std::vector<SimplePathVertexTriple> triples;
        for (const DPoint& p : shape.points) triples.emplace_back(p);
        auto path = std::make_unique<PathSeg>();
        path->addSimplePath(d->adoptSimplePath(std::make_unique<SimplePath>(triples, shape.closed)));
        StitchClientBase* client = d->adoptStitchClient(std::unique_ptr<StitchClientBase>(
            PathSegGlobals::createStitchClient(StitchClientType(shape.clientType), *path->getStitchClientPath())));
        if (!client) return nullptr;
        path->addStitchClient(client);
        path->setName(shape.name);
        ThreadSetting thread(&gSegmentColor, ThreadIdentifier{needle});
        PList<PSetting*> own;
        own.add(&thread);
        path->setAllSettings(own);
        path->setVirtualNeedle(needle++);
        path->setOutOfDate(1);
        d->addSegment(std::move(path));
    }
    if (generateDesignStitches(*d) != 3) return nullptr;
    return d;
}

TEST(Samples, TheBundledOutlineDesignIsTheDesignWritersOutput) {
    std::unique_ptr<UnifiedDesign> design = shapesDesign();
    ASSERT_NE(design, nullptr);
    TempDir dir;
    const std::string written = dir.file("shapes.tvx");
    ASSERT_EQ(design->save(PString(written), PDFF_TVX), 0);
    const std::string sample = std::string(BRIND_SAMPLES_DIR) + "/designs/shapes.tvx";
    if (const char* w = std::getenv("BRIND_WRITE_SAMPLES"); w && std::string(w) == "1")
        std::ofstream(sample, std::ios::binary)
            .write(reinterpret_cast<const char*>(readAll(written).data()),
                   static_cast<std::streamsize>(readAll(written).size()));
    EXPECT_EQ(readAll(sample), readAll(written));
    // It opens as what it was made of: a run, a satin column and a fill.
    UnifiedDesign back;
    OutlineInfo info;
    ASSERT_EQ(back.loadDesignFile(PString(sample), info), 0);
    ASSERT_EQ(back.numSegs(), 3);
    // Each is stitched in its needle's thread and keeps its own settings:
    // its thread, and those its stitch type's pages show.
    const struct {
        int kind;
        const PLabel* own;
    } kinds[] = {{8, &gStitchLength}, {2, &gSteilWidth}, {1, &gFillDensity}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto* path = dynamic_cast<PathSeg*>(back.segment(i));
        ASSERT_NE(path, nullptr);
        EXPECT_EQ(path->getStitchClientType(), kinds[i].kind);
        EXPECT_EQ(path->getVirtualNeedle(), i + 1);
        ASSERT_GT(path->getNumStitches(), 10);
        for (const PStitch& st : path->getStitches()) ASSERT_EQ(st.getColor(), i);
        ASSERT_FALSE(path->getStitchClients().isEmpty());
        const StitchClientBase& client = *path->getStitchClients()[0];
        EXPECT_NE(client.getSetting(*kinds[i].own), nullptr);
        EXPECT_NE(client.getSetting(gStartCmd), nullptr);
        const PSetting* thread = client.getSetting(gSegmentColor);
        ASSERT_NE(thread, nullptr);
        EXPECT_EQ(thread->getThreadIdentifier().needle, i + 1);
    }
    EXPECT_GT(back.getStcDesign().getStcNumber(), 30) << "the design's stitch list holds them";
    EXPECT_EQ(back.getPalette().length(), 3);
}

// The outlines a person edits point by point, in six threads (design
// units): a satin path, a complex fill, a wave fill of two waves, a fur
// stitch, an artwork outline and a manual segment, whose path is its needle
// points.
std::unique_ptr<UnifiedDesign> editsDesign() {
    registerStitchTypes();
    registerArtworkStitchType();
    auto d = std::make_unique<UnifiedDesign>();
    ThreadPalette palette;
    for (COLORREF c :
         {RGB(20, 40, 160), RGB(200, 30, 40), RGB(30, 150, 60), RGB(170, 120, 20), RGB(90, 90, 90), RGB(120, 20, 140)})
        palette.add(ThreadProperty(c));
    d->setPalette(palette);
    struct Shape {
        const char* name;
        int clientType;
        std::vector<DPoint> points;
        int closed;
        int waves;  // a wave fill's wave number; 0 for any other
    } shapes[] = {
        {"Satin path", 0, {DPoint(-300, 300), DPoint(-100, 300), DPoint(-100, 150), DPoint(-300, 150)}, 1, 0},
        {"Complex fill", 1, {DPoint(0, 300), DPoint(300, 300), DPoint(300, 150), DPoint(0, 150)}, 1, 0},
        {"Wave fill", 1, {DPoint(-300, 100), DPoint(-100, 100), DPoint(-100, -50), DPoint(-300, -50)}, 1, 2},
        {"Fur stitch", 20, {DPoint(0, 100), DPoint(300, 100), DPoint(300, -50), DPoint(0, -50)}, 1, 0},
        {"Artwork", 9, {DPoint(-300, -100), DPoint(-100, -100), DPoint(-200, -250)}, 1, 0},
        {"Manual",
         13,
         {DPoint(0, -100), DPoint(60, -250), DPoint(120, -100), DPoint(180, -250), DPoint(240, -100),
          DPoint(300, -250)},
         0,
         0},
    };
    int needle = 1;
    for (const Shape& shape : shapes) {
        std::vector<SimplePathVertexTriple> triples;
        for (const DPoint& p : shape.points) triples.emplace_back(p);
        auto path = std::make_unique<PathSeg>();
        path->addSimplePath(d->adoptSimplePath(std::make_unique<SimplePath>(triples, shape.closed)));
        StitchClientBase* client = d->adoptStitchClient(std::unique_ptr<StitchClientBase>(
            PathSegGlobals::createStitchClient(StitchClientType(shape.clientType), *path->getStitchClientPath())));
        if (!client) return nullptr;
        PList<PSetting*> own;
        ThreadSetting thread(&gSegmentColor, ThreadIdentifier{needle});
        own.add(&thread);
        if (shape.waves) {
            auto* generic = dynamic_cast<GenericStitchClient*>(client);
            if (!generic) return nullptr;
            generic->setFillType(3);
            generic->setWaveNumber(shape.waves);
        }
        path->addStitchClient(client);
        path->setName(shape.name);
        path->setAllSettings(own);
        path->setVirtualNeedle(needle++);
        path->setOutOfDate(1);
        d->addSegment(std::move(path));
    }
    generateDesignStitches(*d);
    return d;
}

TEST(Samples, TheBundledEditsDesignIsTheDesignWritersOutput) {
    std::unique_ptr<UnifiedDesign> design = editsDesign();
    ASSERT_NE(design, nullptr);
    TempDir dir;
    const std::string written = dir.file("edits.tvx");
    ASSERT_EQ(design->save(PString(written), PDFF_TVX), 0);
    const std::string sample = std::string(BRIND_SAMPLES_DIR) + "/designs/edits.tvx";
    if (const char* w = std::getenv("BRIND_WRITE_SAMPLES"); w && std::string(w) == "1")
        std::ofstream(sample, std::ios::binary)
            .write(reinterpret_cast<const char*>(readAll(written).data()),
                   static_cast<std::streamsize>(readAll(written).size()));
    EXPECT_EQ(readAll(sample), readAll(written));
    // It opens as what it was made of, the wave fill with its two waves and
    // the manual segment with its needle points.
    UnifiedDesign back;
    OutlineInfo info;
    ASSERT_EQ(back.loadDesignFile(PString(sample), info), 0);
    ASSERT_EQ(back.numSegs(), 6);
    const int kinds[] = {0, 1, 1, 20, 9, 13};
    for (int i = 0; i < 6; ++i) {
        auto* path = dynamic_cast<PathSeg*>(back.segment(i));
        ASSERT_NE(path, nullptr) << i;
        EXPECT_EQ(path->getStitchClientType(), kinds[i]) << i;
        EXPECT_EQ(path->getVirtualNeedle(), i + 1) << i;
    }
    auto* wave =
        dynamic_cast<GenericStitchClient*>(static_cast<PathSeg*>(back.segment(2))->getStitchClients()[0].get());
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->isWaveFill(), 1);
    EXPECT_EQ(wave->getWaveNumber(), 2);
    EXPECT_EQ(static_cast<PathSeg*>(back.segment(5))->getSimplePaths()[0]->numTriples(), 6);
}

// A value a person sets on a segment's settings page of the sample (the
// page puts it into the segment's own settings) changes the stitches the
// segment is generated with, and both are kept by the design file: the run
// at twice its stitch length, the satin column and the fill at twice their
// density, each makes fewer stitches, saved and read back.
TEST(Samples, ASettingChangedOnASegmentsPageShapesItsStitchesAndIsKept) {
    struct Case {
        const char* what;
        int segment;
        const PLabel* label;
        double mm;
    };
    const Case cases[] = {
        {"run stitch length", 0, &gStitchLength, 5.0},
        {"satin density", 1, &gTatamiDensity, 0.8},
        {"fill density", 2, &gFillDensity, 0.8},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<UnifiedDesign> design = shapesDesign();
        ASSERT_NE(design, nullptr);
        auto* seg = dynamic_cast<PathSeg*>(design->segment(c.segment));
        ASSERT_TRUE(seg && !seg->getStitchClients().isEmpty());
        const int before = seg->getNumStitches();
        StitchClientBase* client = seg->getStitchClients()[0];
        ASSERT_NE(client->getSetting(*c.label), nullptr) << "the page shows it";
        PSetting changed(c.label, c.mm);
        PList<PSetting*> one;
        one.add(&changed);
        client->setSettingList(one);
        seg->setOutOfDate(1);
        ASSERT_EQ(generateDesignStitches(*design), 1);
        EXPECT_LT(seg->getNumStitches(), before * 3 / 4) << "fewer stitches";
        const std::string file = dir.file(std::to_string(c.segment) + ".tvx");
        ASSERT_EQ(design->save(PString(file), PDFF_TVX), 0);

        UnifiedDesign back;
        OutlineInfo info;
        ASSERT_EQ(back.loadDesignFile(PString(file), info), 0);
        auto* read = dynamic_cast<PathSeg*>(back.segment(c.segment));
        ASSERT_TRUE(read && !read->getStitchClients().isEmpty());
        EXPECT_EQ(read->getNumStitches(), seg->getNumStitches());
        const PSetting* kept = read->getStitchClients()[0]->getSetting(*c.label);
        ASSERT_NE(kept, nullptr);
        ASSERT_TRUE(std::holds_alternative<double>(kept->getValue()));
        EXPECT_DOUBLE_EQ(std::get<double>(kept->getValue()), c.mm);
        // Generated again as read, it makes the same stitches.
        std::vector<PStitch> saved = read->getStitches().copy();
        read->setOutOfDate(1);
        ASSERT_EQ(generateDesignStitches(back), 1);
        EXPECT_EQ(read->getNumStitches(), static_cast<int>(saved.size()));
    }
}

// Compound outlines a person breaks up and combines again (design units):
// a satin path around a hole along the top, a run of three open sub-paths
// across the middle and, below, a fill of two polygons, the left one with a
// hole of its own.
std::unique_ptr<UnifiedDesign> compoundDesign() {
    registerStitchTypes();
    auto d = std::make_unique<UnifiedDesign>();
    ThreadPalette palette;
    for (COLORREF c : {RGB(150, 40, 140), RGB(20, 40, 160), RGB(30, 150, 60)}) palette.add(ThreadProperty(c));
    d->setPalette(palette);
    struct SubPath {
        std::vector<DPoint> points;
        int closed;
    };
    auto square = [](double x0, double y0, double x1, double y1) {
        return SubPath{{DPoint(x0, y0), DPoint(x1, y0), DPoint(x1, y1), DPoint(x0, y1)}, 1};
    };
    struct Shape {
        const char* name;
        int clientType;
        std::vector<SubPath> paths;
    } shapes[] = {
        {"Satin path", 0, {square(-300, 180, 300, 340), square(-200, 230, 200, 290)}},
        {"Run",
         8,
         {{{DPoint(-300, 100), DPoint(-200, 140), DPoint(-100, 100)}, 0},
          {{DPoint(-50, 100), DPoint(50, 140), DPoint(150, 100)}, 0},
          {{DPoint(200, 100), DPoint(250, 140), DPoint(300, 100)}, 0}}},
        {"Fill", 1, {square(-300, -300, -50, -50), square(-220, -220, -130, -130), square(50, -300, 300, -50)}},
    };
    int needle = 1;
    for (const Shape& shape : shapes) {
        auto path = std::make_unique<PathSeg>();
        for (const SubPath& sub : shape.paths) {
            std::vector<SimplePathVertexTriple> triples;
            for (const DPoint& p : sub.points) triples.emplace_back(p);
            path->addSimplePath(d->adoptSimplePath(std::make_unique<SimplePath>(triples, sub.closed)));
        }
        StitchClientBase* client = d->adoptStitchClient(std::unique_ptr<StitchClientBase>(
            PathSegGlobals::createStitchClient(StitchClientType(shape.clientType), *path->getStitchClientPath())));
        if (!client) return nullptr;
        path->addStitchClient(client);
        path->setName(shape.name);
        path->setVirtualNeedle(needle++);
        d->addSegment(std::move(path));
    }
    d->generateStitches();
    return d;
}

TEST(Samples, TheBundledCompoundDesignIsTheDesignWritersOutput) {
    std::unique_ptr<UnifiedDesign> design = compoundDesign();
    ASSERT_NE(design, nullptr);
    TempDir dir;
    const std::string written = dir.file("compound.tvx");
    ASSERT_EQ(design->save(PString(written), PDFF_TVX), 0);
    const std::string sample = std::string(BRIND_SAMPLES_DIR) + "/designs/compound.tvx";
    const std::vector<uint8_t> bytes = readAll(written);
    if (const char* w = std::getenv("BRIND_WRITE_SAMPLES"); w && std::string(w) == "1")
        std::ofstream(sample, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    EXPECT_EQ(readAll(sample), bytes);
    // It opens as compounds a person can break up: the satin path's one
    // column stays whole, the run gives its three sub-paths, the fill its
    // two polygons.
    UnifiedDesign back;
    OutlineInfo info;
    ASSERT_EQ(back.loadDesignFile(PString(sample), info), 0);
    ASSERT_EQ(back.numSegs(), 3);
    const struct { int kind, paths, breakupCode; } expected[] = {{0, 2, 6}, {8, 3, 2}, {1, 3, 7}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto* path = dynamic_cast<PathSeg*>(back.segment(i));
        ASSERT_NE(path, nullptr);
        EXPECT_EQ(path->getStitchClientType(), expected[i].kind);
        EXPECT_EQ(path->getSimplePaths().length(), expected[i].paths);
        EXPECT_EQ(path->getBreakupCode(0), expected[i].breakupCode);
        EXPECT_EQ(path->getVirtualNeedle(), i + 1);
    }
}

// Outlines whose lines a person right-clicks (design units): a satin path
// with one angle line from its top side to its bottom side, and a complex
// fill with its fill-angle line, each line's ends off the outline's corners.
// The lines are the clients' own actions, as the line tools make them.
std::unique_ptr<UnifiedDesign> beadsDesign() {
    registerStitchTypes();
    auto d = std::make_unique<UnifiedDesign>();
    ThreadPalette palette;
    for (COLORREF c : {RGB(20, 40, 160), RGB(30, 150, 60)}) palette.add(ThreadProperty(c));
    d->setPalette(palette);
    struct Shape {
        const char* name;
        int clientType;
        std::vector<DPoint> points;
        DPoint lineFrom, lineTo;
    } shapes[] = {
        {"Satin path",
         0,
         {DPoint(-300, 300), DPoint(-100, 300), DPoint(-100, 100), DPoint(-300, 100)},
         DPoint(-250, 300),
         DPoint(-150, 100)},
        {"Complex fill",
         1,
         {DPoint(0, 300), DPoint(300, 300), DPoint(300, 100), DPoint(0, 100)},
         DPoint(100, 300),
         DPoint(200, 100)},
    };
    int needle = 1;
    for (const Shape& shape : shapes) {
        std::vector<SimplePathVertexTriple> triples;
        for (const DPoint& p : shape.points) triples.emplace_back(p);
        auto path = std::make_unique<PathSeg>();
        path->addSimplePath(d->adoptSimplePath(std::make_unique<SimplePath>(triples, 1)));
        std::unique_ptr<StitchClientPath> on = path->getStitchClientPath();
        StitchClientBase* client = d->adoptStitchClient(std::unique_ptr<StitchClientBase>(
            PathSegGlobals::createStitchClient(StitchClientType(shape.clientType), *on)));
        StitchClientPathPosition from, to;
        if (!client || on->getNearestPosition(shape.lineFrom, from) != 0 ||
            on->getNearestPosition(shape.lineTo, to) != 0)
            return nullptr;
        std::unique_ptr<StitchClientBaseAction> line(
            shape.clientType == 0 ? GenericStitchClientFactory::createAddAngleLineAction(to, from, LT_AngleLine)
                                  : GenericStitchClientFactory::createSetAngleLineActionOf(1, to, from));
        std::unique_ptr<StitchClientMemento> made(client->applyAction(*line));
        if (!made) return nullptr;
        PList<PSetting*> own;
        ThreadSetting thread(&gSegmentColor, ThreadIdentifier{needle});
        own.add(&thread);
        path->addStitchClient(client);
        path->setName(shape.name);
        path->setAllSettings(own);
        path->setVirtualNeedle(needle++);
        path->setOutOfDate(1);
        d->addSegment(std::move(path));
    }
    generateDesignStitches(*d);
    return d;
}

TEST(Samples, TheBundledBeadsDesignIsTheDesignWritersOutput) {
    std::unique_ptr<UnifiedDesign> design = beadsDesign();
    ASSERT_NE(design, nullptr);
    TempDir dir;
    const std::string written = dir.file("beads.tvx");
    // Kept with the view a window saves with its beads shown: a file without
    // a view opens with them hidden, and its lines would show no bead.
    OutlineInfo view;
    view.beads = 1;
    ASSERT_EQ(design->save(PString(written), view, PDFF_TVX), 0);
    const std::string sample = std::string(BRIND_SAMPLES_DIR) + "/designs/beads.tvx";
    const std::vector<uint8_t> bytes = readAll(written);
    if (const char* w = std::getenv("BRIND_WRITE_SAMPLES"); w && std::string(w) == "1")
        std::ofstream(sample, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    EXPECT_EQ(readAll(sample), bytes);
    // It opens with its lines where they were drawn: the satin path's angle
    // line and the fill's angle line, each from its top side to its bottom.
    UnifiedDesign back;
    OutlineInfo info;
    ASSERT_EQ(back.loadDesignFile(PString(sample), info), 0);
    EXPECT_EQ(info.beads, 1) << "it opens with its beads shown";
    ASSERT_EQ(back.numSegs(), 2);
    auto* satin = dynamic_cast<PathSeg*>(back.segment(0));
    auto* fill = dynamic_cast<PathSeg*>(back.segment(1));
    ASSERT_TRUE(satin && fill && satin->getNumClients() == 1 && fill->getNumClients() == 1);
    auto* lines = dynamic_cast<GenericStitchClient*>(satin->getClient(0).get());
    auto* angle = dynamic_cast<GenericStitchClient*>(fill->getClient(0).get());
    ASSERT_TRUE(lines && angle);
    EXPECT_EQ(lines->getClientType(), 0);
    EXPECT_EQ(angle->getClientType(), 1);
    std::unique_ptr<StitchClientPath> satinPath = satin->getStitchClientPath(), fillPath = fill->getStitchClientPath();
    ASSERT_EQ(lines->getTaggedLines().size(), 1u);
    DPoint a, b;
    ASSERT_EQ(satinPath->locatePosition(lines->getTaggedLines()[0].east.getPos(), a), 0);
    ASSERT_EQ(satinPath->locatePosition(lines->getTaggedLines()[0].west.getPos(), b), 0);
    EXPECT_LT(a.distance(DPoint(-150, 100)) + b.distance(DPoint(-250, 300)), 1e-6);
    ASSERT_EQ(fillPath->locatePosition(angle->getFillLineEast().getPos(), a), 0);
    ASSERT_EQ(fillPath->locatePosition(angle->getFillLineWest().getPos(), b), 0);
    EXPECT_LT(a.distance(DPoint(200, 100)) + b.distance(DPoint(100, 300)), 1e-6);
}

// The bundled font is one letter "B" (the compound sample design) of a font
// named "Sample Block", as the font writer makes it.
TEST(Samples, TheBundledFontIsTheFontWritersOutput) {
    registerStitchTypes();
    const std::string samples = BRIND_SAMPLES_DIR;
    const std::vector<uint8_t> design = readAll(samples + "/designs/compound.tvx");
    CLetterDesign letter;
    ASSERT_EQ(letter.LoadBytes(design.data(), design.size()), 0);
    CFontFile font;
    font.Create("Sample Block", 0, 1);
    ASSERT_EQ(font.SetLetter('B', letter), 0);
    const std::string path = samples + "/fonts/block.fon";
    if (const char* w = std::getenv("BRIND_WRITE_SAMPLES"); w && std::string(w) == "1") {
        const std::string bytes = font.GetBytes();
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    const std::vector<uint8_t> sample = readAll(path);
    EXPECT_EQ(std::string(sample.begin(), sample.end()), font.GetBytes());
    CFontFile read;
    ASSERT_EQ(read.Load(PString(path), 1), 0);
    EXPECT_EQ(read.GetFontName(), PString("Sample Block"));
    EXPECT_EQ(read.FindKeyCode('B'), 0);
}

}  // namespace

namespace {

// The bundled design with a backdrop to trace: a red ring (radii 90 and 36
// pixels) on white, 240 x 240 pixels placed one pixel a design unit about the
// origin, kept inside the design file and beside it as "disk.png"; a run
// frames it and the palette holds a blue, a red and a green thread.
constexpr int kTraceSide = 240;

imaging::Image tracePicture() {
    imaging::Image picture;
    picture.width = picture.height = kTraceSide;
    picture.pixels.resize(size_t(kTraceSide) * kTraceSide);
    for (int y = 0; y < kTraceSide; ++y)
        for (int x = 0; x < kTraceSide; ++x) {
            const double d = std::hypot(x + 0.5 - kTraceSide / 2, y + 0.5 - kTraceSide / 2);
            picture.pixels[size_t(y) * kTraceSide + x] = d <= 90 && d >= 36 ? 0xDC1E1Eu : 0xFFFFFFu;
        }
    return picture;
}

std::unique_ptr<UnifiedDesign> traceDesign(PBackdrop& backdrop) {
    registerStitchTypes();
    auto d = std::make_unique<UnifiedDesign>();
    ThreadPalette palette;
    for (COLORREF c : {RGB(20, 40, 160), RGB(220, 30, 30), RGB(30, 150, 60)}) palette.add(ThreadProperty(c));
    d->setPalette(palette);
    auto path = std::make_unique<PathSeg>();
    std::vector<SimplePathVertexTriple> triples;
    for (DPoint p : {DPoint(-130, -130), DPoint(130, -130), DPoint(130, 130), DPoint(-130, 130)})
        triples.emplace_back(p);
    path->addSimplePath(d->adoptSimplePath(std::make_unique<SimplePath>(triples, 1)));
    StitchClientBase* client = d->adoptStitchClient(std::unique_ptr<StitchClientBase>(
        PathSegGlobals::createStitchClient(StitchClientType(8), *path->getStitchClientPath())));
    if (!client) return nullptr;
    path->addStitchClient(client);
    path->setName("Frame");
    path->setVirtualNeedle(1);
    d->addSegment(std::move(path));
    if (backdrop.setPicture(tracePicture(), "disk.png") != 0) return nullptr;
    backdrop.setScaledMinMax(GRect(-kTraceSide / 2, kTraceSide / 2, kTraceSide / 2, -kTraceSide / 2));
    backdrop.setModified(0);
    d->setBackdrop(&backdrop);
    d->setSaveImagesInTvx(1);
    d->generateStitches();
    return d;
}

}  // namespace

TEST(Samples, TheBundledTraceDesignIsTheDesignWritersOutput) {
    PBackdrop backdrop;
    std::unique_ptr<UnifiedDesign> design = traceDesign(backdrop);
    ASSERT_NE(design, nullptr);
    TempDir dir;
    const std::string written = dir.file("traced.tvx");
    ASSERT_EQ(design->save(PString(written), PDFF_TVX), 0);
    const std::string folder = std::string(BRIND_SAMPLES_DIR) + "/designs/";
    if (const char* w = std::getenv("BRIND_WRITE_SAMPLES"); w && std::string(w) == "1") {
        std::ofstream(folder + "traced.tvx", std::ios::binary)
            .write(reinterpret_cast<const char*>(readAll(written).data()),
                   static_cast<std::streamsize>(readAll(written).size()));
        ASSERT_EQ(imaging::saveImageFile(folder + "disk.png", tracePicture()), imaging::SaveImageResult::Saved);
    }
    EXPECT_EQ(readAll(folder + "traced.tvx"), readAll(written));
    imaging::Image png;
    ASSERT_TRUE(imaging::loadImageFile(folder + "disk.png", png));
    EXPECT_EQ(png.pixels, tracePicture().pixels);
    // It opens with its backdrop shown where it was placed.
    UnifiedDesign back;
    PBackdrop shown;
    back.setBackdrop(&shown);
    OutlineInfo info;
    ASSERT_EQ(back.loadDesignFile(PString(folder + "traced.tvx"), info), 0);
    EXPECT_EQ(back.numSegs(), 1);
    ASSERT_TRUE(shown.isLoaded());
    EXPECT_TRUE(shown.isVisible());
    EXPECT_EQ(shown.getScaledMinMax().left, -kTraceSide / 2);
    EXPECT_EQ(shown.picture().pixels, tracePicture().pixels);
}
