// The print job on the PDF printer, read back as a person would read the
// file: page count and size (pdfinfo) and text (pdftotext). Ranges, copies,
// cancelling on the first page, the window being printed refusing to close,
// the dialog's failure codes and the settings button of both dialogs.
#include "designwin/PrintingWindows.h"
#include "fosmere/GenericSegment.h"
#include "outlinewin/UnifiedWindow.h"
#include "printing/CPrintStatusDlg.h"
#include "printing/PPrintDialog.h"
#include "printing/PrintJob.h"
#include "testing/app/StartedApp.h"
#include "testing/platform/FileText.h"
#include "testing/platform/Golden.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include "win32/dates.h"
#include "win32/filedialog.h"
#include "win32/printdialog.h"
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>

using apptest::StartedApp;
namespace automation = platform::automation;
namespace fs = std::filesystem;

namespace {

int pdfPages(const std::string& file) {
    const std::string info = commandOutput("pdfinfo '" + file + "' 2>/dev/null");
    const size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}
std::string readAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs 'act' once, from within the job's message pumping.
struct DuringJob {
    static std::function<void()>& action() {
        static std::function<void()> a;
        return a;
    }
    HWND window = nullptr;
    static LRESULT proc(HWND h, UINT m, WPARAM w, LPARAM l) {
        if (m == WM_APP + 7) {
            if (auto a = std::move(action())) a();
            return 0;
        }
        return DefWindowProc(h, m, w, l);
    }
    explicit DuringJob(std::function<void()> act) {
        action() = std::move(act);
        WNDCLASS wc{};
        wc.lpfnWndProc = proc;
        wc.lpszClassName = "DuringJob";
        RegisterClass(&wc);
        window = CreateWindowEx(0, "DuringJob", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
        PostMessage(window, WM_APP + 7, 0, 0);
    }
    ~DuringJob() {
        action() = nullptr;
        DestroyWindow(window);
    }
};

struct PrintjobFixture {
    StartedApp app;
    TempDir dir;
    UnifiedWindow* w = app.openWindow<UnifiedWindow>(PString((dir.path / "rose_01.tvx").string().c_str()));
    std::unique_ptr<PrintDialogWithSettings> dialog = std::make_unique<PrintDialogWithSettings>(nullptr, &app);
    std::string pdf = dir.file("rose.pdf");

