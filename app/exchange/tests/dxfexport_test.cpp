// A design written as a DXF drawing: the sheet size from the state profile
// (out-of-range values falling back), outlines that another DXF reader
// measures as the design's size, the design's own segments untouched, and
// nothing to export or a failed write reported with the old file kept.
#include "althrom/ThreadChartFile.h"
#include "althrom/ThreadDB.h"
#include "brevin/PTGDxf.h"
#include "exchange/DxfExport.h"
#include "fosmere/PDesign.h"
#include "hestor/PProfile.h"
#include "testing/corvane/FakeToolApp.h"
#include "testing/platform/SquarePath.h"
#include "testing/platform/TempDir.h"
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

std::string dxfexportSlurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A design of one closed square of the side (design units, a tenth of a
// millimetre each) at (x, y), and a run of two points.
struct DxfFixture : ::testing::Test {
    FakeToolApp app;
    TempDir dir;
    PProfile state{PString(dir.file("qrdstate.ini").c_str())};
    UnifiedDesign design;
    DxfFixture() { app.setStateProfile(&state); }
    PathSeg* addSquare(double x, double y, double side) {
        auto seg = std::make_unique<PathSeg>();
        seg->addSimplePath(design.adoptSimplePath(closedSquarePath(x, y, side)));
        PathSeg* p = seg.get();
        design.addSegment(std::move(seg));
        return p;
    }
};

TEST_F(DxfFixture, SheetSizeTakesOnlyValuesInRange) {
    const struct {
        const char* width;  // null: not stored
        const char* height;
        int expectWidth, expectHeight;
    } cases[] = {{nullptr, nullptr, 1188, 840}, {"0", "0", 1188, 840},        {"-1", "-5", 1188, 840},
                 {"2000", "300", 2000, 300},    {"2147483647", "1", 1188, 1}, {"abc", "12", 1188, 12}};
    for (const auto& c : cases) {
        state.deleteSection("DXF Param");
        if (c.width) state.setString("DXF Param", "Width", c.width);
        if (c.height) state.setString("DXF Param", "Height", c.height);
        int w = 0, h = 0;
        dxfexport::readDrawingSize(&state, w, h);
        EXPECT_EQ(w, c.expectWidth) << (c.width ? c.width : "missing");
        EXPECT_EQ(h, c.expectHeight) << (c.height ? c.height : "missing");
    }
    int w = 0, h = 0;
    dxfexport::readDrawingSize(nullptr, w, h);
    EXPECT_EQ(w, 1188);
    EXPECT_EQ(h, 840);
}

TEST_F(DxfFixture, AnotherReaderMeasuresTheDesignsSizeAndTheDesignIsUntouched) {
    addSquare(-300, -100, 200);
    PathSeg* second = addSquare(500, 250, 120);
    const auto before = second->getSimplePaths()[0]->getTripleList();
    state.setString("DXF Param", "Width", "2000");
    const std::string out = dir.file("shapes.dxf");
    ASSERT_EQ(exportDxfFile(design, out.c_str(), 1.0), kDxfWritten);
    EXPECT_EQ(second->getSimplePaths()[0]->getTripleList(), before);
    // Refreshed header: the design's extent in stitch units.
    EXPECT_EQ(design.getHeader().left, -300);
    EXPECT_EQ(design.getHeader().top, 370);

    const std::string command =
        "/usr/bin/python3 -c 'import sys, ezdxf, ezdxf.bbox; d = ezdxf.readfile(sys.argv[1]); "
        "b = ezdxf.bbox.extents(d.modelspace()); "
        "print(len(d.modelspace()), round(b.size.x, 3), round(b.size.y, 3), "
        "d.header[\"$LIMMAX\"][0], d.header[\"$LIMMAX\"][1])' " +
        out + " 2>&1";
    FILE* p = popen(command.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[256] = {0};
    std::string answer;
    while (fgets(buf, sizeof buf, p)) answer += buf;
    ASSERT_EQ(pclose(p), 0) << answer;
    int entities = 0;
    double sx = 0, sy = 0, limX = 0, limY = 0;
    ASSERT_EQ(std::sscanf(answer.c_str(), "%d %lf %lf %lf %lf", &entities, &sx, &sy, &limX, &limY), 5) << answer;
    EXPECT_EQ(entities, 2);
    // 80 x 47 mm: -30 .. 62 and -10 .. 37.
    EXPECT_NEAR(sx, 92.0, 0.1);
    EXPECT_NEAR(sy, 47.0, 0.1);
    EXPECT_EQ(limX, 2000);
    EXPECT_EQ(limY, 840);
}

// The drawing's colour numbers: from the colour table in the thread folder,
// a chart file like any other, where it holds a thread whose code is a
// colour number; else the nearest basic colour. A table that is not a chart
// whole counts as none.
TEST_F(DxfFixture, TheColourTableOfTheThreadFolderNumbersTheDrawingsColours) {
    addSquare(0, 0, 10);  // no stitches: drawn in black
    ThreadDB::setThreadDir(PString(dir.file("").c_str()));
    const std::string table = dir.file(dxfexport::kColourTableFile);
    auto numberWritten = [&] {
        const std::string out = dir.file("a.dxf");
        EXPECT_EQ(exportDxfFile(design, out.c_str(), 1.0), kDxfWritten);
        const std::string text = dxfexportSlurp(out);
        const size_t at = text.find("\n 62\n");
        return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + 5);
    };
    struct Case {
        const char* table;  // null: no file
        int number;
    };
    for (const Case c :
         {Case{nullptr, 7}, Case{"7\tWhite\t255,255,255\t0\t0.4\n250\tNear black\t51,51,51\t0\t0.4\n", 250},
          Case{"7\tWhite\t255,255,255\t0\t0.4\nX9\tBlack\t0,0,0\t0\t0.4\n", 7}, Case{"300\tBlack\t0,0,0\t0\t0.4\n", 7},
          Case{"250\tNear black\t51,51,51\t0\n", 7}}) {
        std::remove(table.c_str());
        if (c.table) std::ofstream(table) << c.table;
        EXPECT_EQ(numberWritten(), c.number) << (c.table ? c.table : "no table");
    }
    ThreadTable read;
    EXPECT_EQ(readTable(PString(table.c_str()), read, 0), 2) << "a line short of a field";
    EXPECT_EQ(read.length(), 0);
    std::ofstream(table) << "250\tNear black\t51,51,51\t0\t0.4\n";
    EXPECT_EQ(readTable(PString(table.c_str()), read, 0), 0);
    EXPECT_EQ(read.length(), 1);
    EXPECT_EQ(readTable(PString(dir.file("none.tdb").c_str()), read, 0), 1);
    EXPECT_EQ(read.length(), 0);
    ThreadDB::setThreadDir(PString());
}

TEST_F(DxfFixture, NothingToExportOrAFailedWriteIsReportedAndKeepsTheOldFile) {
    const std::string out = dir.file("old.dxf");
    {
        std::ofstream f(out);
        f << "old drawing";
    }
    DozHeader stale;
    stale.left = 77;
    design.setHeader(stale);
    EXPECT_EQ(exportDxfFile(design, out.c_str(), 1.0), kDxfNothingToExport);
    EXPECT_EQ(dxfexportSlurp(out), "old drawing");
    EXPECT_EQ(design.getHeader().left, 0);  // refreshed all the same

    addSquare(0, 0, 10);
    EXPECT_EQ(exportDxfFile(design, dir.file("no/such/folder/a.dxf").c_str(), 1.0), kDxfWriteFailed);
}

}  // namespace
