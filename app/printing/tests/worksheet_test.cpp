// The worksheet's model before anything is drawn: the font descriptions,
// the stop records and colour lists read from the design, the page plan
// (header rows, tiles, table pages) and the captions.
#include "fosmere/GenericSegment.h"
#include "fosmere/PBackdrop.h"
#include "fosmere/PDesign.h"
#include "imaging/Image.h"
#include "kestrow/GDevice.h"
#include "kestrow/GMemoryDevice.h"
#include "kestrow/PImage.h"
#include "printing/PrintJob.h"
#include "printing/PrintStcDesign.h"
#include "testing/app/StartedApp.h"
#include "testing/platform/TempDir.h"
#include "wendle/wendle.h"
#include "win32/dates.h"
#include "win32/gdi.h"
#include "win32/locale.h"
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <utime.h>
#include <vector>

using apptest::StartedApp;

namespace {

const DPoint kA4(210, 297), kNoMargin(0, 0);

// A design of these stitches, on a palette of four threads.
struct Design {
    UnifiedDesign design;
    explicit Design(const std::vector<PStitch>& s) {
        ThreadPalette p;
        for (COLORREF c : {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200), RGB(90, 90, 0)})
            p.add(ThreadProperty(c, "t", "1", 2));
        design.setPalette(p);
        design.addSegment(std::make_unique<PStitchSeg>(s));
        design.updateStitchDesign();
    }
};

std::vector<PStitch> worksheetRun(int n, uint8_t colour, int16_t y = 0) {
    std::vector<PStitch> s;
    for (int i = 0; i < n; ++i) s.emplace_back(static_cast<int16_t>(i * 10), y, PSF_Normal, colour);
    return s;
}

std::vector<PStitch> join(std::initializer_list<std::vector<PStitch>> parts) {
    std::vector<PStitch> r;
    for (auto& p : parts) r.insert(r.end(), p.begin(), p.end());
    return r;
}

PStitch worksheetCommand(uint8_t flags, uint8_t colour = 0) { return PStitch(0, 0, flags, colour); }

PList<PString> notes(std::initializer_list<const char*> lines) {
    PList<PString> l;
    for (const char* line : lines) l.add(PString(line));
    return l;
}

PrintWorksheetOptions worksheetNone() {
    PrintWorksheetOptions o;
    o.getPrintFont = "Arial/10";
    return o;
}

TEST(WorksheetFonts, DescriptionsGiveFaceStyleAndLineHeight) {
    StartedApp app;
    struct Case {
        const char* description;
        const char* face;
        int style;
        double lineHeight;
    } cases[] = {
        {"Arial", "Arial", 0, 6},
        {"Times New Roman (Bold)/10", "Times New Roman", 1, 3.5278},
        {"Verdana (Italic)/0", "Verdana", 2, 6},
        {"Verdana (Bold Italic)/12", "Verdana", 3, 4.2333},
        {"Tahoma (Bold-X)/8", "Tahoma", 3, 2.8222},
        {"Tahoma (Normal-X)", "Tahoma", 2, 6},
        {"Tahoma (Regular-Oblique)", "Tahoma", 2, 6},
        {"Tahoma (Heavy-X)", "Tahoma", 0, 6},
        {"(Bold)/10", "Arial", 1, 3.5278},
        {"Courier (Bold", "Courier", 0, 6},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fontFaceName(c.description).str(), c.face) << c.description;
        EXPECT_EQ(fontStyleCode(c.description), c.style) << c.description;
        EXPECT_NEAR(fontLineHeight(c.description), c.lineHeight, 1e-4) << c.description;
    }
}

TEST(WorksheetModel, StopRecordsCountersAndColourLists) {
    StartedApp app;
    // Needle 1, a change to needle 3, a stop, a frame-out stop, a change to
    // needle 3 again and one to needle 1.
    Design d(join({worksheetRun(5, 0),
                   {worksheetCommand(PSF_ColorChange, 2)},
                   worksheetRun(4, 2),
                   {worksheetCommand(PSF_Stop, 2)},
                   worksheetRun(3, 2),
                   {worksheetCommand(PSF_FrameOut, 2)},
                   worksheetRun(2, 2),
                   {worksheetCommand(PSF_ColorChange, 2)},
                   worksheetRun(2, 2),
                   {worksheetCommand(PSF_ColorChange, 0)},
                   worksheetRun(6, 0)}));
    PrintStcDesign w(d.design, kA4, kNoMargin, worksheetNone(), nullptr, nullptr, nullptr, 1.0, nullptr);
    const StopTable& s = w.getStops();
    ASSERT_EQ(s.size(), 7u);
    EXPECT_EQ(s[0].kind, SK_ColorChange);
    EXPECT_EQ(s[0].needle, 1);
    EXPECT_EQ(s[1].kind, SK_ColorChange);
    EXPECT_EQ(s[1].needle, 3);
    EXPECT_EQ(s[1].stitches, 5);
    EXPECT_EQ(s.back().kind, SK_End);
    EXPECT_EQ(s.back().stitches, 6);
    EXPECT_EQ(w.getColorChangeCount(), 4);
    EXPECT_EQ(w.getStopCount(), 2);
    EXPECT_EQ(w.getStitchCount(), 22);
    // Blocks on one needle give one entry; a stop -1, a frame-out stop none.
    EXPECT_EQ(w.getColorSequence(), (std::vector<int>{0, 2, -1, 0}));
    EXPECT_EQ(w.getUsedColors(), (std::vector<int>{0, 2}));
}