    // A design of 'colours' blocks of 'perBlock' stitches, each on its own
    // needle, with a stop command after each block when 'stops'.
    explicit PrintjobFixture(int colours = 3, int perBlock = 40, int stops = 0) {
        ThreadPalette p;
        for (int i = 0; i < colours; ++i)
            p.add(ThreadProperty(RGB(40 * i, 200 - 40 * i, 90), "thread", std::to_string(i).c_str(), 2));
        w->getDesign()->setPalette(p);
        std::vector<PStitch> s;
        for (int c = 0; c < colours; ++c) {
            if (c > 0) s.push_back(PStitch(0, 0, PSF_ColorChange, static_cast<uint8_t>(c)));
            for (int i = 0; i < perBlock; ++i)
                s.emplace_back(static_cast<int16_t>((i % 2) * 400 + c * 30), static_cast<int16_t>(i * 10), PSF_Normal,
                               static_cast<uint8_t>(c));
            for (int k = 0; k < stops; ++k) s.push_back(PStitch(0, 0, PSF_Stop, static_cast<uint8_t>(c)));
        }
        w->getDesign()->addSegment(std::make_unique<PStitchSeg>(s));
        w->getUnifiedDesign()->updateStitchDesign();
        w->setFileName(PString((dir.path / "rose_01.tvx").string().c_str()));
    }
    automation::Printer printer(int copies = 1, int from = 0, int to = 0) const {
        automation::Printer pr;
        pr.output = pdf;
        pr.dpiX = pr.dpiY = 150;
        pr.width = 1240;
        pr.height = 1754;
        pr.offsetX = pr.offsetY = 30;
        pr.copies = copies;
        pr.fromPage = from;
        pr.toPage = to;
        return pr;
    }
    int print() { return printDesignWorksheet(*dialog, w, nullptr, nullptr, nullptr); }
};

TEST(PrintJob, TheWorksheetGoesToTheChosenPdfFileOnA4WithItsNumbers) {
    PrintjobFixture f;
    f.app.workstation.setExactSize(0);
    automation::expectPrintDialog(f.printer());
    ASSERT_EQ(f.print(), 0);
    const std::string info = commandOutput("pdfinfo '" + f.pdf + "'");
    EXPECT_NE(info.find("595.2"), std::string::npos) << info;  // A4 in points
    EXPECT_NE(info.find("841.9"), std::string::npos) << info;
    const std::string text = pdfText(f.pdf);
    EXPECT_NE(text.find("Design: rose_01"), std::string::npos) << text;
    EXPECT_NE(text.find("Stitches: 120"), std::string::npos) << text;
    EXPECT_NE(text.find("Color changes: 3"), std::string::npos) << text;
    EXPECT_NE(text.find("of original size"), std::string::npos) << text;
}

// The header cells in their rows: three to a row on an upright sheet, four
// on a turned one.
TEST(PrintJob, HeaderCellsFollowInRowsOfTheSheetsOrientation) {
    for (int landscape : {0, 1}) {
        PrintjobFixture f;
        automation::Printer p = f.printer();
        p.landscape = landscape;
        automation::expectPrintDialog(p);
        ASSERT_EQ(f.print(), 0);
        const std::string text = pdfText(f.pdf);
        const std::string first = text.substr(0, text.find('\n'));
        const std::string second = text.substr(first.size() + 1, text.find('\n', first.size() + 1) - first.size() - 1);
        EXPECT_LT(first.find("Design: rose_01"), first.find("Dimension: W")) << text;
        if (landscape) {
            EXPECT_NE(first.find("Stitches: 120"), std::string::npos) << text;
            EXPECT_NE(second.find("Color changes: 3"), std::string::npos) << text;
            EXPECT_NE(commandOutput("pdfinfo '" + f.pdf + "'").find("841.92 x 595.2"), std::string::npos);
        } else {
            EXPECT_LT(second.find("Stitches: 120"), second.find("Color changes: 3")) << text;
        }
    }
}

// Every information cell on: each shows its label and value in the PDF,
// tag lines of the notes feed the customer and cording cells and are never
// printed themselves, and the used threads are listed under the colour list.
TEST(PrintJob, TheInformationCellsShowTheirTextsAndTheNotesTheirPlainLines) {
    for (int landscape : {0, 1}) {
        PrintjobFixture f;
        f.app.workstation.setExactSize(0);
        f.app.workstation.setPrntCreationDate(1);
        f.app.workstation.setPrntCustomerName(1);
        f.app.workstation.setPrntBorerInfo(1);
        f.app.workstation.setPrntSequinInfo(1);
        f.app.workstation.setPrntCordingInfo(1);
        f.app.workstation.setPrntOrigin(1);
        f.app.workstation.setPrintScaleValue(1);
        f.app.workstation.setPrintPaletteName(1);
        f.app.workstation.setPrintRecipeName(1);
        f.app.workstation.setPrintHoopName(1);
        f.app.workstation.setPrintHoopSize(1);
        f.app.workstation.setPrntNotes(1);
        f.app.workstation.setPrntThread(1);
        f.app.workstation.setPrntColSequence(1);
        PList<PString> notes;
        for (const char* line : {"Red cap", "[-[Customer Name]=Bea Lee", "[-[Cording Info]=Y", "wash cold"})
            notes.add(PString(line));
        f.w->getDesign()->setStcDesignNotes(notes);
        automation::Printer p = f.printer();
        p.landscape = landscape;
        automation::expectPrintDialog(p);
        ASSERT_EQ(f.print(), 0);
        const std::string text = pdfText(f.pdf);
        // A design not yet saved shows today's date.
        char today[32];
        ASSERT_GT(GetDateFormat(LOCALE_USER_DEFAULT, DATE_SHORTDATE, nullptr, nullptr, today, sizeof today), 0);
        for (const std::string& expected :
             {std::string("Date: ") + today, std::string("Customer: Bea Lee"), std::string("Borer:No"),
              std::string("Sequin: No"), std::string("Cording: Yes"), std::string("Origin x (mm): -"),
              std::string("Origin y (mm): +"), std::string("Scale: "), std::string("Palette name: Palette 1"),
              std::string("Recipe:"), std::string("Hoop name: No hoop loaded"),
              std::string("Hoop size: W 0.0 mm x H 0.0 mm"), std::string("Red cap"), std::string("wash cold"),
              std::string("No. of stops: 0")})
            EXPECT_NE(text.find(expected), std::string::npos) << landscape << ": " << expected << "\n" << text;
        EXPECT_EQ(text.find("[-["), std::string::npos) << text;
        if (!landscape) {
            EXPECT_NE(text.find("Colors used:"), std::string::npos) << text;
            // Three cells a row in the header's order; the two cells of the
            // hoop size do not fit the one left and start a row of their own.
            const std::vector<std::vector<std::string>> rows{{"Design: rose_01", "Dimension: W"},
                                                             {"Stitches: 120", "Color changes: 3", "Date: "},
                                                             {"Customer: Bea Lee", "Palette name:", "Recipe:"},
                                                             {"Scale: ", "Hoop name:"},
                                                             {"Hoop size: W"}};
            size_t at = 0;
            for (const auto& row : rows) {
                const size_t end = text.find('\n', at);
                const std::string line = text.substr(at, end - at);
                size_t from = 0;
                for (const std::string& cell : row) {
                    const size_t found = line.find(cell, from);
                    EXPECT_NE(found, std::string::npos) << cell << " in: " << line << "\n" << text;
                    if (found != std::string::npos) from = found + cell.size();
                }
                at = end + 1;
            }
        }
    }
}

// A design tiled over several pages gathers its information cells and notes
// on the summary page after the tiles.
TEST(PrintJob, TheSummaryPageAfterTheTilesCarriesTheCellsAndTheNotes) {
    PrintjobFixture f;
    f.app.workstation.setExactSize(0);
    f.app.workstation.setPrintScaled(1);
    f.app.workstation.setDefaultPrintScale(1000);
    f.app.workstation.setPrntNotes(1);
    f.app.workstation.setPrntCustomerName(1);
    f.app.workstation.setPrntOrigin(1);
    PList<PString> notes;
    for (const char* line : {"Red cap", "[-[Customer Name]=Bea Lee"}) notes.add(PString(line));
    f.w->getDesign()->setStcDesignNotes(notes);
    automation::expectPrintDialog(f.printer());
    ASSERT_EQ(f.print(), 0);
    const int pages = pdfPages(f.pdf);
    // 460 x 390 mm on A4: 3 x 2 tiles, then the summary page.
    ASSERT_GE(pages, 7);
    const std::string summary = commandOutput("pdftotext -layout -f 7 -l 7 '" + f.pdf + "' - 2>/dev/null");
    for (const char* cell :
         {"Design: rose_01", "Customer: Bea Lee", "Origin x (mm):", "Trims: 0", "Red cap", "Page 7 of"})
        EXPECT_NE(summary.find(cell), std::string::npos) << cell << "\n" << summary;
    EXPECT_EQ(summary.find("[-["), std::string::npos) << summary;
    const std::string tile = commandOutput("pdftotext -layout -f 1 -l 1 '" + f.pdf + "' - 2>/dev/null");
    EXPECT_EQ(tile.find("Trims:"), std::string::npos) << tile;
}

// A design with chenille commands gets the height column: the start row
// names the chain the design starts in, each chenille row its needle when it
// changes and its height (9 at most), and stitches are numbered from 1.
TEST(PrintJob, TheStopTableOfAChenilleDesignShowsHeightsAndNeedles) {
    PrintjobFixture f(3, 0);
    f.app.workstation.setPrntCommands(1);
    f.app.workstation.setPrintFont("Arial/8");
    auto command = [](uint8_t kind, uint8_t colour, int height) {
        PStitch s(0, 0, kind, colour);
        s.setData(height);
        return s;
    };
    std::vector<PStitch> s{command(PSF_Chain, 1, 12)};
    auto sew = [&s](uint8_t colour) {
        for (int i = 0; i < 10; ++i)
            s.emplace_back(static_cast<int16_t>(i * 40), static_cast<int16_t>((i % 2) * 300), PSF_Normal, colour);
    };
    sew(1);
    s.push_back(command(PSF_Moss, 1, 4));
    sew(1);
    s.push_back(command(38, 2, 3));
    sew(2);
    s.push_back(command(PSF_Stop, 2, 0));
    s.back().setComment("cap");
    auto* design = f.w->getDesign();
    design->clearSegments();
    design->addSegment(std::make_unique<PStitchSeg>(s));
    f.w->getUnifiedDesign()->updateStitchDesign();
    automation::expectPrintDialog(f.printer());
    ASSERT_EQ(f.print(), 0);
    const std::string text = pdfText(f.pdf);
    auto row = [&text](std::initializer_list<const char*> cells) {
        // The cells in order on one line.
        size_t line = 0;
        while (line < text.size()) {
            const size_t end = std::min(text.find('\n', line), text.size());
            const std::string l = text.substr(line, end - line);
            size_t at = 0;
            bool all = true;
            for (const char* c : cells) {
                at = l.find(c, at);
                if (at == std::string::npos) {
                    all = false;
                    break;
                }
                at += std::string(c).size();
            }
            if (all) return true;
            line = end + 1;
        }
        return false;
    };
    EXPECT_TRUE(row({"Commands", "Stitch number", "Stitch type", "Height", "Comments"})) << text;
    EXPECT_TRUE(row({"Start", "1", "Chenille Chain, Needle 2", "9"})) << text;
    EXPECT_TRUE(row({"1", "1", "Chenille Chain, Needle 2", "9"})) << text;
    EXPECT_TRUE(row({"2", "12", "Chenille Moss", "4"})) << text;
    EXPECT_FALSE(row({"Chenille Moss,"})) << text;
    EXPECT_TRUE(row({"3", "23", "Chenille Coiling, Needle 3", "3"})) << text;
    EXPECT_TRUE(row({"4", "34", "Stop", "cap"})) << text;
}

// A later stop-table page names a chenille command's needle only when it
// differs from the one the commands of the earlier pages left in use.
TEST(PrintJob, TheNeedleInUseCarriesOverToLaterStopTablePages) {
    PrintjobFixture f(3, 0);
    f.app.workstation.setPrntCommands(1);
    f.app.workstation.setPrintFont("Arial/8");
    std::vector<PStitch> s{PStitch(0, 0, PSF_Chain, 1)};
    for (int i = 0; i < 150; ++i) {
        s.emplace_back(static_cast<int16_t>(i * 10), static_cast<int16_t>((i % 2) * 200), PSF_Normal, 1);
        s.emplace_back(0, 0, PSF_Stop, 1);
    }
    s.emplace_back(0, 0, PSF_Chain, 1);
    s.emplace_back(10, 10, PSF_Normal, 1);
    s.emplace_back(0, 0, PSF_Chain, 2);
    s.emplace_back(20, 10, PSF_Normal, 2);
    f.w->getDesign()->clearSegments();
    f.w->getDesign()->addSegment(std::make_unique<PStitchSeg>(s));
    f.w->getUnifiedDesign()->updateStitchDesign();
    automation::expectPrintDialog(f.printer());
    ASSERT_EQ(f.print(), 0);
    const int pages = pdfPages(f.pdf);
    ASSERT_GE(pages, 3);
    const std::string last = commandOutput("pdftotext -layout -f " + std::to_string(pages) + " -l " +
                                           std::to_string(pages) + " '" + f.pdf + "' - 2>/dev/null");
    EXPECT_NE(last.find("Chenille Chain, Needle 3"), std::string::npos) << last;
    EXPECT_EQ(last.find("Chenille Chain, Needle 2"), std::string::npos) << last;
    EXPECT_NE(last.find("Chenille Chain "), std::string::npos) << last;
    EXPECT_EQ(last.find("Start"), std::string::npos) << last;
}

// On a turned sheet the colour list goes into the right side column of the
// first page: under the information items, or in a column of its own when
// there are none; the worksheet then needs no page for the list.
TEST(PrintJob, OnATurnedSheetTheColourListTakesTheSideColumn) {
    for (int items : {1, 0}) {
        SCOPED_TRACE(items);
        PrintjobFixture f;
        f.app.workstation.setExactSize(0);
        f.app.workstation.setPrntColSequence(1);
        f.app.workstation.setPrintFont("Arial/8");
        f.app.workstation.setPrntTrims(items);
        f.app.workstation.setPrntThread(items);
        f.app.workstation.setPrntNumberOfStops(items);
        f.app.workstation.setPrntNotes(items);
        automation::Printer p = f.printer();
        p.landscape = 1;
        automation::expectPrintDialog(p);
        ASSERT_EQ(f.print(), 0);
        EXPECT_EQ(pdfPages(f.pdf), 1);
        const std::string text = pdfText(f.pdf);
        for (const char* cell : {"Needle 1", "Needle 3", "40 stc. (120)"})
            EXPECT_NE(text.find(cell), std::string::npos) << cell << "\n" << text;
        if (items) {
            // The list below the items, in the same column.
            EXPECT_LT(text.find("No. of stops:"), text.find("40 stc. (40)")) << text;
            EXPECT_NE(text.find("Colors used:"), std::string::npos) << text;
        }
    }
}

// The simplified list: a cell per needle used with its swatch, code, name
// and length, then the sewing order with a numbered cell per block; a stop
// is a cell of its own.
TEST(PrintJob, TheSimplifiedListShowsTheColoursUsedAndTheirSequence) {
    PrintjobFixture f(2, 40, 1);
    f.app.workstation.setExactSize(0);
    f.app.workstation.setPrntColSequence(1);
    f.app.workstation.setSimplify(1);
    f.app.workstation.setPrntThread(1);
    f.app.workstation.setPrintFont("Arial/8");
    automation::expectPrintDialog(f.printer());
    ASSERT_EQ(f.print(), 0);
    const std::string text = pdfText(f.pdf);
    const size_t used = text.find("Colors used:"), sequence = text.find("Color sequence:");
    ASSERT_NE(used, std::string::npos) << text;
    ASSERT_NE(sequence, std::string::npos) << text;
    EXPECT_LT(used, sequence);
    // Both threads with their lengths; the sequence numbers its four cells
    // (needle 1, a stop, needle 2, a stop).
    const std::string colours = text.substr(used, sequence - used);
    EXPECT_NE(colours.find("thread"), std::string::npos) << colours;
    EXPECT_NE(colours.find("1.56m"), std::string::npos) << colours;
    const std::string order = text.substr(sequence);
    for (const char* n : {"1", "2", "3", "4"}) EXPECT_NE(order.find(n), std::string::npos) << n << "\n" << order;
}

// The colour list's cells: the needle, the thread's length and the block's
// stitches with the running total; a block after a stop shows the stop sign
// in place of a needle.
TEST(PrintJob, ColourListCellsCountTheirStitchesWithARunningTotal) {
    PrintjobFixture f(2, 40, 1);
    f.app.workstation.setPrntColSequence(1);
    f.app.workstation.setPrintFont("Arial/8");
    automation::expectPrintDialog(f.printer());
    ASSERT_EQ(f.print(), 0);
    const std::string text = pdfText(f.pdf);
    for (const char* cell : {"Needle 1", "Needle 2", "40 stc. (40)", "40 stc. (80)", " m"})
        EXPECT_NE(text.find(cell), std::string::npos) << cell << "\n" << text;
    EXPECT_EQ(text.find("Stop"), std::string::npos) << text;
}

TEST(PrintJob, TheBarCodeReadsAsTheFileNameInCode39) {
    PrintjobFixture f;
    f.app.workstation.setPrntBarCode(1);
    automation::expectPrintDialog(f.printer());
    ASSERT_EQ(f.print(), 0);
    const std::string png = f.dir.file("page");
    commandOutput("pdftoppm -r 300 -f 1 -l 1 -png '" + f.pdf + "' '" + png + "'");
    const std::string read = commandOutput("zbarimg --quiet -Sdisable -Scode39.enable '" + png + "-1.png' 2>/dev/null");
    // The underscore is no Code 39 character: it becomes a hyphen.
    EXPECT_EQ(read, "CODE-39:ROSE-01\n") << read;
}

TEST(PrintJob, RangesAndCopies) {
    // Five pages: the design page and four stop-table pages of 30 commands
    // (92 commands: 90 stops and two colour changes).
    struct Case {
        int copies, from, to, pages;
    } cases[] = {
        {1, 0, 0, 5},   // all pages
        {1, 3, 9, 3},   // 3, 4 and 5 of 5
        {2, 0, 0, 10},  // the second copy starts on a new page of the same document
        {1, 5, 3, 1},   // nothing: the document is opened and ended with its empty page
    };
    for (const Case& c : cases) {
        PrintjobFixture f(3, 20, 30);
        f.app.workstation.setPrntCommands(1);
        f.app.workstation.setPrntColSequence(0);
        f.app.workstation.setPrintFont("Arial/24");
        automation::expectPrintDialog(f.printer(c.copies, c.from, c.to));
        ASSERT_EQ(f.print(), 0);
        EXPECT_EQ(pdfPages(f.pdf), c.pages) << c.copies << " " << c.from << "-" << c.to;
        if (c.from > c.to && c.from) {
            EXPECT_EQ(pdfText(f.pdf).find("Page"), std::string::npos);
        }
    }
}

// The colour list runs over pages of its own; a print that starts on one of
// its later pages continues the list where the whole print does.
TEST(PrintJob, ARangeStartingInTheColourListContinuesIt) {
    std::string whole, alone;
    for (int range : {0, 1}) {
        PrintjobFixture f(60, 4);
        f.app.workstation.setPrintSequenceGhost(1);
        f.app.workstation.setExactSize(0);
        automation::expectPrintDialog(range ? f.printer(1, 3, 3) : f.printer());
        ASSERT_EQ(f.print(), 0);
        const std::string page = range ? "1" : "3";
        (range ? alone : whole) =
            commandOutput("pdftotext -layout -f " + page + " -l " + page + " '" + f.pdf + "' - 2>/dev/null");
    }
    EXPECT_NE(whole.find("Needle"), std::string::npos) << whole;
    EXPECT_EQ(whole.substr(0, whole.find("Page")), alone.substr(0, alone.find("Page")));
}

TEST(PrintJob, APrinterWithoutPrintableAreaPrintsNothingAndSaysSo) {
    PrintjobFixture f;
    automation::Printer none = f.printer();
    none.offsetX = none.width / 2;  // the margins take the whole sheet
    automation::expectPrintDialog(none);
    automation::expectMessageBox("no printable area", 0);
    ASSERT_EQ(f.print(), 0);
    EXPECT_FALSE(fs::exists(f.pdf));
}

TEST(PrintJob, CancelOnTheFirstPageKeepsTheOlderFileWhole) {
    PrintjobFixture f;
    { std::ofstream(f.pdf) << "an older document"; }
    automation::expectPrintDialog(f.printer(2));
    DuringJob cancel([] {
        HWND status = FindWindow(nullptr, "Printing");
        ASSERT_TRUE(status);
        SendMessage(status, WM_COMMAND, IDCANCEL, 0);
    });
    ASSERT_EQ(f.print(), 0);
    EXPECT_EQ(readAll(f.pdf), "an older document");
    EXPECT_EQ(fs::directory_iterator(f.dir.path) != fs::directory_iterator(), true);
    int files = 0;
    for (auto& e : fs::directory_iterator(f.dir.path)) files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1) << "nothing left beside the file";
}

TEST(PrintJob, TheWindowBeingPrintedRefusesToCloseAndThePdfCompletes) {
    PrintjobFixture f;
    automation::expectPrintDialog(f.printer());
    int closed = -1;
    DuringJob tryClose([&] { closed = f.w->closeWindow(); });
    ASSERT_EQ(f.print(), 0);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(IsWindow(f.w->getHWND()));
    EXPECT_EQ(pdfPages(f.pdf), 1);
    EXPECT_EQ(isWindowPrinting(f.w), 0);
}

TEST(PrintJob, DialogFailuresAreCodesAndTheUserIsTold) {
    struct Case {
        DWORD error;
        int code;
    } cases[] = {{0, 1},
                 {CDERR_LOADSTRFAILURE, 2},
                 {PDERR_PARSEFAILURE, 2},
                 {CDERR_INITIALIZATION, 3},
                 {PDERR_INITFAILURE, 3},
                 {CDERR_MEMALLOCFAILURE, 4},
                 {PDERR_CREATEICFAILURE, 5},
                 {PDERR_DEFAULTDIFFERENT, 6},
                 {PDERR_GETDEVMODEFAIL, 7},
                 {PDERR_LOADDRVFAILURE, 8},
                 {PDERR_NODEVICES, 9},
                 {PDERR_PRINTERNOTFOUND, 10},
                 {PDERR_SETUPFAILURE, 11},
                 {CDERR_STRUCTSIZE, 11}};
    StartedApp app;
    for (const Case& c : cases) {
        PPrintDialog d(nullptr, &app);
        automation::expectPrintDialogError(c.error);
        EXPECT_EQ(d.showPrint(), c.code) << c.error;
        EXPECT_EQ(d.getHDC(), nullptr);
    }
    PPrintDialog d(nullptr, &app);
    automation::expectPrintDialogError(PDERR_NODEVICES);
    automation::expectMessageBox("opening dialog", 0);
    EXPECT_EQ(showPrintSetup(d, nullptr), 9);
    ASSERT_FALSE(automation::shownMessageBoxes().empty());
    EXPECT_EQ(automation::shownMessageBoxes().back().text, "An error occured while opening dialog: 9");
}

TEST(PrintDialog, ARecordStartsWithOneCopyOfAllPagesAndKeepsOneContext) {
    StartedApp app;
    PPrintDialog d(nullptr, &app);
    EXPECT_EQ(d.record().nMaxPage, 300);
    EXPECT_EQ(d.getCopies(), 1);
    EXPECT_EQ(d.isAllPages(), 1);
    d.setNoSelection();
    EXPECT_EQ(d.isAllPages(), 1);
    automation::expectPrintDialog(automation::Printer{});
    ASSERT_EQ(d.showPrint(), 0);
    HDC first = d.getHDC();
    ASSERT_TRUE(first);
    automation::expectPrintDialogCancel();
    EXPECT_EQ(d.showPrint(), 1);
    EXPECT_EQ(d.getHDC(), nullptr) << "the first context was deleted, and a cancel leaves none";
    EXPECT_FALSE(DeleteDC(first)) << "deleted already";
}

TEST(PrintDialog, BothDialogsOfTheMainRecordCarryThePrintSettingsButton) {
    StartedApp app;
    int opened = 0;
    printingSeams().showPrintSettingsSheet = [&](PWindow*) { ++opened; };
    PrintDialogWithSettings d(nullptr, &app);
    for (int setup : {0, 1}) {
        std::string text;
        BOOL enabled = FALSE;
        automation::expectPrintDialog(automation::Printer{}, [&](HWND dialog) {
            char buf[64] = "";
            GetWindowText(d.settingsButton, buf, sizeof buf);
            text = buf;
            enabled = IsWindowEnabled(d.settingsButton);
            SendMessage(dialog, WM_COMMAND, MAKEWPARAM(0, BN_CLICKED), reinterpret_cast<LPARAM>(d.settingsButton));
        });
        ASSERT_EQ(setup ? d.showPrintSetup() : d.showPrint(), 0);
        EXPECT_EQ(text, "Print se&ttings...") << setup;
        EXPECT_TRUE(enabled);
    }
    EXPECT_EQ(opened, 2);
    // Without the print settings the button is there but disabled.
    printingSeams().showPrintSettingsSheet = nullptr;
    BOOL enabled = TRUE;
    automation::expectPrintDialog(automation::Printer{}, [&](HWND) { enabled = IsWindowEnabled(d.settingsButton); });
    ASSERT_EQ(d.showPrint(), 0);
    EXPECT_FALSE(enabled);
}

TEST(PrintDialog, BothDialogsLookAsReviewed) {
    StartedApp app;
    printingSeams().showPrintSettingsSheet = [](PWindow*) {};
    PrintDialogWithSettings d(nullptr, &app);
    TempDir dir;
    const std::pair<int, const char*> dialogs[] = {{0, "dialog-print"}, {1, "dialog-print-setup"}};
    for (auto [setup, name] : dialogs) {
        const std::string png = dir.file(std::string(name) + ".png");
        automation::expectDialog(setup ? "PrintSetupDlg" : "PrintDlg", [&](automation::ModalDialog& dlg) {
            ASSERT_TRUE(automation::renderWindowToPng(dlg.hwnd(), png));
            dlg.click(IDCANCEL);
        });
        EXPECT_EQ(setup ? d.showPrintSetup() : d.showPrint(), 1);
        EXPECT_GOLDEN(png, name);
    }
    printingSeams().showPrintSettingsSheet = nullptr;
}

TEST(PrintStatus, LooksAsReviewed) {
    StartedApp app;
    TempDir dir;
    const std::string png = dir.file("dialog-print-status.png");
    CPrintStatusDlg status;
    status.setRange(10);
    ASSERT_TRUE(automation::renderWindowToPng(status.GetSafeHwnd(), png));
    EXPECT_GOLDEN(png, "dialog-print-status");
}

}  // namespace