TEST(WorksheetModel, ChainAndMossCountAsBlocksOfTheirNeedle) {
    StartedApp app;
    Design d(join({worksheetRun(3, 1),
                   {worksheetCommand(PSF_Chain, 1)},
                   worksheetRun(3, 1),
                   {worksheetCommand(PSF_Moss, 3)},
                   worksheetRun(3, 3)}));
    PrintStcDesign w(d.design, kA4, kNoMargin, worksheetNone(), nullptr, nullptr, nullptr, 1.0, nullptr);
    EXPECT_EQ(w.getChainCount(), 1);
    EXPECT_EQ(w.getMossCount(), 1);
    EXPECT_EQ(w.getColorSequence(), (std::vector<int>{1, 3}));
    EXPECT_EQ(w.getUsedColors(), (std::vector<int>{1, 3}));
}

// Header rows of the plan: base line L = 10 pt.
TEST(WorksheetPlan, HeaderCellsFillRowsOfThreeOrFour) {
    StartedApp app;
    Design d(worksheetRun(20, 0));
    const double L = 10 * 25.4 / 72;
    struct Case {
        DPoint page;
        bool barCode;
        bool fourCells;
        int rows;
    } cases[] = {
        {kA4, false, true, 2},
        {kA4, true, true, 4},
        {DPoint(297, 210), true, false, 3},
    };
    for (const Case& c : cases) {
        PrintWorksheetOptions o = worksheetNone();
        o.isPrntBarCode = c.barCode;
        if (c.fourCells) o.isPrntFile = o.isPrntDimension = o.isPrntStc = 1;
        PrintStcDesign w(d.design, c.page, kNoMargin, o, nullptr, nullptr, nullptr, 1.0, nullptr);
        int pages = 0;
        w.paginate(pages);
        EXPECT_NEAR(w.getHeaderHeight(), c.rows * L, 1e-9) << c.rows;
    }
}

TEST(WorksheetPlan, TrueSizeWiderThanThePageIsTiledWithASummaryPage) {
    StartedApp app;
    // 525 mm wide (2.5 A4 widths) and as tall as the free area of a page.
    std::vector<PStitch> s{PStitch(0, 0), PStitch(5250, 0), PStitch(5250, 2000), PStitch(0, 2000)};
    Design d(s);
    PrintWorksheetOptions o = worksheetNone();
    o.isExactSize = 1;
    o.isPrntFile = 1;
    PrintStcDesign w(d.design, kA4, kNoMargin, o, nullptr, nullptr, nullptr, 1.0, nullptr);
    int pages = 0;
    EXPECT_EQ(w.paginate(pages), 3);
    EXPECT_EQ(w.getColumns(), 3);
    EXPECT_EQ(w.getRows(), 1);
    EXPECT_EQ(pages, 4) << "three tiles and the summary page";
}

TEST(WorksheetPlan, CaptionsNameTheScaleOrThePage) {
    StartedApp app;
    // The design is 270 mm wide in a free area of 197.1 mm (73 %).
    std::vector<PStitch> s{PStitch(0, 0), PStitch(2700, 0), PStitch(2700, 100)};
    Design d(s);
    PrintStcDesign w(d.design, DPoint(197.1, 297), kNoMargin, worksheetNone(), nullptr, nullptr, nullptr, 1.0, nullptr);
    int pages = 0;
    const int mode = w.paginate(pages);
    ASSERT_EQ(mode, 1);
    w.makeCaption(mode, 0);
    EXPECT_EQ(w.getCaption().str(), "73% of original size");
    PrintWorksheetOptions o = worksheetNone();
    o.isPrntCommands = 1;
    std::vector<PStitch> many = worksheetRun(2, 0);
    for (int i = 0; i < 4 * 37 - 1; ++i) many.push_back(worksheetCommand(PSF_Stop));
    Design withCommands(many);
    // 40 lines of a 10 pt base line in the page's height: 37 commands a page.
    const double L = 10 * 25.4 / 72;
    PrintStcDesign t(withCommands.design, DPoint(210, 40.5 * L + 1), kNoMargin, o, nullptr, nullptr, nullptr, 1.0,
                     nullptr);
    t.paginate(pages);
    ASSERT_EQ(pages, 5);
    t.makeCaption(1, 1);
    EXPECT_EQ(t.getCaption().str(), "Page 2 of 5");
}

// A table page holds rowsPerPage - 3 commands, and the plan counts pages by
// that same rule, so that every command lands on a planned page.
TEST(WorksheetPlan, StopTablePagesHoldEveryCommand) {
    StartedApp app;
    std::vector<PStitch> s = worksheetRun(2, 0);
    for (int i = 0; i < 100; ++i) {
        s.push_back(worksheetCommand(i % 2 ? PSF_Stop : PSF_ColorChange, static_cast<uint8_t>(i % 4)));
        s.push_back(PStitch(static_cast<int16_t>(i), 5, PSF_Normal, static_cast<uint8_t>(i % 4)));
    }
    Design d(s);
    PrintWorksheetOptions o = worksheetNone();
    o.isPrntCommands = 1;
    // 40 lines of a 10 pt base line in the page's height.
    const double L = 10 * 25.4 / 72;
    PrintStcDesign w(d.design, DPoint(210, 40.5 * L + 1), kNoMargin, o, nullptr, nullptr, nullptr, 1.0, nullptr);
    int pages = 0;
    w.paginate(pages);
    EXPECT_EQ(w.commandsPerTablePage(), 37);
    ASSERT_EQ(w.getStopTablePages(), 3);
    EXPECT_EQ(w.commandRowsOfTablePage(0).size(), 37u);
    EXPECT_EQ(w.commandRowsOfTablePage(1).size(), 37u);
    EXPECT_EQ(w.commandRowsOfTablePage(2).size(), 26u);
    // Numbered as a walk from stitch 0: the first command is stitch 2.
    EXPECT_EQ(w.commandRowsOfTablePage(0).front(), 2);
}

// The information cells' texts: tag lines of the notes, counts, the origin
// in truncated millimetres, the scale, the palette, the hoop and the date.
TEST(WorksheetSections, TextsOfTheInformationCells) {
    StartedApp app;
    // The start stitch 12.9 mm right of the left edge and 5 mm above the
    // bottom one.
    Design d({PStitch(129, 50), PStitch(0, 0), PStitch(300, 200)});
    d.design.setStcDesignNotes(
        notes({"Red cap", "[-[Customer Name]=Ann", "[-[Customer Name]=Bea Lee", "[-[Cording Info]=Y", "wash cold"}));
    PrintStcDesign w(d.design, kA4, kNoMargin, worksheetNone(), nullptr, nullptr, nullptr, 1.0, nullptr);
    w.setDateSource(1772884800);  // 7 March 2026, noon UTC
    EXPECT_EQ(w.creationDateText().str(), "Date: 2026-03-07");
    EXPECT_EQ(w.customerText().str(), "Customer: Bea Lee");
    EXPECT_EQ(w.cordingText().str(), "Cording: Yes");
    EXPECT_EQ(w.notesText().str(), "Red cap    wash cold ");
    EXPECT_EQ(w.borerText().str(), "Borer:No");
    EXPECT_EQ(w.sequinText().str(), "Sequin: No");
    EXPECT_EQ(w.originText(0).str(), "Origin x (mm): -12 +17");
    EXPECT_EQ(w.originText(1).str(), "Origin y (mm): +5 -15");
    EXPECT_EQ(w.paletteNameText().str(), "Palette name: Palette 1");
    EXPECT_EQ(w.recipeText().str(), "Recipe: ");
    EXPECT_EQ(w.hoopNameText().str(), "Hoop name: No hoop loaded");
    EXPECT_EQ(w.hoopSizeText().str(), "Hoop size: W 0.0 mm x H 0.0 mm");

    PrintWorksheetOptions inches = worksheetNone();
    inches.metricUnits = 0;
    PrintStcDesign i(d.design, kA4, kNoMargin, inches, nullptr, nullptr, nullptr, 1.0, nullptr);
    EXPECT_EQ(i.originText(0).str(), "Origin x (\"): -0.47 +0.67");
}

TEST(WorksheetSections, TagLinesAreReadWhole) {
    StartedApp app;
    struct Case {
        std::initializer_list<const char*> lines;
        const char* customer;
        const char* cording;
        const char* notes;
    } cases[] = {
        {{}, "Customer: ", "Cording: No", ""},
        {{"[-[Customer Name]"}, "Customer: ", "Cording: No", " "},
        {{"[-[Customer Name]=a=b"}, "Customer: a=b", "Cording: No", " "},
        {{"[-[Customer Name] =x", "[-[Cording Info]=Y "}, "Customer: ", "Cording: No", "  "},
        {{"[-[Cording Info]=N", "x [-[Cording Info]=Y"}, "Customer: ", "Cording: No", " x [-[Cording Info]=Y "},
    };
    for (const Case& c : cases) {
        Design d(worksheetRun(3, 0));
        d.design.setStcDesignNotes(notes(c.lines));
        PrintStcDesign w(d.design, kA4, kNoMargin, worksheetNone(), nullptr, nullptr, nullptr, 1.0, nullptr);
        EXPECT_EQ(w.customerText().str(), c.customer) << c.notes;
        EXPECT_EQ(w.cordingText().str(), c.cording) << c.notes;
        EXPECT_EQ(w.notesText().str(), c.notes);
    }
}

TEST(WorksheetSections, ScaleValueAndHoop) {
    StartedApp app;
    Design d(worksheetRun(20, 0));
    struct Case {
        int exact, scaled, percent;
        const char* text;
    } cases[] = {{1, 1, 250, "Scale: 100 %"}, {0, 1, 250, "Scale: 250 %"}, {0, 1, 0, "Scale: 0 %"}};
    for (const Case& c : cases) {
        PrintWorksheetOptions o = worksheetNone();
        o.isExactSize = c.exact;
        o.isPrintScaled = c.scaled;
        o.getDefaultPrintScale = c.percent;
        PrintStcDesign w(d.design, kA4, kNoMargin, o, nullptr, nullptr, nullptr, 1.0, nullptr);
        EXPECT_EQ(w.scaleValueText().str(), c.text);
    }
    PBackdrop backdrop;
    auto hoop = std::make_unique<PHoop>();
    hoop->path = "C:\\Hoops\\Big Round.dxf";
    hoop->info.set(0, 0, DPoint(0, 0), DPoint(1000, 1500));
    hoop->scale = 1.5;
    backdrop.setHoop(std::move(hoop));
    PrintStcDesign w(d.design, kA4, kNoMargin, worksheetNone(), nullptr, nullptr, nullptr, 1.0, &backdrop);
    EXPECT_EQ(w.hoopNameText().str(), "Hoop name: Big Round");
    EXPECT_EQ(w.hoopSizeText().str(), "Hoop size: W 150.0 mm x H 225.0 mm");
}

// The picture and the colour list's thumbnails are drawn through a mapping
// of design units; the frames, lines and cells drawn after them are in
// device units again, so a cell's box lands beside its thumbnail.
TEST(WorksheetDrawing, AfterAPictureTheDeviceDrawsInItsOwnUnitsAgain) {
    StartedApp app;
    Design d(join({worksheetRun(30, 0), {worksheetCommand(PSF_ColorChange, 1)}, worksheetRun(30, 1, 200)}));
    PrintWorksheetOptions o = worksheetNone();
    o.isPrntColSequence = 1;
    PrintStcDesign w(d.design, kA4, kNoMargin, o, nullptr, nullptr, nullptr, 1.0, nullptr);
    int pages = 0;
    const int mode = w.paginate(pages);
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(420, 594, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    {
        GDevice device(dc);
        for (int p = 0; p < pages; ++p) {
            w.printPage(device, mode, p, 2.0, DPoint(0, 0), DPoint(420, 594), 0);
            for (const DPoint at : {DPoint(37, 81), DPoint(400, 500)}) {
                const GPoint g = device.logicalToDevice(at);
                EXPECT_EQ(g.x, static_cast<int>(at.x)) << p;
                EXPECT_EQ(g.y, static_cast<int>(at.y)) << p;
            }
            // The device's own mapping, selected again: none, and its
            // area its clipping box.
            EXPECT_FALSE(device.isMapped()) << p;
            EXPECT_FALSE(device.getMapMode().hasDeviceArea()) << p;
        }
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

// The printed hoop and backdrop picture widen the extent the origin and the
// picture are measured in, each only when it is printed.
TEST(WorksheetSections, TheHoopAndBackdropWidenThePrintedExtent) {
    StartedApp app;
    Design d({PStitch(129, 50), PStitch(0, 0), PStitch(300, 200)});
    PBackdrop backdrop;
    auto hoop = std::make_unique<PHoop>();
    hoop->info.set(0, 0, DPoint(-500, -400), DPoint(500.2, 400));
    hoop->scale = 2;
    hoop->offset = DPoint(0.5, 0);
    hoop->shown = 1;
    backdrop.setHoop(std::move(hoop));
    imaging::Image picture;
    picture.width = picture.height = 2;
    picture.pixels.assign(4, 0xFF808080u);
    ASSERT_EQ(backdrop.setPicture(picture, PString("cap.png")), 0);
    // Top at the larger y.
    backdrop.setScaledMinMax(GRect(-3000.7, 900, 200, -100));
    struct Case {
        int hoop, images;
        const char* x;
        const char* y;
    } cases[] = {
        {0, 0, "Origin x (mm): -12 +17", "Origin y (mm): +5 -15"},
        {1, 0, "Origin x (mm): -112 +87", "Origin y (mm): +85 -75"},
        {0, 1, "Origin x (mm): -312 +17", "Origin y (mm): +15 -85"},
        {1, 1, "Origin x (mm): -312 +87", "Origin y (mm): +85 -85"},
    };
    for (const Case& c : cases) {
        PrintWorksheetOptions o = worksheetNone();
        o.isPrntHoop = c.hoop;
        o.isPrintImages = c.images;
        PrintStcDesign w(d.design, kA4, kNoMargin, o, nullptr, nullptr, nullptr, 1.0, &backdrop);
        EXPECT_EQ(w.originText(0).str(), c.x) << c.hoop << c.images;
        EXPECT_EQ(w.originText(1).str(), c.y) << c.hoop << c.images;
    }
}

// Every tile carries a cross at each of its four corners, so that the
// sheets can be laid edge to edge.
TEST(WorksheetDrawing, TilesCarryCornerMarks) {
    StartedApp app;
    struct Recorder : GDevice {
        std::vector<GFigure> lines;
        void figureDrawn(const GFigure& f) override {
            if (f.kind == GFigure::kLine) lines.push_back(f);
        }
    };
    // 525 mm wide at true size: three tiles.
    Design d({PStitch(0, 0), PStitch(5250, 0), PStitch(5250, 2000), PStitch(0, 2000)});
    PrintWorksheetOptions o = worksheetNone();
    o.isExactSize = 1;
    PrintStcDesign w(d.design, kA4, kNoMargin, o, nullptr, nullptr, nullptr, 1.0, nullptr);
    int pages = 0;
    ASSERT_EQ(w.paginate(pages), 3);
    Recorder device;
    w.printPage(device, 3, 1, 2.0, DPoint(0, 0), DPoint(420, 594), 0);
    // The frame is the sheet less 2 units at the top left and 3 at the
    // bottom right; the arms are one line (10 pt at 2 units a mm) long.
    const int arm = static_cast<int>(2.0 * 10 * 25.4 / 72);
    const DPoint corners[] = {DPoint(2, 2), DPoint(417, 2), DPoint(417, 591), DPoint(2, 591)};
    for (const DPoint& c : corners) {
        bool across = false, down = false;
        for (const GFigure& f : device.lines) {
            const DPoint a = f.logical[0], b = f.logical[1];
            across |= a.y == c.y && b.y == c.y && a.x == c.x - arm && b.x == c.x + arm;
            down |= a.x == c.x && b.x == c.x && a.y == c.y - arm && b.y == c.y + arm;
        }
        EXPECT_TRUE(across && down) << c.x << "," << c.y;
    }
}

// The shown hoop is drawn over the picture, flat or 3-D, where it lies in
// the design, when the options print it; the printed extent holds it.
TEST(WorksheetDrawing, TheHoopIsDrawnOverThePicture) {
    StartedApp app;
    struct Recorder : GDevice {
        std::vector<GFigure> rectangles;
        void figureDrawn(const GFigure& f) override {
            if (f.kind == GFigure::kRectangle) rectangles.push_back(f);
        }
    };
    Design d({PStitch(0, 0), PStitch(300, 0), PStitch(300, 200), PStitch(0, 200)});
    PBackdrop backdrop;
    auto hoop = std::make_unique<PHoop>();
    hoop->info.set(0, 0, DPoint(-250, -200), DPoint(250, 200));
    hoop->scale = 2;
    hoop->offset = DPoint(150, 100);
    backdrop.setHoop(std::move(hoop));
    const struct {
        int shown, printed, threeD, drawn;
    } cases[] = {{1, 1, 0, 1}, {1, 1, 1, 1}, {1, 0, 0, 0}, {0, 1, 0, 0}};
    for (const auto& c : cases) {
        backdrop.getHoop()->shown = c.shown;
        PrintWorksheetOptions o = worksheetNone();
        o.isPrntHoop = c.printed;
        o.isPrint3D = o.isPrintAsStc = c.threeD;
        PrintStcDesign w(d.design, kA4, kNoMargin, o, nullptr, nullptr, nullptr, 1.0, &backdrop);
        int pages = 0;
        const int mode = w.paginate(pages);
        Recorder device;
        w.printPage(device, mode, 0, 2.0, DPoint(0, 0), DPoint(420, 594), 0);
        int hoops = 0;
        for (const GFigure& f : device.rectangles) {
            if (f.logical[0] != DPoint(-350, -300) || f.logical[1] != DPoint(650, 500)) continue;
            ++hoops;
            // On the sheet, 1000 by 800 design units fitted in the same
            // proportion.
            const GPoint a = f.device[0], b = f.device[1];
            EXPECT_TRUE(a.x >= 0 && b.x <= 420 && b.y >= 0 && a.y <= 594)
                << a.x << "," << a.y << " " << b.x << "," << b.y;
            EXPECT_NEAR(static_cast<double>(b.x - a.x) / (a.y - b.y), 1000.0 / 800, 0.02);
        }
        EXPECT_EQ(hoops, c.drawn) << c.shown << c.printed << c.threeD;
    }
}

// Over the picture go, inverting it, a square round the start stitch with a
// crosshair through it and a circle round the end stitch, a fixed number of
// device pixels big; the crosshair spans the printed extent, or the whole
// frame when the options extend it, and nothing is drawn when they hide it.
TEST(WorksheetDrawing, StartAndEndMarkersAreDrawnOverThePicture) {
    StartedApp app;
    struct Recorder : GDevice {
        std::vector<GFigure> figures;
        void figureDrawn(const GFigure& f) override { figures.push_back(f); }
    };
    // From (1000, 500) round to the end at (0, 2000); 300 by 200 mm.
    Design d({PStitch(1000, 500), PStitch(3000, 0), PStitch(3000, 2000), PStitch(0, 2000)});
    const DPoint start(1000, 500), end(0, 2000);
    const struct {
        int hide, extend, preview, threeD;
    } cases[] = {{0, 0, 0, 0}, {0, 0, 1, 0}, {0, 1, 0, 0}, {0, 0, 0, 1}, {1, 0, 0, 0}, {1, 1, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hide << c.extend << c.preview << c.threeD);
        PrintWorksheetOptions o = worksheetNone();
        o.isHideCrosshairs = c.hide;
        o.isExtendCrosshairs = c.extend;
        o.isPrint3D = o.isPrintAsStc = c.threeD;
        PrintStcDesign w(d.design, kA4, kNoMargin, o, nullptr, nullptr, nullptr, 1.0, nullptr);
        int pages = 0;
        const int mode = w.paginate(pages);
        Recorder device;
        w.printPage(device, mode, 0, 2.0, DPoint(0, 0), DPoint(420, 594), c.preview);
        std::vector<GFigure> marks;
        size_t firstMark = device.figures.size(), lastPicture = 0;
        for (size_t i = 0; i < device.figures.size(); ++i) {
            const GFigure& f = device.figures[i];
            if (f.rop2 == R2_XORPEN) {
                marks.push_back(f);
                firstMark = std::min(firstMark, i);
            } else if (f.kind == GFigure::kLine && f.logical[0] == DPoint(3000, 2000)) {
                lastPicture = i;  // the stitch from the third corner
            }
        }
        if (c.hide) {
            EXPECT_TRUE(marks.empty());
            continue;
        }
        ASSERT_EQ(marks.size(), 4u);
        if (!c.threeD) {
            EXPECT_LT(lastPicture, firstMark) << "over the picture";
        }
        const int pixels = c.preview ? 5 : 30;
        for (const GFigure& f : marks) {
            EXPECT_EQ(f.pen, GPen(GColor::DarkGrey, 2, 0));
            ASSERT_EQ(f.device.size(), 2u);
        }
        const GFigure &square = marks[0], &down = marks[1], &across = marks[2], &circle = marks[3];
        ASSERT_EQ(square.kind, GFigure::kRectangle);
        ASSERT_EQ(circle.kind, GFigure::kEllipse);
        EXPECT_NEAR((square.logical[0].x + square.logical[1].x) / 2, start.x, 1e-6);
        EXPECT_NEAR((square.logical[0].y + square.logical[1].y) / 2, start.y, 1e-6);
        EXPECT_NEAR(square.device[1].x - square.device[0].x, 2 * pixels, 1);
        EXPECT_NEAR(std::abs(square.device[1].y - square.device[0].y), 2 * pixels, 1);
        EXPECT_NEAR((circle.logical[0].x + circle.logical[1].x) / 2, end.x, 1e-6);
        EXPECT_NEAR((circle.logical[0].y + circle.logical[1].y) / 2, end.y, 1e-6);
        EXPECT_NEAR(circle.device[1].x - circle.device[0].x, 2 * pixels, 1);
        // The crosshair through the start, vertical then horizontal.
        EXPECT_EQ(down.logical[0].x, start.x);
        EXPECT_EQ(down.logical[1].x, start.x);
        EXPECT_EQ(across.logical[0].y, start.y);
        EXPECT_EQ(across.logical[1].y, start.y);
        // The frame is the sheet less 2 units at the top left and 3 at the
        // bottom right.
        if (c.extend) {
            EXPECT_NEAR(down.device[0].y, 2, 1);
            EXPECT_NEAR(down.device[1].y, 591, 1);
            EXPECT_NEAR(across.device[0].x, 2, 1);
            EXPECT_NEAR(across.device[1].x, 417, 1);
        } else {
            EXPECT_EQ(std::min(down.logical[0].y, down.logical[1].y), 0);
            EXPECT_EQ(std::max(down.logical[0].y, down.logical[1].y), 2000);
            EXPECT_EQ(std::min(across.logical[0].x, across.logical[1].x), 0);
            EXPECT_EQ(std::max(across.logical[0].x, across.logical[1].x), 3000);
        }
    }
}

// Each tile carries the markers, in the tile's picture mapping.
TEST(WorksheetDrawing, TilesCarryTheStartAndEndMarkers) {
    StartedApp app;
    struct Recorder : GDevice {
        std::vector<GFigure> marks;
        void figureDrawn(const GFigure& f) override {
            if (f.rop2 == R2_XORPEN) marks.push_back(f);
        }
    };
    // 525 mm wide at true size: three tiles; the start in the first.
    Design d({PStitch(100, 1000), PStitch(5250, 0), PStitch(5250, 2000), PStitch(0, 2000)});
    PrintWorksheetOptions o = worksheetNone();
    o.isExactSize = 1;
    PrintStcDesign w(d.design, kA4, kNoMargin, o, nullptr, nullptr, nullptr, 1.0, nullptr);
    int pages = 0;
    ASSERT_EQ(w.paginate(pages), 3);
    for (int page = 0; page < 3; ++page) {
        Recorder device;
        w.printPage(device, 3, page, 2.0, DPoint(0, 0), DPoint(420, 594), 0);
        ASSERT_EQ(device.marks.size(), 4u) << page;
        const GFigure& square = device.marks[0];
        EXPECT_NEAR((square.logical[0].x + square.logical[1].x) / 2, 100, 1e-6);
        EXPECT_NEAR(square.device[1].x - square.device[0].x, 60, 1);
        // At true size, 2 device units a millimetre: the start 1 cm from
        // the first tile's left edge, a page's frame width further left on
        // each next tile.
        const double centre = (square.device[0].x + square.device[1].x) / 2.0;
        if (page == 0) {
            EXPECT_NEAR(centre, 2 + 20, 2);
        } else {
            EXPECT_LT(centre, 0);
        }
    }
}

// Printed as outlines, the picture shows each shown segment's outlines in
// its thread's colour and a segment of stitches alone by its stitches, over
// the segments' extent; printed as stitches, only the stitches sewn.
TEST(WorksheetDrawing, OutlinePictureShowsTheSegments) {
    StartedApp app;
    struct Recorder : GDevice {
        std::vector<GFigure> lines;
        void figureDrawn(const GFigure& f) override {
            if (f.kind == GFigure::kLine) lines.push_back(f);
        }
        // The logical lines drawn in the colour.
        std::vector<std::pair<DPoint, DPoint>> in(COLORREF c) const {
            std::vector<std::pair<DPoint, DPoint>> r;
            for (const GFigure& f : lines)
                if (f.pen.getColor() == GColor(c)) r.emplace_back(f.logical[0], f.logical[1]);
            return r;
        }
    };
    // Red stitches from (0, 0) to (200, 0), and a green closed outline of a
    // triangle reaching up to (100, 400) that has no stitches yet; a second
    // outline, hidden, in blue.
    Design d(worksheetRun(21, 0));
    for (int k = 0; k < 2; ++k) {
        auto seg = std::make_unique<PathSeg>();
        seg->addSimplePath(d.design.adoptSimplePath(std::make_unique<SimplePath>(
            std::vector<SimplePathVertexTriple>{SimplePathVertexTriple(DPoint(0, 100)),
                                                SimplePathVertexTriple(DPoint(200, 100)),
                                                SimplePathVertexTriple(DPoint(100, 400 + 100 * k))},
            1)));
        seg->setVirtualNeedle(2 + k);
        if (k == 1) seg->setVisible(0);
        d.design.addSegment(std::move(seg));
    }
    d.design.updateStitchDesign();
    const COLORREF red = RGB(200, 0, 0), green = RGB(0, 200, 0), blue = RGB(0, 0, 200);
    for (int asStitches : {0, 1}) {
        PrintWorksheetOptions o = worksheetNone();
        o.isPrintAsStc = asStitches;
        PrintStcDesign w(d.design, kA4, kNoMargin, o, nullptr, nullptr, nullptr, 1.0, nullptr);
        EXPECT_EQ(w.originText(1).str(), asStitches ? "Origin y (mm): +0 -0" : "Origin y (mm): +0 -50")
            << "the extent of what is drawn";
        int pages = 0;
        const int mode = w.paginate(pages);
        Recorder device;
        w.printPage(device, mode, 0, 2.0, DPoint(0, 0), DPoint(420, 594), 0);
        const auto outline = device.in(green);
        EXPECT_TRUE(device.in(blue).empty()) << "a hidden segment is not printed";
        if (asStitches) {
            EXPECT_TRUE(outline.empty());
        } else {
            ASSERT_EQ(outline.size(), 3u) << "the closed outline's three sides";
            EXPECT_EQ(outline[0], std::make_pair(DPoint(0, 100), DPoint(200, 100)));
            EXPECT_EQ(outline[2], std::make_pair(DPoint(100, 400), DPoint(0, 100)));
        }
        const auto sewn = device.in(red);
        ASSERT_EQ(sewn.size(), 20u) << asStitches;
        EXPECT_EQ(sewn.back(), std::make_pair(DPoint(190, 0), DPoint(200, 0)));
    }
}

// Where a colour's pixels lie on a drawn page.
struct Spread {
    int count = 0, left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    Spread(const imaging::Image& page, uint32_t colour) {
        for (int y = 0; y < page.height; ++y)
            for (int x = 0; x < page.width; ++x)
                if (page.pixels[static_cast<size_t>(y * page.width + x)] == colour) {
                    ++count;
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
    }
};

imaging::Image plain(int width, int height, uint32_t colour) {
    imaging::Image i;
    i.width = width;
    i.height = height;
    i.pixels.assign(static_cast<size_t>(width * height), colour);
    return i;
}

// The logo sits in the frame's bottom right corner, two lines wide; a
// block after a stop shows the stop sign, one after a three-stop the
// three-stop picture. A missing or empty picture draws nothing.
TEST(WorksheetDrawing, TheLogoAndTheStopSymbolsAreTheirPictures) {
    StartedApp app;
    constexpr uint32_t kLogo = 0xFF00FF, kStop = 0x00FFFF, kThree = 0xFFFF00;
    PImage logo(plain(4, 2, kLogo)), stop(plain(2, 2, kStop)), three(plain(2, 2, kThree)), empty;
    Design d(join({worksheetRun(30, 0),
                   {worksheetCommand(PSF_Stop)},
                   worksheetRun(30, 1, 100),
                   {worksheetCommand(PSF_ThreeStop)},
                   worksheetRun(30, 2, 200)}));
    PrintWorksheetOptions o = worksheetNone();
    o.isPrntColSequence = o.isPrntTrims = 1;
    struct Case {
        const char* what;
        PImage *logo, *stop, *three;
        bool drawn;
    } cases[] = {
        {"the pictures", &logo, &stop, &three, true},
        {"empty pictures", &empty, &empty, &empty, false},
        {"no pictures", nullptr, nullptr, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrintStcDesign w(d.design, kA4, kNoMargin, o, c.logo, c.stop, c.three, 1.0, nullptr);
        int pages = 0;
        const int mode = w.paginate(pages);
        int stops = 0, threes = 0;
        for (int p = 0; p < pages; ++p) {
            GMemoryDevice device(420, 594);
            w.printPage(device, mode, p, 2.0, DPoint(0, 0), DPoint(420, 594), 0);
            const imaging::Image page = device.getImage();
            const Spread l(page, kLogo), s(page, kStop), t(page, kThree);
            stops += s.count;
            threes += t.count;
            if (!c.drawn) {
                EXPECT_EQ(l.count + s.count + t.count, 0) << p;
                continue;
            }
            // Twice as wide as high, like the picture; its corner the
            // frame's, a few units inside the page.
            ASSERT_GT(l.count, 0) << p;
            EXPECT_NEAR(l.right - l.left + 1, 2 * (l.bottom - l.top + 1), 2) << p;
            EXPECT_GT(l.right, 400) << p;
            EXPECT_GT(l.bottom, 570) << p;
            if (s.count) {
                EXPECT_NEAR(s.right - s.left, s.bottom - s.top, 1) << "a square sign";
            }
        }
        EXPECT_EQ(stops > 0, c.drawn);
        EXPECT_EQ(threes > 0, c.drawn);
    }
}

// The program's pictures come from its resources; a name it lacks gives an
// empty picture, which the worksheet leaves out.
TEST(WorksheetDrawing, TheProgramsPicturesAreItsResources) {
    StartedApp app;
    const WorksheetPictures p = WorksheetPictures::load();
    ASSERT_TRUE(p.logo && p.stopSign && p.threeStop);
    EXPECT_EQ(p.logo->getWidth(), 120);
    EXPECT_EQ(p.logo->getHeight(), 80);
    for (const PImage* sign : {p.stopSign.get(), p.threeStop.get()}) {
        EXPECT_EQ(sign->isValid(), 1);
        EXPECT_EQ(sign->getWidth(), 64);
        EXPECT_EQ(sign->getHeight(), 64);
        const imaging::Image& i = sign->getImage();
        EXPECT_EQ(i.pixels.front(), 0xFFFFFFu) << "drawn on white";
        EXPECT_GT(Spread(i, 0xC81414).count, 64 * 64 / 4) << "and red";
    }
    const std::unique_ptr<PImage> missing = loadProgramPicture("NO_SUCH_BMP");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->isValid(), -1);
    EXPECT_EQ(missing->getWidth() * missing->getHeight(), 0);
}

// A tile shows its share of the design and nothing of the rest: a design
// running on below (or above) the tile stays out of the caption band (and
// the name band) of the page.
TEST(WorksheetDrawing, ATileIsClippedToItsOwnArea) {
    StartedApp app;
    // A red line 100 mm right of the start, 600 mm down at true size:
    // three tiles one under the other.
    std::vector<PStitch> s{PStitch(0, 6000)};
    for (int y = 6000; y >= 0; y -= 100) s.emplace_back(int16_t(1000), static_cast<int16_t>(y), PSF_Normal, 0);
    Design d(s);
    PrintWorksheetOptions o = worksheetNone();
    o.isExactSize = 1;
    o.isPrntFile = o.isPrntMultFile = 1;
    PrintStcDesign w(d.design, kA4, kNoMargin, o, nullptr, nullptr, nullptr, 1.0, nullptr);
    int pages = 0;
    ASSERT_EQ(w.paginate(pages), 3);
    ASSERT_EQ(w.getColumns(), 1);
    ASSERT_GE(w.getRows(), 3);
    const int captionTop = 594 - 2 * 4 - 2;  // the 4 mm caption band, above the frame's edge
    for (int page = 0; page < 2; ++page) {
        GMemoryDevice device(420, 594);
        device.setPen(GPen(GColor(0, 0, 0)));
        w.printPage(device, 3, page, 2.0, DPoint(0, 0), DPoint(420, 594), 0);
        const Spread red(device.getImage(), 0xC80000);
        ASSERT_GT(red.count, 100) << page;
        EXPECT_LT(red.bottom, captionTop) << page;
        EXPECT_GT(red.bottom, captionTop - 20) << "the tile itself is whole";
        if (page > 0) {
            EXPECT_GT(red.top, 8) << "kept out of the name band";
        }
    }
}

TEST(WorksheetSections, TheCostIsInTheUsersCurrency) {
    StartedApp app;
    const std::string kept = platform::locale::userLocale();
    platform::locale::setUserLocale("en_US");
    Design d(worksheetRun(120, 0));
    struct Case {
        int on;
        double per1000;
        const char* text;
    } cases[] = {{1, 2.5, "Cost: $0.30"}, {1, 0, "Cost: Not available."}, {0, 2.5, "Cost: Not available."}};
    for (const Case& c : cases) {
        PrintWorksheetOptions o = worksheetNone();
        o.isPrntCost = c.on;
        o.getCostPer1000Stitches = c.per1000;
        PrintStcDesign w(d.design, kA4, kNoMargin, o, nullptr, nullptr, nullptr, 1.0, nullptr);
        EXPECT_EQ(w.costText().str(), c.text);
    }
    platform::locale::setUserLocale(kept);
}

// The date is the design file's last change, its path written either way;
// a design without a readable file shows today.
TEST(WorksheetSections, TheDateIsTheDesignFilesLastChange) {
    StartedApp app;
    TempDir dir;
    const std::string file = dir.file("rose.tvx");
    std::ofstream(file) << "x";
    struct utimbuf when {
        1772884800, 1772884800
    };  // 7 March 2026, noon UTC
    ASSERT_EQ(utime(file.c_str(), &when), 0);
    Design d(worksheetRun(3, 0));
    std::string backslashed = file;
    std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
    char today[32];
    ASSERT_GT(GetDateFormat(LOCALE_USER_DEFAULT, DATE_SHORTDATE, nullptr, nullptr, today, sizeof today), 0);
    for (const auto& [path, date] : {std::pair<std::string, std::string>{file, "2026-03-07"},
                                     {backslashed, "2026-03-07"},
                                     {dir.file("gone.tvx"), today},
                                     {"", today}}) {
        PrintWorksheetOptions o = worksheetNone();
        o.documentPath = PString(path);
        PrintStcDesign w(d.design, kA4, kNoMargin, o, nullptr, nullptr, nullptr, 1.0, nullptr);
        EXPECT_EQ(w.creationDateText().str(), "Date: " + date) << path;
    }
}

}  // namespace
